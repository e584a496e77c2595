/*
 * Starts the whole application on an X11 display, ticks an option in the run settings dialog with
 * real keys and checks that it is stored. The callback given to chooseGeneralSettingsItem does its
 * work while the dialog is open and keeps what it saw in two flags, which are checked once the
 * dialog has closed.
 */
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "settings/RunSettings.h"
#include "shell/XDialogQuorvaneSetup.h"
#include "shell/XMainFrame.h"
#include "shell/XQuorvaneApp.h"
#include "shell/tests/GeneralSettingsMenu.h"
#include "shell/tests/RealInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

// Run Settings as a user reaches it: from the ribbon's settings menu with
// clicks, the maximised start ticked by its mnemonic, OK by Return.
TEST(RunSettingsRealInput, MaximisedStartTickedByItsMnemonicIsStored)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 display harness";
    // An empty store has to be in place before InitInstance, so that settings on the machine
    // cannot decide the runMaximized value expected below.
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::MessageRecorder messages;
    XQuorvaneApp app({QStringLiteral("quorvane")});
    ASSERT_TRUE(app.InitInstance());
    XMainFrame& frame = *app.GetMainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(frame.winId())});
    ASSERT_EQ(g_RunSettings.runMaximized, 0);

    bool ticked = false;
    bool minimizedDisabled = false;
    EXPECT_TRUE(chooseGeneralSettingsItem(frame, QStringLiteral("&Quorvane Run..."), [&] {
        auto* setup = dynamic_cast<XDialogQuorvaneSetup*>(QApplication::activeModalWidget());
        // Keys go to the active window, so none is sent until the dialog is that window.
        if (!setup || !setup->isActiveWindow())
            return false;
        xdotool({QStringLiteral("keydown"), QStringLiteral("alt")});
        xdotool({QStringLiteral("key"), QStringLiteral("m")});
        // Alt is released before Return is sent, so that Return arrives without a modifier.
        xdotool({QStringLiteral("keyup"), QStringLiteral("alt")});
        ticked = waitFor([setup] { return setup->maximizedBox()->isChecked(); });
        // Read before Return, which closes the dialog.
        minimizedDisabled = !setup->minimizedBox()->isEnabled();
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        return true;
    }));
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(minimizedDisabled);
    EXPECT_EQ(platform::userSettings().readInt(QStringLiteral("QuorvaneSetup"), QStringLiteral("RunMaximized"), 0), 1);
    EXPECT_EQ(app.ExitInstance(), 0);
    // The global and the store outlive the test, so both are put back to defaults for the next
    // one.
    g_RunSettings = RunSettings();
    platform::setUserSettings(platform::SettingsStore::inMemory());
}
