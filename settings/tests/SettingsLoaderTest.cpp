/*
 * Exercises loading, saving and resetting the settings as a whole, through the globals the program
 * reads. The fixture gives each test an empty in-memory store and a display source that records
 * its queries. A test seeds the store, calls LoadAllSettings with the folder and drive answers it
 * wants, then looks both at the globals and at what reached the store. The globals outlive a test,
 * so loaded values are checked only after a load of the test's own. HOME, XDG_DATA_HOME and the
 * working directory, which some tests change, belong to the whole process.
 */
#include "SettingsFixture.h"

#include "platform/settings/MemorySettingsBackend.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"
#include "settings/ClockSettings.h"
#include "settings/FileDialogState.h"
#include "settings/FileNameSettings.h"
#include "settings/ImageEffectSettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/PdfSettings.h"
#include "settings/RunSettings.h"
#include "settings/SettingsLoader.h"
#include "settings/SnapshotButtonSettings.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

class SettingsLoader : public SettingsFixture {};

TEST_F(SettingsLoader, LoadAllSettingsTakesTheScreenOnceBeforeTheCaptureDefaults)
{
    LoadAllSettings(sources());
    // The source adds an entry for each query, so a single entry means one query for the whole
    // load.
    EXPECT_EQ(calls, std::vector<std::string>{"metrics"});
    // The capture defaults come from the metrics taken just before them.
    EXPECT_EQ(g_CaptureSettings.screenArea, (platform::Rect{0, 0, 3200, 1080}));
    EXPECT_EQ(g_CaptureSettings.monitorChoice, 1);
    // The fixture reports 32 bits per pixel, yet the colour count is that of 24 bits, 16777216.
    EXPECT_EQ(g_nScreenColors, 1u << 24);
    EXPECT_TRUE(g_SnapshotButtonsOn);

    // These go straight to the store, so the globals stay at their old values until the reload
    // reads the group again.
    store().writeInt("Snapshot", "ButtonSize", 2);
    store().writeInt("Snapshot", "ButtonMargin", 7);
    ReloadSnapshotButtonSettings();
    EXPECT_EQ(g_SnapshotButtonSettings.buttonSize, 2);
    EXPECT_EQ(g_SnapshotButtonSettings.buttonMargin, 7);
}

TEST_F(SettingsLoader, TheClockStampIsOffAfterEveryLoadAndItsStateIsWrittenWithTheRunState)
{
    store().writeInt("Clock", "Time", 1);
    store().writeInt("Clock", "Date", 1);
    store().writeInt("Clock", "MDY", 1);
    LoadAllSettings(sources());
    // The stored 1 for Time and Date is overruled by the load, while MDY is kept as stored.
    EXPECT_EQ(g_ClockSettings.time, 0);
    EXPECT_EQ(g_ClockSettings.date, 0);
    EXPECT_EQ(g_ClockSettings.mdy, 1);
    // Switched on after the load, Date is saved as 1 even though the next load turns it off again.
    // Time is saved as 0 over the stored 1.
    g_ClockSettings.date = 1;
    SaveRunState();
    EXPECT_EQ(store().readInt("Clock", "Date", 0), 1);
    EXPECT_EQ(store().readInt("Clock", "Time", 1), 0);
    ASSERT_TRUE(ResetAllSettings(sources()));
    EXPECT_FALSE(store().hasGroup("Clock"));
    EXPECT_EQ(g_ClockSettings.mdy, 0);
}

TEST_F(SettingsLoader, OnOneMonitorTheMonitorChoiceIsPrimaryAfterEveryLoad)
{
    store().writeInt("ScreenPage", "CountdownScreen", 1);
    // The virtual screen is now no larger than the primary one, which means a single monitor. The
    // stored choice of 1 gives way to 0, and the save then puts that 0 in the store.
    metrics.virtualScreen = {0, 0, 1920, 1080};
    LoadAllSettings(sources());
    EXPECT_EQ(g_CaptureSettings.monitorChoice, 0);
    SaveCaptureSettings();
    EXPECT_EQ(store().readInt("ScreenPage", "CountdownScreen", 1), 0);
}

TEST_F(SettingsLoader, AButtonSizeNeverChosenIsSettledAndWrittenDuringTheLoad)
{
    metrics.captionButtonWidth = 45;
    LoadAllSettings(sources());
    EXPECT_EQ(g_SnapshotButtonSettings.buttonSize, 1);
    // The fallback of 99 would come back if the load had settled the size only in memory.
    EXPECT_EQ(store().readInt("Snapshot", "ButtonSize", 99), 1);
    // Once written, a narrower caption does not change the choice.
    metrics.captionButtonWidth = 20;
    LoadAllSettings(sources());
    EXPECT_EQ(g_SnapshotButtonSettings.buttonSize, 1);
}

TEST_F(SettingsLoader, FileNamesStartFromTheDocumentsFolder)
{
    LoadAllSettings(sources());
    EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, "/home/u/Documents/SHOT0000.JPG");
    EXPECT_EQ(g_FileNameSettings.fileNameLastSave, "/home/u/Documents");
    EXPECT_EQ(g_SessionCaptureSettings.saveTo, "/home/u/Documents/temp.jpg");

    store().writeString("File", "FileNameAutoSave", "/data/shots/SHOT0042.JPG");
    // A stored name wins over the default built from the folder.
    LoadAllSettings(sources());
    EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, "/data/shots/SHOT0042.JPG");

    // A trailing "/" is not doubled.
    platform::setUserSettings(platform::SettingsStore::inMemory());
    // Two slashes show that more than one is removed. The drive callback is left empty, so the
    // load has to manage without one.
    LoadAllSettings({QStringLiteral("/home/u/Documents//"), {}});
    EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, "/home/u/Documents/SHOT0000.JPG");

    // Without the explorer's answer, the XDG documents folder.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // Moves the documents location away from the real home. HOME is put back only after the
    // expected path has been asked for, because the load and the expectation have to see the same
    // value.
    qputenv("HOME", home.path().toUtf8());
    platform::setUserSettings(platform::SettingsStore::inMemory());
    LoadAllSettings({});
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    qputenv("HOME", oldHome);
    EXPECT_FALSE(documents.isEmpty());
    EXPECT_EQ(g_FileNameSettings.fileNameLastSave, documents);
    EXPECT_FALSE(g_FileNameSettings.fileNameLastSave.endsWith('/'));
    EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, documents + "/SHOT0000.JPG");
}

// An explorer that found no Documents folder (or only a name) must not leave
// the default file names relative to the folder the program works in.
TEST_F(SettingsLoader, DefaultFileNamesAreWholePathsWhenTheExplorerFoundNoFolder)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Guards the setup: if the location did not follow HOME, the comparisons below would run
    // against the real home.
    ASSERT_TRUE(documents.startsWith(home.path())) << documents.toStdString();
    // No folder at all, and a bare name. Neither is an absolute path, so both give way to the XDG
    // folder.
    for (const char* found : {"", "Documents"}) {
        SettingsSources explorer;
        explorer.documentsFolder = QString::fromUtf8(found);
        // A fresh store for each round keeps values of the first from being read as stored ones in
        // the second.
        platform::setUserSettings(platform::SettingsStore::inMemory());
        LoadAllSettings(explorer);
        EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, documents + "/SHOT0000.JPG") << found;
        EXPECT_EQ(g_FileNameSettings.fileNameLastSave, documents) << found;
    }
    qputenv("HOME", oldHome);
}

TEST_F(SettingsLoader, TheFirstRunDerivesTheDriveFlagsAndTheExitSaveEndsIt)
{
    EXPECT_TRUE(IsFirstRun());
    LoadAllSettings(sources());
    // On a first run the flags come from the callback, which answers true for letter 2 only.
    EXPECT_EQ(g_FileDialogState.drives[2], 1);
    EXPECT_EQ(g_FileDialogState.drives[3], 0);
    g_FileDialogState.drives[3] = 1;
    SaveRunState();
    EXPECT_FALSE(IsFirstRun());
    EXPECT_EQ(store().readInt("QuorvaneSetup", "FirstRun", 1), 0);

    // If the flags were derived again, letter 5 would now be 1 and letter 3 would be 0. The stored
    // flags win because the first run is over.
    fixedDrive = 5;
    LoadAllSettings(sources());
    EXPECT_EQ(g_FileDialogState.drives[3], 1);
    EXPECT_EQ(g_FileDialogState.drives[5], 0);

    // The reset brings the first run back, so the flags are derived anew with 5 as the fixed
    // drive, and the change to letter 3 is gone.
    ASSERT_TRUE(ResetAllSettings(sources()));
    EXPECT_TRUE(IsFirstRun());
    EXPECT_EQ(g_FileDialogState.drives[3], 0);
    EXPECT_EQ(g_FileDialogState.drives[5], 1);
}

TEST_F(SettingsLoader, MasterResetKeepsExplorerPdfAndTheMyWorkFolder)
{
    // The seeds are of two kinds. Explorer, PDF, Workspace and the My Work folder have to survive
    // the reset; ConfirmDelete, CapturePage, ButtonPage and Printer have to go.
    store().writeInt("Explorer", "ShowDownloads", 1);
    store().writeInt("PDF", "Scale", 50);
    store().writeString("RunState", "MyWorkFolder", "/mnt/big/MyWork");
    store().writeInt("RunState", "ConfirmDelete", 0);
    store().writeInt("CapturePage", "CaptureRes", 300);
    store().writeInt("ButtonPage", "Anything", 1);
    store().writeInt("Workspace", "MainFrame", 7);
    store().writeBinary("Printer", "DevMode", QByteArray("dm"));
    LoadAllSettings(sources());
    LoadMyWorkOptions(store());
    ASSERT_EQ(g_CaptureSettings.captureRes, 300);

    // Forgets the query of the first load, so that the check below counts only what the reset
    // causes.
    calls.clear();
    ASSERT_TRUE(ResetAllSettings(sources()));
    EXPECT_EQ(store().readInt("Explorer", "ShowDownloads", 0), 1);
    EXPECT_EQ(store().readInt("PDF", "Scale", 100), 50);
    // The folder sits in the RunState group next to ConfirmDelete, so that group can be neither
    // kept nor dropped whole.
    EXPECT_EQ(LoadMyWorkFolder(store()), "/mnt/big/MyWork");
    EXPECT_EQ(store().readInt("Workspace", "MainFrame", 0), 7);
    EXPECT_FALSE(store().hasValue("RunState", "ConfirmDelete"));
    for (const char* gone : {"CapturePage", "ButtonPage", "Printer"})
        EXPECT_FALSE(store().hasGroup(gone)) << gone;
    EXPECT_EQ(g_CaptureSettings.captureRes, 96);
    EXPECT_EQ(g_PdfSettings.scale, 50);
    EXPECT_EQ(calls, std::vector<std::string>{"metrics"}) << "everything is loaded again";

    // Without a stored folder nothing is invented.
    store().deleteValue("RunState", "MyWorkFolder");
    ASSERT_TRUE(ResetAllSettings(sources()));
    EXPECT_FALSE(store().hasValue("RunState", "MyWorkFolder"));
}

TEST_F(SettingsLoader, ResetsChangeNothingWhenTheStoreCannotBeWritten)
{
    store().writeInt("CapturePage", "CaptureRes", 300);
    store().writeInt("DropShadowPage", "EnableFX", 0);
    // The switch comes after the seeding, which needs a writable store. The cast relies on the
    // fixture's store being an in-memory one.
    static_cast<platform::MemorySettingsBackend&>(store().backend()).setWritable(false);
    EXPECT_FALSE(ResetAllSettings(sources()));
    EXPECT_FALSE(ResetImageEffectSettings());
    // The fallbacks, 96 and 1, differ from the seeds, so a value that had been deleted before the
    // failure was noticed would show here.
    EXPECT_EQ(store().readInt("CapturePage", "CaptureRes", 96), 300);
    EXPECT_EQ(store().readInt("DropShadowPage", "EnableFX", 1), 0);
}

TEST_F(SettingsLoader, TheEffectsResetTouchesOnlyTheFourEffectGroups)
{
    store().writeInt("DropShadowPage", "EnableFX", 0);
    store().writeInt("TearPage", "Min", 50);
    store().writeInt("CalloutEffects", "Distance", 9);
    LoadAllSettings(sources());
    ASSERT_EQ(g_ImageEffectSettings.enableFX, 0);
    ASSERT_TRUE(ResetImageEffectSettings());
    EXPECT_EQ(g_ImageEffectSettings.enableFX, 1);
    // Min was stored as 50 percent and returns to its default fraction. CalloutEffects is outside
    // the four groups, so its Distance stays at 9.
    EXPECT_FLOAT_EQ(g_ImageEffectSettings.tear.min, 0.95f);
    EXPECT_FALSE(store().hasGroup("TearPage"));
    EXPECT_EQ(store().readInt("CalloutEffects", "Distance", 5), 9);
}

TEST_F(SettingsLoader, ApplicationGlobalsStartCleared)
{
    QTemporaryDir data;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    // Makes GetTempFolder create its directory below the temporary folder instead of in the real
    // user data.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    EXPECT_TRUE(GetTempFolder());
    EXPECT_TRUE(g_bTempFolderMade);
    EXPECT_EQ(g_szTempFolder, data.path() + "/Zelmo/Quorvane/Temp");
    EXPECT_TRUE(QDir(g_szTempFolder).exists());
    qputenv("XDG_DATA_HOME", old);

    // Set first, so that the check after InitApplicationGlobals shows them being cleared and not
    // merely never set.
    g_bSessionRunning = g_bAutoScrollRunning = g_bClickScrollRunning = true;
    // Started from another folder than the program's: it stays the current one.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(data.path()));
    GetModuleFolder();
    // If the module folder were also the current one, the check that the current folder is
    // unchanged would prove nothing.
    ASSERT_NE(g_szModuleFolder, QDir::currentPath());
    InitApplicationGlobals();
    EXPECT_FALSE(g_bSessionRunning || g_bAutoScrollRunning || g_bClickScrollRunning);
    EXPECT_EQ(g_brEditHighlight.color(), QColor(0xFF, 0xFF, 0xDC));
    EXPECT_EQ(g_brEditBackground.color(), QColor(Qt::white));
    EXPECT_EQ(QDir::currentPath(), data.path());
    // Leaves the temporary folder before its object removes it at the end of the scope.
    QDir::setCurrent(cwd);
}
