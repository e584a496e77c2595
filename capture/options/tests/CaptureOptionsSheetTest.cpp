/*
 * Tests the capture settings sheet through the controls a user touches: the page it opens on, what
 * OK stores and Cancel leaves alone, and which inputs are refused. The sheet tests fill the global
 * records, build a sheet, click or type, and then read the records, the saved pages or the
 * collected messages. Pages copy the record when they are built, so a value has to be in place
 * before the sheet that should show it. The text of a hotkey is tested without a sheet.
 */
#include "capture/CompositionQueries.h"
#include "capture/SnapshotButtonImages.h"
#include "capture/SnapshotButtonTable.h"
#include "capture/options/SnapshotHotkeyPanel.h"
#include "capture/options/XPropertyPageCapture.h"
#include "capture/options/XPropertyPageObject.h"
#include "capture/options/XPropertyPageRegion.h"
#include "capture/options/XPropertyPageScreen.h"
#include "capture/options/XPropertyPageWindow.h"
#include "capture/options/XPropertySheetCaptureOptions.h"
#include "capture/options/tests/CaptureSheetFixture.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsTestSupport.h"
#include "settings/ApplicationGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The values follow the order of AddCapturePages, because they serve both as page indexes and as
// stored currentPage values.
enum Page { kCapturePage, kScreenPage, kWindowPage, kObjectPage, kRegionPage };

class CaptureOptionsSheetTest : public CaptureSheetFixture {
protected:
    // Comparing two of these maps shows every stored difference, including fields a test did not
    // mean to change.
    std::map<std::string, std::string> savedPages() const
    {
        auto store = platform::SettingsStore::inMemory();
        SaveCapturePages(*store);
        return settings_test::dump(*store);
    }
    static void clickOk(XPropertySheet& sheet) { sheet.buttons()->button(QDialogButtonBox::Ok)->click(); }
    static void clickCancel(XPropertySheet& sheet) { sheet.buttons()->button(QDialogButtonBox::Cancel)->click(); }
    template <class P>
    static P& page(XPropertySheet& sheet, int index)
    {
        // P has to be the type of the page at that index, because the cast gives null for another
        // type and the result is dereferenced.
        return *dynamic_cast<P*>(sheet.GetPage(index));
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        // Number and text are joined so that one comparison covers both, as in "61714 Please enter
        // an integer between 0 and 600."
        for (const platform::MessageRequest& r : m_messages.requests())
            texts.append(QString::number(r.id) + u' ' + r.text);
        return texts;
    }
};

TEST_F(CaptureOptionsSheetTest, OpensOnTheStoredPage)
{
    // Built only to learn how many pages there are.
    XPropertySheetCaptureOptions probe(g_CaptureSettings, m_runners);
    for (int index = 0; index < probe.GetPageCount(); ++index) {
        g_CaptureSettings.currentPage = index;
        XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
        EXPECT_EQ(sheet.GetActiveIndex(), index);
        // The list and the stack are moved by separate calls, so each is checked.
        EXPECT_EQ(sheet.navigation()->currentRow(), index);
    }
    // One past the last index, 10 for ten pages, which SetActivePage turns into 0.
    g_CaptureSettings.currentPage = probe.GetPageCount();
    XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
}

// Pages never shown write back what they were built with, so only the
// stored page changes.
TEST_F(CaptureOptionsSheetTest, OkStoresThePageInFrontAndWritesEveryPageBack)
{
    fillRecord(g_CaptureSettings);
    g_CaptureSettings.currentPage = kObjectPage;
    // Taken before the sheet exists; apart from the entries set below, OK has to leave the stored
    // values as they are.
    auto expected = savedPages();
    XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
    // Going to Region and back runs the check of both pages, and neither check may alter what is
    // stored later.
    sheet.navigation()->setCurrentRow(kRegionPage);
    sheet.navigation()->setCurrentRow(kObjectPage);
    button(sheet, QStringLiteral("Capture &Overlapping Content"))->click();
    clickOk(sheet);
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    // Object has index 3 and is in front again at OK, although Region was in front for a while.
    expected["SendtoPage/CurrentPage"] = "3";
    expected["WindowPage/OverlayWindow"] = "0";
    EXPECT_EQ(savedPages(), expected);
}

TEST_F(CaptureOptionsSheetTest, CancelKeepsTheRecordButNotWhatTheirOwnDialogsChanged)
{
    fillRecord(g_CaptureSettings);
    g_CaptureSettings.currentPage = kObjectPage;
    const auto expected = savedPages();
    // The file name and the hotkeys live outside the capture record and are changed by their own
    // dialogs, so Cancel has no copy to drop for them.
    g_FileNameSettings.fileNameAutoSave = QStringLiteral("/home/u/auto.png");
    m_chosenName = QStringLiteral("/home/u/next.png");
    XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
    sheet.navigation()->setCurrentRow(kCapturePage);
    button(sheet, QStringLiteral("&Clipboard"))->click();
    button(sheet, QStringLiteral("S&et File..."))->click();
    // Leaving the Capture page runs its check, yet a check that passes must still not touch the
    // record.
    sheet.navigation()->setCurrentRow(kWindowPage);
    button(sheet, QStringLiteral("Window &Frame"))->click();
    // Looked up within the Window page, because other mode pages have a button with the same
    // caption.
    button(*sheet.GetPage(kWindowPage), QStringLiteral("Change &Hotkey..."))->click();
    clickCancel(sheet);
    EXPECT_EQ(savedPages(), expected);
    EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, QStringLiteral("/home/u/next.png"));
    EXPECT_EQ(m_hotkeySlots, QList<int>{kHotkeyWindow});
    EXPECT_EQ(g_HotkeySettings.hotkeys[kHotkeyWindow].keyCell, m_newHotkey.keyCell);
}

TEST_F(CaptureOptionsSheetTest, ASpecifiedResolutionMustLieBetweenOneAndFifteenThousand)
{
    const struct {
        const char* typed;
        int32_t stored;  // 0: refused
    } cases[] = {{"0", 0}, {"abc", 0}, {"-5", 0}, {"15001", 0}, {"", 0}, {"1", 1}, {"15000", 15000}};
    for (const auto& c : cases) {
        // With 1 the typed resolution counts; the next test uses 0, where the list counts.
        g_CaptureSettings.resType = 1;
        // 96 is none of the accepted inputs, so finding it afterwards means that nothing was
        // stored.
        g_CaptureSettings.captureRes = 96;
        // OK checks only the page in front, so the Capture page has to be the open one for its
        // input to be refused.
        g_CaptureSettings.currentPage = kCapturePage;
        m_messages.clear();
        XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
        auto& capture = page<XPropertyPageCapture>(sheet, kCapturePage);
        capture.resolutionEdit()->setText(QString::fromUtf8(c.typed));
        clickOk(sheet);
        if (c.stored == 0) {
            EXPECT_EQ(messageTexts(), QStringList{"0 Please enter a resolution between 1 and 15000."}) << c.typed;
            // A refused OK leaves the sheet open, and result() still has its starting value, which
            // equals Rejected.
            EXPECT_EQ(sheet.result(), QDialog::Rejected) << c.typed;
            EXPECT_EQ(g_CaptureSettings.captureRes, 96) << c.typed;
        } else {
            EXPECT_TRUE(m_messages.requests().isEmpty()) << c.typed;
            EXPECT_EQ(g_CaptureSettings.captureRes, c.stored) << c.typed;
        }
    }
}

TEST_F(CaptureOptionsSheetTest, AResolutionTheListLacksOpensAndIsStoredAsTheFirstEntry)
{
    g_CaptureSettings.resType = 0;
    // 200 is not in the list, so the page shows the first entry, 72.
    g_CaptureSettings.captureRes = 200;
    g_CaptureSettings.currentPage = kCapturePage;
    XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
    auto& capture = page<XPropertyPageCapture>(sheet, kCapturePage);
    EXPECT_EQ(capture.resolutionCombo()->currentText(), QStringLiteral("72"));
    EXPECT_TRUE(capture.resolutionCombo()->isEnabled());
    EXPECT_FALSE(capture.resolutionEdit()->isEnabled());
    EXPECT_TRUE(capture.resolutionEdit()->text().isEmpty());
    clickOk(sheet);
    // OK changes the record from 200 to 72 although nothing was touched, since the entry shown is
    // the one stored.
    EXPECT_EQ(g_CaptureSettings.captureRes, 72);
}

TEST_F(CaptureOptionsSheetTest, PrinterAndFileEnableTheirOptions)
{
    g_CaptureSettings.sendPrinter = 0;
    g_CaptureSettings.sendFile = 1;
    XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
    auto& capture = page<XPropertyPageCapture>(sheet, kCapturePage);
    EXPECT_FALSE(capture.printerOptions()->isEnabled());
    EXPECT_TRUE(capture.fileOptions()->isEnabled());
    // Each click flips a box from its state above: printer goes on, file goes off, and the two
    // groups of options swap.
    button(capture, QStringLiteral("&Printer"))->click();
    button(capture, QStringLiteral("&File"))->click();
    EXPECT_TRUE(capture.printerOptions()->isEnabled());
    EXPECT_FALSE(capture.fileOptions()->isEnabled());
    button(capture, QStringLiteral("&Set Print..."))->click();
    EXPECT_EQ(m_printSettingsRuns, 1);
}

TEST_F(CaptureOptionsSheetTest, AFileOptionWithNoRadioChosenIsStoredAsTheFirst)
{
    // Runs once with the Capture page in front and once with another, because OnOK replaces the -1
    // whichever page is shown.
    for (const int shown : {kCapturePage, kRegionPage}) {
        g_CaptureSettings.fileOpt = -1;
        g_CaptureSettings.currentPage = shown;
        XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
        clickOk(sheet);
        EXPECT_EQ(g_CaptureSettings.fileOpt, 0) << shown;
    }
}

TEST_F(CaptureOptionsSheetTest, SetFileTakesTheNameAtOnceButNeverADocumentName)
{
    // A name without an extension takes that of the current name, so "shot" after a.jpg becomes
    // shot.jpg, and the dot in the folder d.x does not count as one. After a.qvd, "doc" would
    // become a document name and is refused with message 3169, as is a chosen .qvd in either case.
    // An empty choice changes nothing and gives no message.
    const struct {
        const char* current;
        const char* chosen;
        const char* stored;
        QList<uint32_t> messages;
    } cases[] = {
        {"/home/u/a.png", "/home/u/b.bmp", "/home/u/b.bmp", {}},
        {"/home/u/a.jpg", "/home/u/shot", "/home/u/shot.jpg", {}},
        {"/home/u/a.jpg", "/home/u/d.x/shot", "/home/u/d.x/shot.jpg", {}},
        {"/home/u/a.jpg", "/home/u/doc.qvd", "/home/u/a.jpg", {3169}},
        {"/home/u/a.qvd", "/home/u/doc", "/home/u/a.qvd", {3169}},
        {"/home/u/a.jpg", "/home/u/doc.QVD", "/home/u/a.jpg", {3169}},
        {"/home/u/a.jpg", "", "/home/u/a.jpg", {}},
    };
    for (const auto& c : cases) {
        g_FileNameSettings.fileNameAutoSave = QString::fromUtf8(c.current);
        // Turns the file options on, as a click on a disabled button does nothing.
        g_CaptureSettings.sendFile = 1;
        m_chosenName = QString::fromUtf8(c.chosen);
        m_offeredNames.clear();
        m_messages.clear();
        XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
        button(sheet, QStringLiteral("S&et File..."))->click();
        // The dialog is offered the current name exactly once, so a refused choice does not open
        // it again.
        EXPECT_EQ(m_offeredNames, QStringList{c.current});
        // Read without a click on OK, because the name takes effect as soon as it is chosen.
        EXPECT_EQ(g_FileNameSettings.fileNameAutoSave.toStdString(), c.stored) << c.chosen;
        EXPECT_EQ(m_messages.ids(), c.messages) << c.chosen;
    }
}

TEST_F(CaptureOptionsSheetTest, OnOneMonitorOnlyThePrimaryCanBeChosen)
{
    // Asks for all monitors; with a single one the page has to fall back to the primary.
    g_CaptureSettings.monitorChoice = 1;
    XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
    auto& screen = page<XPropertyPageScreen>(sheet, kScreenPage);
    EXPECT_FALSE(screen.allMonitorsButton()->isEnabled());
    EXPECT_TRUE(screen.primaryButton()->isChecked());
}

// A 1280 x 1024 monitor left of the 1920 x 1080 primary.
TEST_F(CaptureOptionsSheetTest, FullScreenFillsThePrimaryMonitorOrEveryMonitor)
{
    // Both monitors together are 1280 + 1920 = 3200 wide. The primary starts at 1280, so choice 0
    // gives 1280 to 3200 and choice 1 gives 0 to 3200; the height of 1080 is that of the taller
    // monitor.
    g_DisplayMetrics.virtualScreen = {0, 0, 3200, 1080};
    g_DisplayMetrics.primaryOrigin = {1280, 0};
    const struct {
        int monitorChoice;
        QStringList area;
    } cases[] = {{0, {"1280", "0", "3200", "1080"}}, {1, {"0", "0", "3200", "1080"}}};
    for (const auto& c : cases) {
        g_CaptureSettings.autoScreen = 0;
        // Unlike either expected area, so the edits can show the right numbers only if the click
        // fills them in.
        g_CaptureSettings.screenArea = {5, 6, 7, 8};
        g_CaptureSettings.monitorChoice = c.monitorChoice;
        g_CaptureSettings.currentPage = kScreenPage;
        XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
        auto& screen = page<XPropertyPageScreen>(sheet, kScreenPage);
        EXPECT_TRUE(screen.allMonitorsButton()->isEnabled());
        EXPECT_TRUE(screen.areaEdits()[0]->isEnabled());
        screen.fullScreenBox()->click();
        QStringList area;
        for (const QLineEdit* edit : screen.areaEdits()) {
            area.append(edit->text());
            // With full screen on, the edits still show the area but no longer take input.
            EXPECT_FALSE(edit->isEnabled());
        }
        EXPECT_EQ(area, c.area);
        clickOk(sheet);
        EXPECT_EQ(g_CaptureSettings.autoScreen, 1);
        // The left edge tells the two choices apart, since the right edge is 3200 for both.
        EXPECT_EQ(g_CaptureSettings.screenArea.left, c.area[0].toInt());
        EXPECT_EQ(g_CaptureSettings.screenArea.right, 3200);
    }
}

TEST_F(CaptureOptionsSheetTest, CountdownsLieBetweenNoneAndTenMinutes)
{
    // 601 reads as a number and fails on the range, while -1 gets the same message as text that is
    // no number at all. 600 and 0 are the ends of the range and pass.
    const struct {
        const char* typed;
        QStringList messages;
    } cases[] = {
        {"601", {"61714 Please enter an integer between 0 and 600."}},
        {"-1", {"61719 Please enter a positive integer."}},
        {"abc", {"61719 Please enter a positive integer."}},
        {"600", {}},
        {"0", {}},
    };
    for (const int shown : {kScreenPage, kWindowPage}) {
        for (const auto& c : cases) {
            // 10 is none of the accepted inputs, so a 10 found at the end means that the refused
            // input was not stored.
            g_CaptureSettings.countdownTimeScr = 10;
            g_CaptureSettings.countdownTimeWnd = 10;
            g_CaptureSettings.currentPage = shown;
            m_messages.clear();
            XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
            QLineEdit* edit = shown == kScreenPage ? page<XPropertyPageScreen>(sheet, shown).countdownEdit()
                                                   : page<XPropertyPageWindow>(sheet, shown).countdownEdit();
            edit->setText(QString::fromUtf8(c.typed));
            // Leaving the page triggers the check, so the message is expected here, before any OK.
            sheet.navigation()->setCurrentRow(kCapturePage);
            EXPECT_EQ(messageTexts(), c.messages) << shown << ' ' << c.typed;
            EXPECT_EQ(sheet.GetActiveIndex(), c.messages.isEmpty() ? kCapturePage : shown) << c.typed;
            // After a refusal the same page is still in front and refuses OK as well. After a
            // valid input the Capture page is in front, and the countdown comes from the copy
            // filled when its page was left.
            clickOk(sheet);
            const int32_t stored =
                shown == kScreenPage ? g_CaptureSettings.countdownTimeScr : g_CaptureSettings.countdownTimeWnd;
            EXPECT_EQ(stored, c.messages.isEmpty() ? QString::fromUtf8(c.typed).toInt() : 10) << c.typed;
        }
    }
}

TEST(HotkeyText, NamesTheHeldKeysInTheirOrderThenTheKey)
{
    // Held keys are named in the order Esc, Ctrl, Shift, Alt, which is not the order of the slot's
    // fields. Cell 101 yields no key name, so that text ends after the plus sign.
    const struct {
        HotkeySlot slot;
        const char* text;
    } cases[] = {
        {{.keyCell = 17, .esc = 0, .shift = 0, .ctrl = 1, .alt = 0}, "Hotkey: Ctrl + 1"},
        {{.keyCell = 59, .esc = 1, .shift = 1, .ctrl = 1, .alt = 1}, "Hotkey: Esc + Ctrl + Shift + Alt + A"},
        {{.keyCell = 59, .esc = 0, .shift = 1, .ctrl = 0, .alt = 0}, "Hotkey: Shift + A"},
        {{.keyCell = 101, .esc = 0, .shift = 0, .ctrl = 0, .alt = 1}, "Hotkey: Alt + "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HotkeyText(c.slot).toStdString(), c.text);
}

TEST_F(CaptureOptionsSheetTest, EachModePageShowsItsHotkeyAndChangesIt)
{
    // Puts the defaults into the global, so that the labels can be compared with those of a fresh
    // HotkeySettings.
    g_HotkeySettings = HotkeySettings();
    const struct {
        int page;
        int slot;
        // For these four pages the button number is one less than the page index, as in Window
        // with page 2 and button 1.
        int button;
    } cases[] = {{kScreenPage, kHotkeyScreen, 0},
                 {kWindowPage, kHotkeyWindow, 1},
                 {kObjectPage, kHotkeyObject, 2},
                 {kRegionPage, kHotkeyRegion, 3}};
    XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
    // One label is compared with fixed text, since the loop takes its expected text from
    // HotkeyText itself.
    EXPECT_EQ(page<XPropertyPageScreen>(sheet, kScreenPage).hotkeyPanel()->hotkeyLabel()->text(),
              QStringLiteral("Hotkey: Ctrl + 1"));
    for (const auto& c : cases) {
        SnapshotHotkeyPanel* panel = sheet.GetPage(c.page)->findChild<SnapshotHotkeyPanel*>();
        ASSERT_NE(panel, nullptr);
        const SnapshotImageStyle style{IsCompositionEnabled(), g_DisplayMetrics.captionButtonWidth,
                                       g_szModuleFolder + QStringLiteral("/controlsbmp")};
        EXPECT_EQ(panel->preview(), DrawSnapshotButtonSkin(SnapshotGlyph(c.button), -1, kStateNormal, style)) << c.page;
        // Two empty images would compare equal, so the size shows that a picture was really drawn.
        EXPECT_EQ(panel->preview().size(), QSize(24, 18));
        EXPECT_EQ(panel->hotkeyLabel()->text(), HotkeyText(HotkeySettings().hotkeys[size_t(c.slot)]));
        // Drops the request of the previous case, so exactly one slot is expected after the click.
        m_hotkeySlots.clear();
        panel->changeButton()->click();
        EXPECT_EQ(m_hotkeySlots, QList<int>{c.slot});
        EXPECT_EQ(panel->hotkeyLabel()->text(), QStringLiteral("Hotkey: Shift + Alt + A"));
    }
}

}  // namespace
