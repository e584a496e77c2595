/*
 * Goes through every visual theme and checks that the commands in the panes' toolbars, the Layers
 * list's menu and the tray menu have icons. For each theme a new document and frame are built
 * after the theme is applied, so their actions are made under it. The theme and the effect
 * settings are global and are set back at the end for later tests.
 */
#include "annotation/ImgEditDoc.h"
#include "annotation/ObjectListBar.h"
#include "annotation/ObjectListCtrl.h"
#include "appui/VisualThemes.h"
#include "platform/core/MessageRecorder.h"
#include "settings/ImageEffectSettings.h"
#include "shell/XMainFrame.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

void expectEveryCommandPictured(const QList<QAction*>& actions, const QString& where)
{
    int commands = 0;
    for (const QAction* action : actions) {
        // Separators and entries without text are no commands to the user and need no picture.
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        ++commands;
        EXPECT_FALSE(action->icon().isNull()) << qPrintable(where + " / " + action->text());
    }
    // Without this count an empty toolbar or menu would pass unnoticed.
    EXPECT_GT(commands, 0) << qPrintable(where);
}

}  // namespace

// What the panes and the tray menu offer carries a picture on every skin's
// icon theme: the toolbars of the Layers and Effects Settings panes, the
// Layers list's menu, and the tray menu with effects on and off.
TEST(PaneIcons, EveryCommandOfThePanesAndTheTrayMenuHasAPicture)
{
    platform::MessageRecorder messages;
    const ImageEffectSettings saved = g_ImageEffectSettings;
    for (const VisualTheme& skin : kVisualThemes) {
        ASSERT_TRUE(ApplyVisualTheme(skin.theme));
        CImgEditDoc document;
        XMainFrame frame(&document);
        const QString on = QString::fromLatin1(skin.caption);
        for (const XMainFrame::Pane id :
             {XMainFrame::PANE_MYWORK, XMainFrame::PANE_EXPLORER, XMainFrame::PANE_LAYERS, XMainFrame::PANE_EFFECTS}) {
            for (const QToolBar* bar : frame.pane(id)->findChildren<QToolBar*>())
                expectEveryCommandPictured(bar->actions(), on + " / " + frame.pane(id)->windowTitle());
        }
        // The caller owns the menu BuildContextMenu returns, so it is deleted before the frame
        // goes.
        const std::unique_ptr<QMenu> objectMenu(frame.layersPane().List().BuildContextMenu(nullptr));
        expectEveryCommandPictured(objectMenu->actions(), on + " / Layers menu");
        for (const uint8_t effects : {0, 1}) {
            // Set before the menu is built, so that both forms of it are looked at.
            g_ImageEffectSettings.enableFX = effects;
            expectEveryCommandPictured(frame.BuildTrayMenu()->actions(), on + " / tray menu");
        }
    }
    g_ImageEffectSettings = saved;
    ApplyVisualTheme(kDefaultVisualTheme);
}
