#include "platform/core/MessageRecorder.h"
#include "platform/core/Wire.h"
#include "platform/settings/SettingsStore.h"
#include "shell/XQuorvaneApp.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string names(const QStringList& wires)
{
    return wires.join(u' ').toStdString();
}

// Every upward call the application answers itself, by the name of its wire.
const QStringList kFilledByTheApplication{
    QStringLiteral("CaptureRuler"),      QStringLiteral("CaptureReceiver"), QStringLiteral("CaptureSessions"),
    QStringLiteral("DocumentHost"),      QStringLiteral("ExplorerPane"),    QStringLiteral("MainFramePanes"),
    QStringLiteral("MenuCapture"),       QStringLiteral("MyWorkPane"),      QStringLiteral("PrintingModule"),
    QStringLiteral("ScrollingCaptures"), QStringLiteral("SnapshotButtons"), QStringLiteral("VisualThemeSource"),
};

// The wires of parts the program does not have yet: linked in, left to
// their Null implementations.
const QStringList kLeftForLaterParts{};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// A wire the start forgets leaves a part of the program silently answering
// "not there"; one left installed after the exit points at what is gone. A
// new wire must be named in one of the two lists.
TEST(Wiring, TheApplicationFillsItsWiresWhileItRunsAndClearsThemAtExit)
{
    EXPECT_EQ(names(platform::AllWires()), names(sorted(kFilledByTheApplication + kLeftForLaterParts)));
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::MessageRecorder messages;
    ASSERT_EQ(names(platform::InstalledWires()), "");
    {
        XQuorvaneApp app({QStringLiteral("quorvane")});
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(names(platform::InstalledWires()), names(sorted(kFilledByTheApplication)));
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    EXPECT_EQ(names(platform::InstalledWires()), "");
    platform::setUserSettings(platform::SettingsStore::inMemory());
}

}  // namespace
