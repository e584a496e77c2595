#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "settings/RunSettings.h"
#include "shell/XDialogQuorvaneSetup.h"
#include "shell/XMainFrame.h"
#include "shell/XQuorvaneApp.h"
#include "shell/tests/RealInput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

void clickAt(QPoint global)
{
    xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

QToolButton* buttonNamed(QWidget& window, const QString& text)
{
    for (QToolButton* button : window.findChildren<QToolButton*>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

QAction* actionNamed(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

}  // namespace

// Run Settings as a user reaches it: from the ribbon's settings menu with
// clicks, the maximised start ticked by its mnemonic, OK by Return.
TEST(RunSettingsRealInput, MaximisedStartTickedByItsMnemonicIsStored)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 display harness";
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::MessageRecorder messages;
    XQuorvaneApp app({QStringLiteral("quorvane")});
    ASSERT_TRUE(app.InitInstance());
    XMainFrame& frame = *app.GetMainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(frame.winId())});
    ASSERT_EQ(g_RunSettings.runMaximized, 0);

    // The folded panel, the menu and the dialog each run a loop of their own,
    // so every step runs from a timer, in whichever loop is running.
    enum Step { kOpenPanel, kOpenMenu, kChooseItem, kUseDialog, kDone } step = kOpenPanel;
    bool ticked = false;
    bool minimizedDisabled = false;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* run = popup ? actionNamed(*popup, QStringLiteral("&Quorvane Run...")) : nullptr;
        QToolButton* general = buttonNamed(frame, QStringLiteral("General"));
        auto* setup = dynamic_cast<XDialogQuorvaneSetup*>(QApplication::activeModalWidget());
        switch (step) {
        case kOpenPanel:
            // At this width the Settings panel is folded into one button that opens it.
            if (QToolButton* panel = general ? nullptr : buttonNamed(frame, QStringLiteral("Settings")))
                clickAt(panel->mapToGlobal(panel->rect().center()));
            step = kOpenMenu;
            break;
        case kOpenMenu:
            if (general) {
                clickAt(general->mapToGlobal(general->rect().center()));
                step = kChooseItem;
            }
            break;
        case kChooseItem:
            if (run) {
                clickAt(popup->mapToGlobal(popup->actionGeometry(run).center()));
                step = kUseDialog;
            }
            break;
        case kUseDialog:
            if (setup && setup->isActiveWindow()) {
                step = kDone;
                xdotool({QStringLiteral("keydown"), QStringLiteral("alt")});
                xdotool({QStringLiteral("key"), QStringLiteral("m")});
                xdotool({QStringLiteral("keyup"), QStringLiteral("alt")});
                ticked = waitFor([setup] { return setup->maximizedBox()->isChecked(); });
                minimizedDisabled = !setup->minimizedBox()->isEnabled();
                xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            }
            break;
        case kDone:
            break;
        }
    });
    driver.start();
    // Input that goes astray must not leave the test waiting in a popup or the dialog for ever.
    QTimer::singleShot(30000, [] {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return step == kDone && !QApplication::activeModalWidget(); }, 40000));
    driver.stop();
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(minimizedDisabled);
    EXPECT_EQ(platform::userSettings().readInt(QStringLiteral("QuorvaneSetup"), QStringLiteral("RunMaximized"), 0), 1);
    EXPECT_EQ(app.ExitInstance(), 0);
    g_RunSettings = RunSettings();
    platform::setUserSettings(platform::SettingsStore::inMemory());
}
