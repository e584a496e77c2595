/*
 * Runs the settings commands and their dialogs and checks what ends up in the global settings and
 * in the settings store after OK and after Cancel. Where a command opens a dialog, a
 * ScriptedSettingsDialogs object plays the user: its script casts the dialog to the expected
 * class, sets controls and returns true for OK or false for Cancel. The fixture provides an empty
 * store in memory and resets four of the settings globals before each test; the capture and
 * session tests save and restore the globals they change.
 */
#include "annotation/ImgEditDoc.h"
#include "appui/DocumentType.h"
#include "appui/ShortcutFiles.h"
#include "capture/options/XPropertyPageCapture.h"
#include "capture/options/XPropertyPageSessionTimer.h"
#include "capture/options/XPropertySheetCaptureOptions.h"
#include "capture/options/XPropertySheetSessionCapture.h"
#include "common/CommandIds.h"
#include "common/XDialogClock.h"
#include "platform/core/MessageRecorder.h"
#include "platform/core/StringTable.h"
#include "platform/settings/MemorySettingsBackend.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ColorButton.h"
#include "settings/CaptureSettings.h"
#include "settings/ClockSettings.h"
#include "settings/HotkeySettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/PdfSettings.h"
#include "settings/RunSettings.h"
#include "settings/ViewSettings.h"
#include "shell/CaptureRuler.h"
#include "shell/SettingsCommands.h"
#include "shell/XDialogHotkey.h"
#include "shell/XDialogImageWindowSettings.h"
#include "shell/XDialogPDF.h"
#include "shell/XDialogQuorvaneSetup.h"
#include "shell/XMainFrame.h"
#include "shell/XQuorvaneApp.h"
#include "shell/tests/ScriptedSettingsDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Fetches the store at each use, because SetUp and TearDown replace it.
platform::SettingsStore& store()
{
    return platform::userSettings();
}

class SettingsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setUserSettings(platform::SettingsStore::inMemory());
        g_RunSettings = RunSettings();
        g_HotkeySettings = HotkeySettings();
        g_PdfSettings = PdfSettings();
        g_ClockSettings = ClockSettings();
    }
    void TearDown() override { platform::setUserSettings(platform::SettingsStore::inMemory()); }

    platform::MessageRecorder m_messages;
};

// Turns the settings into a list, so that one EXPECT_EQ compares all sixteen fields and prints
// both sides on a mismatch. A field added to ClockSettings is not compared until it is listed here
// too.
std::vector<int32_t> clockValues(const ClockSettings& c)
{
    return {c.clockOrder, c.time,      c.date,      c.ampm, c.century, c.hour,           c.mdy,       c.month,
            c.second,     c.separator, c.upperCase, c.wday, c.abbrev,  int32_t(c.color), c.hideClock, c.onDialogBox};
}

// The capture sheet may change the capture resolution, shown ruler or not;
// a cancelled sheet leaves the ruler at the stored one.
TEST_F(SettingsCommandsTest, CaptureSettingsLeaveTheRulerAtTheCaptureResolution)
{
    struct Ruler final : CaptureRuler {
        int dpi = 0;
        void Show(bool) override {}
        void SetResolution(int resolution) override { dpi = resolution; }
    } ruler;
    const CaptureSettings saved = g_CaptureSettings;
    const platform::WireInstallation<CaptureRuler> rulerWire(g_CaptureRuler, ruler);
    for (const bool ok : {true, false}) {
        // Set again in each pass, since both must start from 96 whatever the OK pass has left
        // behind.
        g_CaptureSettings.currentPage = 0;
        g_CaptureSettings.resType = 1;
        g_CaptureSettings.captureRes = 96;
        ScriptedSettingsDialogs dialogs([ok](QDialog& dialog) {
            // A cast to a reference throws when the dialog is of another class, so a command that
            // opens the wrong dialog cannot pass unnoticed.
            auto& sheet = dynamic_cast<XPropertySheetCaptureOptions&>(dialog);
            dynamic_cast<XPropertyPageCapture&>(*sheet.GetPage(0)).resolutionEdit()->setText(QStringLiteral("300"));
            return ok;
        });
        OnCaptureSettings(nullptr);
        EXPECT_EQ(dialogs.runs(), 1);
        // The OK pass comes first and leaves 300 in the ruler, so finding 96 after Cancel shows
        // that the command set the stored resolution again.
        EXPECT_EQ(ruler.dpi, ok ? 300 : 96);
    }
    g_CaptureSettings = saved;
}

// The session sheet writes its group itself on OK, and nothing on Cancel.
TEST_F(SettingsCommandsTest, SessionCaptureSettingsWriteTheSessionGroupOnOkOnly)
{
    const SessionCaptureSettings saved = g_SessionCaptureSettings;
    // Cancel goes first, while the store has no such group; after an OK pass the missing value
    // could no longer be checked.
    for (const bool ok : {false, true}) {
        g_SessionCaptureSettings = SessionCaptureSettings();
        g_SessionCaptureSettings.currentPage = 1;
        g_SessionCaptureSettings.saveTo = QStringLiteral("/home/u/run.jpg");
        ScriptedSettingsDialogs dialogs([ok](QDialog& dialog) {
            auto& sheet = dynamic_cast<XPropertySheetSessionCapture&>(dialog);
            dynamic_cast<XPropertyPageSessionTimer&>(*sheet.GetPage(1)).minuteEdit()->setText(QStringLiteral("3"));
            return ok;
        });
        OnSessionCaptureSettings(nullptr);
        EXPECT_EQ(dialogs.runs(), 1);
        EXPECT_EQ(g_SessionCaptureSettings.minute, ok ? 3 : 0);
        // The interval is minutes and seconds together: 3 * 60 + 5 = 185 after OK, and the default
        // 5 s after Cancel.
        EXPECT_EQ(g_SessionCaptureSettings.intervalSeconds, ok ? 185 : 5);
        // The fallback of -1 tells a value that was never written from a stored 0.
        EXPECT_EQ(store().readInt(QStringLiteral("SessionCaptures"), QStringLiteral("Minute"), -1), ok ? 3 : -1);
    }
    g_SessionCaptureSettings = saved;
}

TEST_F(SettingsCommandsTest, RunSettingsKeepMinimisedAndMaximisedApartAndShowTheIconWithItsBox)
{
    RunSettings start;
    start.runMinimized = 1;
    start.desktopIcon = 0;
    XDialogQuorvaneSetup dialog(start);
    // A child widget counts as visible only when its window is shown, so the icon checks need the
    // dialog on screen.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(dialog.maximizedBox()->isEnabled());
    EXPECT_FALSE(dialog.iconPreview()->isVisible());

    // Unticks the minimised start, which frees the maximised box; ticking that one then locks the
    // minimised box in turn.
    dialog.minimizedBox()->click();
    EXPECT_TRUE(dialog.maximizedBox()->isEnabled());
    dialog.maximizedBox()->click();
    EXPECT_FALSE(dialog.minimizedBox()->isEnabled());
    dialog.minimizedBox()->click();
    EXPECT_FALSE(dialog.minimizedBox()->isChecked()) << "a disabled box does not tick";

    dialog.desktopIconBox()->click();
    EXPECT_TRUE(dialog.iconPreview()->isVisible());
    dialog.desktopIconBox()->click();
    EXPECT_FALSE(dialog.iconPreview()->isVisible());

    const RunSettings chosen = dialog.values();
    EXPECT_EQ(chosen.runMinimized, 0);
    EXPECT_EQ(chosen.runMaximized, 1);
    EXPECT_EQ(chosen.desktopIcon, 0);
}

// The document type is registered or dropped only when its option changes;
// the shortcuts follow the options on every OK.
TEST_F(SettingsCommandsTest, RunSettingsOkChangesTheDocumentTypeOnlyOnAChange)
{
    const auto removeDesktopFiles = [] {
        for (const QString& path : {DocumentTypePackagePath(), ProgramDesktopEntryPath(), StartupShortcutPath()})
            QFile::remove(path);
    };
    // Files left from an earlier run would make the checks for existence pass by themselves.
    // Removing a file that is not there does no harm.
    removeDesktopFiles();
    g_RunSettings.qvdAssoc = 0;
    g_RunSettings.autoStart = 0;
    bool associate = true;
    bool autoStart = true;
    ScriptedSettingsDialogs dialogs([&](QDialog& dialog) {
        auto& setup = dynamic_cast<XDialogQuorvaneSetup&>(dialog);
        setup.associateBox()->setChecked(associate);
        setup.autoStartBox()->setChecked(autoStart);
        return true;
    });

    // The option goes from 0 to 1 here, which is the change that registers the type.
    OnRunSettings(nullptr);
    EXPECT_TRUE(QFile::exists(DocumentTypePackagePath()));
    EXPECT_TRUE(QFile::exists(ProgramDesktopEntryPath()));
    EXPECT_TRUE(QFile::exists(StartupShortcutPath()));
    EXPECT_EQ(store().readInt(QStringLiteral("QuorvaneSetup"), QStringLiteral("QvdAssoc"), 0), 1);
    EXPECT_EQ(store().readInt(QStringLiteral("QuorvaneSetup"), QStringLiteral("AutoStart"), 0), 1);

    // Unchanged: the type is left alone even when its files went missing.
    QFile::remove(DocumentTypePackagePath());
    OnRunSettings(nullptr);
    EXPECT_FALSE(QFile::exists(DocumentTypePackagePath()));

    // Puts the files back by hand, since the step above deleted the package. Without this the last
    // check would find it missing even if the command did nothing.
    ASSERT_TRUE(RegisterDocumentType(QStringLiteral("/opt/quorvane")) != 0);
    associate = false;
    autoStart = false;
    OnRunSettings(nullptr);
    EXPECT_FALSE(QFile::exists(DocumentTypePackagePath()));
    EXPECT_FALSE(QFile::exists(StartupShortcutPath()));
    EXPECT_EQ(g_RunSettings.qvdAssoc, 0);
    removeDesktopFiles();
}

TEST_F(SettingsCommandsTest, MasterResetAsksResetsAndRefreshesOrSaysNothingWasReset)
{
    const QString clock = QStringLiteral("Clock");
    // The Clock value is the one a reset has to remove; the Explorer and PDF values and the work
    // folder have to survive it.
    const auto fill = [&] {
        store().writeInt(clock, QStringLiteral("Color"), 0x123456);
        store().writeInt(QStringLiteral("Explorer"), QStringLiteral("ShowDownloads"), 1);
        store().writeInt(QStringLiteral("PDF"), QStringLiteral("Scale"), 250);
        SaveMyWorkFolder(store(), QStringLiteral("/home/someone/My Work"));
    };
    fill();
    int refreshes = 0;
    const auto refresh = [&refreshes] { ++refreshes; };

    // The answer is queued before the command runs, because the box is answered as soon as it is
    // shown.
    m_messages.scriptAnswers({platform::IDCANCEL});
    OnMasterReset(refresh);
    EXPECT_EQ(m_messages.ids(), QList<uint32_t>{3404});
    EXPECT_EQ(m_messages.requests().first().type, platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION);
    EXPECT_TRUE(store().hasValue(clock, QStringLiteral("Color")));
    EXPECT_EQ(refreshes, 0);

    m_messages.clear();
    m_messages.scriptAnswers({platform::IDOK});
    OnMasterReset(refresh);
    EXPECT_FALSE(store().hasValue(clock, QStringLiteral("Color")));
    EXPECT_EQ(store().readInt(QStringLiteral("Explorer"), QStringLiteral("ShowDownloads"), 0), 1);
    EXPECT_EQ(store().readInt(QStringLiteral("PDF"), QStringLiteral("Scale"), 0), 250);
    EXPECT_EQ(LoadMyWorkFolder(store()), QStringLiteral("/home/someone/My Work"));
    EXPECT_EQ(refreshes, 1);

    fill();
    // Made read-only after fill, which still has to write. The cast relies on SetUp having
    // installed a store in memory.
    static_cast<platform::MemorySettingsBackend&>(store().backend()).setWritable(false);
    m_messages.clear();
    m_messages.scriptAnswers({platform::IDOK});
    OnMasterReset(refresh);
    // The question is asked as before, and a second message follows because the reset could not be
    // carried out.
    EXPECT_EQ(m_messages.ids(), (QList<uint32_t>{3404, 3954}));
    EXPECT_TRUE(store().hasValue(clock, QStringLiteral("Color")));
    EXPECT_EQ(refreshes, 1) << "nothing was reset, so nothing is refreshed";
}

TEST_F(SettingsCommandsTest, HotkeyEditorOkWritesBothGroupsWithTheSelectedSlotAndCancelWritesNothing)
{
    ScriptedSettingsDialogs cancel([](QDialog& dialog) {
        auto& hotkeys = dynamic_cast<XDialogHotkey&>(dialog);
        EXPECT_TRUE(hotkeys.slotButton(kHotkeyRegion)->isChecked()) << "opens on the slot asked for";
        hotkeys.AssignKeyCell(40);
        return false;
    });
    EditCaptureHotkeys(nullptr, kHotkeyRegion);
    // Not even an empty group may appear after Cancel.
    EXPECT_TRUE(store().groups().isEmpty());
    EXPECT_EQ(g_HotkeySettings.hotkeys[kHotkeyRegion].keyCell, HotkeySettings().hotkeys[kHotkeyRegion].keyCell);

    // Takes over from the cancelling script, which is still alive; the two are destroyed in
    // reverse order, so each restores the right runner.
    ScriptedSettingsDialogs ok([](QDialog& dialog) {
        auto& hotkeys = dynamic_cast<XDialogHotkey&>(dialog);
        hotkeys.AssignKeyCell(40);
        // The click moves the selection to the session slot, so the modifier below lands there
        // while the region slot keeps key cell 40.
        hotkeys.slotButton(kHotkeySession)->click();
        hotkeys.ToggleModifier(74);
        return true;
    });
    EditCaptureHotkeys(nullptr, kHotkeyRegion);
    // Read back into a fresh object, so these checks depend on what was written and not on the
    // global.
    HotkeySettings stored;
    stored.load(store());
    EXPECT_EQ(stored.hotkeys[kHotkeyRegion].keyCell, 40);
    EXPECT_EQ(stored.hotkeys[kHotkeySession].shift, 1);
    // The slot selected when OK was pressed is stored as the capture type, and that is no longer
    // the slot the editor was opened on.
    EXPECT_EQ(stored.captureType, int(kHotkeySession));
    EXPECT_EQ(g_HotkeySettings.captureType, int(kHotkeySession));
}

TEST_F(SettingsCommandsTest, ClockCommandTakesAllSixteenValuesOnOkAndNoneOnCancel)
{
    ClockSettings other;
    other.clockOrder = 0;
    other.time = 1;
    other.date = 1;
    other.ampm = 0;
    other.century = 1;
    other.hour = 1;
    other.mdy = 2;
    other.month = 1;
    other.second = 0;
    other.separator = 3;
    other.upperCase = 0;
    other.wday = 1;
    other.abbrev = 1;
    other.color = 0x00AA55;
    other.hideClock = 0;
    other.onDialogBox = 1;
    // Captured by reference, so one script serves both runs. Cancel has to come first, while the
    // global still holds the defaults it is compared with.
    bool ok = false;
    ScriptedSettingsDialogs dialogs([&](QDialog& dialog) {
        dynamic_cast<XDialogClock&>(dialog).setSettings(other);
        return ok;
    });
    OnClockSettings(nullptr);
    EXPECT_EQ(clockValues(g_ClockSettings), clockValues(ClockSettings()));
    ok = true;
    OnClockSettings(nullptr);
    EXPECT_EQ(clockValues(g_ClockSettings), clockValues(other));
}

TEST_F(SettingsCommandsTest, ImageWindowResetKeepsTheMonitorAndOneMonitorCannotChooseAll)
{
    XDialogImageWindowSettings dialog(0, 0x010203, 0x040506, 0x070809, 0x0A0B0C);
    EXPECT_FALSE(dialog.allMonitorsButton()->isEnabled()) << "the test display has one monitor";
    // Set directly, because the button for all monitors is disabled here. The value differs from
    // the 0 given to the constructor, so a reset that touched the monitor would show.
    dialog.m_nMonitor = 1;
    dialog.resetButton()->click();
    EXPECT_EQ(dialog.m_nMonitor, 1);
    // None of the colours given to the constructor equals its reset value, so each of these checks
    // needs the reset to have worked.
    EXPECT_EQ(dialog.m_crCanvas, 0xFFFFFFu);
    EXPECT_EQ(dialog.m_crHandle, 0x00FF00u);
    EXPECT_EQ(dialog.m_crGradient1, 0xC9978Du);
    EXPECT_EQ(dialog.m_crGradient2, 0xE0E0E0u);
    EXPECT_EQ(dialog.gradient1Button()->color(), 0xC9978Du);

    g_ViewSettings.monitor = 0;
    ScriptedSettingsDialogs dialogs([](QDialog& d) {
        auto& settings = dynamic_cast<XDialogImageWindowSettings&>(d);
        settings.resetButton()->click();
        return true;
    });
    // Starts from a colour other than the reset one, so the new value must have come through the
    // dialog.
    g_ViewSettings.gradient1 = 0x111111;
    EditImageWindowSettings(nullptr);
    EXPECT_EQ(g_ViewSettings.gradient1, 0xC9978Du);
    EXPECT_EQ(store().readInt(QStringLiteral("ViewOption"), QStringLiteral("Gradient1"), 0), 0xC9978D);
}

// Saving the document as PDF asks first: Cancel writes no file and leaves
// group PDF alone; OK writes both.
TEST_F(SettingsCommandsTest, PdfSaveOfTheDocumentWaitsForThePdfOptions)
{
    QTemporaryDir folder;
    const QString picturePath = folder.filePath(QStringLiteral("picture.png"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(picturePath));
    const QString pdfPath = folder.filePath(QStringLiteral("picture.pdf"));

    // The picture is passed as a program argument, so the application opens it at start-up and it
    // is the active document below.
    XQuorvaneApp app({QStringLiteral("quorvane"), picturePath});
    ASSERT_TRUE(app.InitInstance());
    for (const uint id : {ID_SETTINGS_RUN, ID_SETTINGS_IMAGE_WINDOW, ID_SETTINGS_CAPTURE, ID_SETTINGS_SESSION_CAPTURE,
                          ID_SETTINGS_CLOCK, ID_SETTINGS_SNAPSHOT_BUTTONS, ID_SETTINGS_HOTKEYS, ID_MASTER_RESET})
        EXPECT_TRUE(app.GetMainFrame()->commands().contains(id)) << id;
    EXPECT_TRUE(app.GetMainFrame()->commands().query(ID_SETTINGS_CAPTURE).enabled());
    EXPECT_TRUE(app.GetMainFrame()->commands().query(ID_SETTINGS_SESSION_CAPTURE).enabled());

    bool ok = false;
    ScriptedSettingsDialogs dialogs([&](QDialog& dialog) {
        auto& pdf = dynamic_cast<XDialogPDF&>(dialog);
        // 40 pixels at 96 dots per inch, with 72 points to the inch, are 40 * 72 / 96 = 30 points.
        EXPECT_FLOAT_EQ(pdf.imageWidthPoints(), 40.0f * 72.0f / 96.0f);
        pdf.paperList()->setCurrentIndex(0);
        return ok;
    });
    // ok is still false, so the options dialog is cancelled and the save as a whole reports
    // failure.
    EXPECT_FALSE(app.GetActiveDocument()->OnSaveDocument(pdfPath));
    EXPECT_FALSE(QFile::exists(pdfPath));
    EXPECT_FALSE(platform::userSettings().hasGroup(QStringLiteral("PDF")));

    ok = true;
    EXPECT_TRUE(app.GetActiveDocument()->OnSaveDocument(pdfPath));
    EXPECT_TRUE(QFile::exists(pdfPath));
    // The fallback 2 differs from the chosen index 0, so reading 0 proves that the value was
    // written.
    EXPECT_EQ(platform::userSettings().readInt(QStringLiteral("PDF"), QStringLiteral("Paper"), 2), 0);
    // One dialog for each of the two saves, the cancelled one included.
    EXPECT_EQ(dialogs.runs(), 2);
    app.ExitInstance();
}

}  // namespace
