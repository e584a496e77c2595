/*
 * Checks that a style set on the ribbon reaches the shape that has the focus. The fixture makes a
 * document from a plain picture, adds one shape, focuses it in a view and gives that view to the
 * frame; the test then drives a FrameRibbonLink and reads the result from the shape. Colour and
 * line width travel through g_AnnotationToolState: the value is written there first, then a
 * command id says which one to apply.
 */
#include "annotation/Drawable.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "common/CommandIds.h"
#include "platform/core/MessageRecorder.h"
#include "settings/AnnotationToolState.h"
#include "settings/MyWorkOptions.h"
#include "settings/RunSettings.h"
#include "shell/FrameRibbonLink.h"
#include "shell/XMainFrame.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The frame shows an editor over a picture with one shape focused.
class RibbonStyleLinkTest : public ::testing::Test {
protected:
    RibbonStyleLinkTest()
    {
        // These globals outlast the fixture, so they are copied here and put back in the
        // destructor.
        m_savedRun = g_RunSettings;
        m_savedToolState = g_AnnotationToolState;
        m_savedMyWork = g_MyWorkOptions;
        g_RunSettings.systemTrayIcon = 0;
        g_MyWorkOptions.autoSaveChanges = 0;
        QImage picture(200, 150, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        document.NewFromBitmap(&picture, QStringLiteral("shot"), 96);
        shape = document.NewDrawing(2);
        shape->SetOutlineRect({10, 10, 80, 60});
        view->FocusObject(shape);
        frame.SetEditorView(view);
    }
    ~RibbonStyleLinkTest() override
    {
        document.SetModifiedFlag(false);
        g_RunSettings = m_savedRun;
        g_MyWorkOptions = m_savedMyWork;
        g_AnnotationToolState = m_savedToolState;
    }

    RunSettings m_savedRun;
    MyWorkOptions m_savedMyWork;
    AnnotationToolState m_savedToolState;
    platform::MessageRecorder messages;
    CImgEditDoc document;
    // Holds a pointer to the document, so it must be declared after it: members are destroyed in
    // reverse order, and the frame goes first.
    XMainFrame frame{&document};
    CImgEditView* view = new CImgEditView(document);  // the frame takes it over
    CDrawable* shape = nullptr;
    FrameRibbonLink link{frame};
};

}  // namespace

TEST_F(RibbonStyleLinkTest, StyleRequestsReachTheFocusedObject)
{
    g_AnnotationToolState.drawLineWidth = 2;
    link.ApplyRibbonStyle(ID_DRAWING_LINE_WIDTH);
    // The width 2 in the tool state arrives as 3 on the outline, so the stored number is not the
    // width itself.
    EXPECT_EQ(shape->GetOutline()->GetLineWidth(), 3);

    link.SetObjectShadow(true);
    EXPECT_TRUE(shape->IsShadowOn());
    link.SetObjectShadow(false);
    EXPECT_FALSE(shape->IsShadowOn());

    // The colour stays the same for both calls below, so only the command id can make the
    // difference.
    g_AnnotationToolState.calloutFillColor1 = platform::RGB(10, 20, 30);
    link.ApplyRibbonStyle(ID_CALLOUT_FILL1_BUTTON);
    EXPECT_NE(shape->GetOutline()->GetFillColor1(), platform::RGB(10, 20, 30))
        << "the ribbon's own command id is not a style the view applies";
    link.ApplyRibbonStyle(ID_CALLOUT_FILL_COLOR1);
    EXPECT_EQ(shape->GetOutline()->GetFillColor1(), platform::RGB(10, 20, 30));
}
