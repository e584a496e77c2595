/*
 * Tests the emptying of the temporary folder, the stopping of worker threads, and the way loaded
 * or reset settings reach the snapshot buttons and the printing module. The folder tests work on
 * real files in a temporary directory. The settings tests put recording objects, or the program's
 * own printing hookup, behind the global modules for the length of a scope. The user settings are
 * global as well, so the tests that replace them begin and end with a fresh in-memory store.
 */
#include "capture/SnapshotButtons.h"
#include "common/tests/ScriptedPrinter.h"
#include "platform/core/tests/WithoutRoot.h"
#include "platform/settings/SettingsStore.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "settings/CaptureSettings.h"
#include "settings/SettingsLoader.h"
#include "shell/LoadedSettings.h"
#include "shell/PrintingHookup.h"
#include "shell/TempFolder.h"
#include "shell/WorkerThreads.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

// Creates the missing parent folders too, so one call with a nested path sets up both the folder
// and the file.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
}

TEST(TempFolderTest, EmptiedFolderIsRemovedWithEverythingInIt)
{
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("Temp"));
    touch(folder + QStringLiteral("/a.png"));
    // A plain QDir listing leaves out names that begin with a dot, so this file shows whether the
    // deletion covers hidden entries as well.
    touch(folder + QStringLiteral("/.hidden"));
    touch(folder + QStringLiteral("/attachments/b.jpg"));
    EXPECT_TRUE(DeleteTempFolder(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));

    // A folder that is not there counts as cleaned.
    EXPECT_TRUE(DeleteTempFolder(folder));
}

TEST(TempFolderTest, FolderStaysWhenItsOnlyEntryIsABusyFcsFile)
{
    // An ".FCS" entry that cannot be deleted: a folder of that name whose
    // contents may not be removed.
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("Temp"));
    touch(folder + QStringLiteral("/other.txt"));
    touch(folder + QStringLiteral("/session.FCS/inner"));
    // Removing a file needs write permission on its folder, not on the file. With read and execute
    // alone, the inner file can be reached but not removed.
    QFile::setPermissions(folder + QStringLiteral("/session.FCS"), QFile::ReadOwner | QFile::ExeOwner);
    // Root is not bound by permission bits, so the body has to run without root for the obstacle
    // to hold.
    platform::test::RunWithoutRoot(parent.path(), [&] {
        // Confirms that the file really cannot be removed; otherwise the expectations below would
        // prove nothing.
        ASSERT_FALSE(QFile::remove(folder + QStringLiteral("/session.FCS/inner")));
        EXPECT_FALSE(DeleteTempFolder(folder));
        EXPECT_TRUE(QFileInfo::exists(folder));
        // One entry that resists makes the result false but does not save the others: other.txt is
        // gone all the same.
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/other.txt")));
    });
    // The write permission comes back so that the temporary directory can remove its whole tree
    // when it goes out of scope.
    QFile::setPermissions(folder + QStringLiteral("/session.FCS"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(WorkerThreadsTest, StopAllAsksEveryWorkerToStopAndWaitsForIt)
{
    // Declared before the workers, and so destroyed after them, because each worker holds a
    // reference to it.
    std::atomic<int> finished = 0;
    WorkerThreads workers;
    for (int i = 0; i < 3; ++i) {
        workers.Start([&finished](std::stop_token stop) {
            while (!stop.stop_requested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The pause keeps each worker busy after it has seen the request. A StopAll that only
            // asked, without waiting, would most likely return before the count reaches 3.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++finished;
        });
    }
    // An empty function adds no worker: the size stays at 3.
    workers.Start({});
    EXPECT_EQ(workers.size(), 3u);
    workers.StopAll();
    EXPECT_EQ(finished.load(), 3);
    EXPECT_EQ(workers.size(), 0u);
}

}  // namespace

// The start and the reset apply the loaded settings in one order: the
// buttons are built before the printing module reads its groups and takes
// the print time.
TEST(LoadedSettingsTest, ButtonsAreBuiltBeforeThePrintingModuleReadsItsGroups)
{
    QStringList steps;
    class NotingButtons final : public NullSnapshotButtons {
    public:
        explicit NotingButtons(QStringList& steps) : m_steps(steps) {}
        void Rebuild() override { m_steps << "buttons"; }

    private:
        QStringList& m_steps;
    } buttons(steps);
    ScriptedPrinter printer;
    // Notes the two calls whose order matters and passes them on to the scripted printer, which
    // keeps the values. The order and the time can then both be checked.
    class NotingPrinter final : public PrintingModule {
    public:
        NotingPrinter(QStringList& steps, ScriptedPrinter& printer) : m_steps(steps), m_printer(printer) {}
        int PrintImage(XImage*, int, int) override { return 0; }
        void PrintAllImages() override {}
        void LoadPrintSettings(const platform::SettingsStore& store) override
        {
            m_steps << "print settings";
            m_printer.LoadPrintSettings(store);
        }
        void SetPrintTime(time_t time) override
        {
            m_steps << "print time";
            m_printer.SetPrintTime(time);
        }

    private:
        QStringList& m_steps;
        ScriptedPrinter& m_printer;
    } noting(steps, printer);
    // The installations are declared after the objects they refer to, so they are destroyed before
    // them.
    const platform::WireInstallation<PrintingModule> printerInstalled(g_PrintingModule, noting);
    const platform::WireInstallation<SnapshotButtons> buttonsInstalled(g_SnapshotButtons, buttons);
    const auto store = platform::SettingsStore::inMemory();
    ApplyLoadedSettings(*store, 1234);
    // Comparing the joined list catches a step that is missing or repeated as well as one out of
    // order.
    EXPECT_EQ(steps.join(','), "buttons,print settings,print time");
    EXPECT_EQ(printer.printTime, 1234);
}

// The application's own printing module: a Master Reset brings its groups
// back to their defaults through the same seam the start uses.
TEST(LoadedSettingsTest, MasterResetReloadsThePrintDefaults)
{
    platform::setUserSettings(platform::SettingsStore::inMemory());
    // 7 and "mine" differ from the defaults expected at the end, so a reset that skipped either
    // group would show.
    platform::userSettings().writeInt("PrintOnePage", "Copy", 7);
    platform::userSettings().writeString("HeaderFooter", "HeaderRight", "mine");
    {
        const PrintingHookup printing(platform::userSettings());
        ApplyLoadedSettings(platform::userSettings(), 1234);
        ASSERT_EQ(g_PrintSettings.printOne.copy, 7);
        ASSERT_EQ(g_PrintState.printTime, 1234);
        ASSERT_TRUE(ResetAndApplyAllSettings());
    }
    EXPECT_EQ(g_PrintSettings.printOne.copy, 1);
    EXPECT_EQ(g_PrintSettings.headerFooter.headerRight, "printed by Quorvane at $printtime on $printdate");
    // The reset takes a print time of its own, so the 1234 given to the first apply must not
    // survive it.
    EXPECT_NE(g_PrintState.printTime, 1234);
    platform::setUserSettings(platform::SettingsStore::inMemory());
}

// Master Reset reads every group again and, as the start does, applies them:
// the buttons are built afresh and the printing module reads its groups.
TEST(LoadedSettingsTest, MasterResetAppliesWhatItReadsAgain)
{
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::userSettings().writeInt("CapturePage", "CaptureRes", 300);
    // Loads the stored 300 into the global record first, so that the 96 expected later can only
    // come from the reset.
    LoadAllSettings({});
    ASSERT_EQ(g_CaptureSettings.captureRes, 300);

    class CountingBuilder final : public NullSnapshotButtons {
    public:
        int builds = 0;
        void Rebuild() override { ++builds; }
    } buttons;
    ScriptedPrinter printer;
    {
        const platform::WireInstallation<PrintingModule> printerInstalled(g_PrintingModule, printer);
        const platform::WireInstallation<SnapshotButtons> buttonsInstalled(g_SnapshotButtons, buttons);
        ASSERT_TRUE(ResetAndApplyAllSettings());
    }
    EXPECT_EQ(g_CaptureSettings.captureRes, 96);
    // Exactly one build and one load of the print settings: the reset applies what it read once,
    // not once for each group.
    EXPECT_EQ(buttons.builds, 1);
    EXPECT_EQ(printer.settingsLoads, 1);
    EXPECT_NE(printer.printTime, 0);
    platform::setUserSettings(platform::SettingsStore::inMemory());
}
