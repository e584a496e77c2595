/*
 * Builds a main frame over one document and checks that the Layers pane's list is tied to that
 * document and the editor view, gains a row once a picture is made, and that the view command
 * flips the pane.
 */
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/ObjectListBar.h"
#include "annotation/ObjectListCtrl.h"
#include "common/CommandIds.h"
#include "platform/core/MessageRecorder.h"
#include "settings/RunSettings.h"
#include "shell/XMainFrame.h"

#include <QDockWidget>
#include <gtest/gtest.h>

#include <vector>

TEST(LayersPane, ListsTheFramesDocumentAndToggles)
{
    platform::MessageRecorder messages;
    CImgEditDoc document;
    XMainFrame frame(&document);
    auto* view = new CImgEditView(document);
    frame.SetEditorView(view);
    frame.show();

    QDockWidget* pane = frame.pane(XMainFrame::PANE_LAYERS);
    ASSERT_EQ(pane, &frame.layersPane());
    EXPECT_EQ(pane->windowTitle(), "Layers");
    CObjectListCtrl& list = frame.layersPane().List();
    EXPECT_EQ(list.GetDocument(), &document);
    EXPECT_EQ(list.GetView(), view);

    const std::vector<uint32_t> pixels(64 * 48, 0xFF808080u);
    ASSERT_EQ(document.NewFromPixels(pixels.data(), 64, 48, "Shot", 96), 1);
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.HitTestRow(0, 10), 1);

    // Only the change is checked, so the test holds whether the pane starts shown or hidden.
    const bool shown = pane->isVisible();
    frame.commands().execute(ID_VIEW_OBJECT_LAYERS);
    EXPECT_NE(pane->isVisible(), shown);
}
