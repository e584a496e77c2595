/*
 * Drives the whole session sheet through its widgets and its OK and Cancel buttons, then looks at
 * the messages, the records and an in-memory store. A test prepares the records in SessionSheet,
 * calls open, works on the pages by index and presses a button. OK checks the page in front, so
 * tests of a refusal make that page the current one before opening. The hotkeys are the exception
 * to this path, as they go to their global record without waiting for OK.
 */
#include "capture/options/CaptureSheetRunners.h"
#include "capture/options/XPropertyPageNotify.h"
#include "capture/options/XPropertyPageSessionCapture.h"
#include "capture/options/XPropertyPageSessionSaveto.h"
#include "capture/options/XPropertyPageSessionTimer.h"
#include "capture/options/XPropertySheetSessionCapture.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "settings/CaptureSettings.h"
#include "settings/HotkeySettings.h"
#include "settings/KeyCellTable.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Looks the cell up by its label, so the tests do not depend on the order of the table. The first
// match wins, and an unknown label gives -1.
int CellOf(const char* label)
{
    const auto cells = KeyCellTable();
    for (size_t i = 0; i < cells.size(); ++i)
        if (std::string(cells[i].label) == label)
            return int(i);
    return -1;
}

// What the message recorder was shown: a table text by its id, a text of
// the page's own as it stands, "" for none.
std::string Shown(const platform::MessageRecorder& messages)
{
    // constFirst needs a list that is not empty. Only the first request is reported, so a second
    // one would go unnoticed here.
    if (messages.requests().isEmpty())
        return "";
    const platform::MessageRequest& r = messages.requests().constFirst();
    // A request with id 61714 reads "61714 Please enter...", while one with id 0 gives its text
    // alone.
    return r.id ? std::to_string(r.id) + " " + r.text.toStdString() : r.text.toStdString();
}

// The order of the members matters. The hotkeys are copied first, before a test can change them,
// and the sheet comes last, so it is destroyed before the records, store and runners it was built
// with.
struct SessionSheet {
    SessionSheet()
    {
        // The refusal tests compare with this path to show that the record was left alone.
        session.saveTo = QStringLiteral("/home/u/shots/run.jpg");
        runners.editHotkeys = [this](QWidget*, int slot) {
            ++hotkeyEdits;
            // The values follow the slot's field order, key cell, esc, shift, ctrl and alt, so
            // this is Ctrl + Alt + F5.
            g_HotkeySettings.hotkeys[size_t(slot)] = HotkeySlot{CellOf("F5"), 0, 0, 1, 1};
        };
        runners.askSaveName = [this](QWidget*, QString& path, const QString& current) {
            askedWith = current;
            // With chosenPath empty this clears path and reports a cancelled dialog, so the page
            // must not take over the path in that case.
            path = chosenPath;
            return !chosenPath.isEmpty();
        };
    }
    // Runs before the members are destroyed, so the saved copy is still there, and also when an
    // assertion ends the test early.
    ~SessionSheet() { g_HotkeySettings = savedHotkeys; }

    XPropertySheetSessionCapture& open()
    {
        // A second call replaces the sheet, which ends the pages of the first one; references
        // obtained from page() before that must not be used again.
        sheet = std::make_unique<XPropertySheetSessionCapture>(session, notification, *store, runners);
        return *sheet;
    }
    template <class P>
    P& page(int index)
    {
        // The cast is unchecked, so P must match the index: 0 is the capture page, 1 the timer, 2
        // the save path and 3 the notification page. open must have been called before.
        return static_cast<P&>(*sheet->GetPage(index));
    }
    void press(QDialogButtonBox::StandardButton button) { sheet->buttons()->button(button)->click(); }

    HotkeySettings savedHotkeys = g_HotkeySettings;
    SessionCaptureSettings session;
    CaptureSettings notification;
    std::unique_ptr<platform::SettingsStore> store = platform::SettingsStore::inMemory();
    CaptureSheetRunners runners;
    int hotkeyEdits = 0;
    QString askedWith;
    QString chosenPath;
    std::unique_ptr<XPropertySheetSessionCapture> sheet;
};

// The interval and the limit must each allow a shot, and every number must
// lie in its range: a negative minute with positive seconds would make the
// interval negative.
TEST(SessionSheet, TheTimerRefusesIntervalsAndLimitsThatCannotRun)
{
    // Text that is no number counts as zero for the minimum interval, which is looked at first:
    // "abc" with no seconds is too short, while "x5" with 5 seconds passes that and is then
    // refused as no integer. A second of -1 meets the range message instead. The limit that is not
    // chosen does not count, so 0 shots pass with a time limit of 1 second.
    const struct {
        const char *minute, *second;
        int limitType;
        const char *shots, *limitMinute, *limitSecond;
        std::string refusal;
    } cases[] = {
        {"0", "0", 0, "10", "0", "0", "The minimum interval is 1 second."},
        {"abc", "", 0, "10", "0", "0", "The minimum interval is 1 second."},
        {"0", "1", 0, "10", "0", "0", ""},
        {"0", "1", 0, "0", "0", "0", "The limit on the total captures must be greater than 0."},
        {"0", "1", 1, "0", "0", "0", "The limit on the total time must be greater than 1 second."},
        {"0", "1", 1, "0", "0", "1", ""},
        {"0", "-1", 0, "10", "0", "0", "61714 Please enter an integer between 0 and 59."},
        {"0", "60", 0, "10", "0", "0", "61714 Please enter an integer between 0 and 59."},
        {"-1", "30", 0, "10", "0", "0", "61714 Please enter an integer between 0 and 1000."},
        {"1001", "0", 0, "10", "0", "0", "61714 Please enter an integer between 0 and 1000."},
        {"1000", "59", 0, "10000", "0", "0", ""},
        {"0", "5", 0, "10001", "0", "0", "61714 Please enter an integer between 1 and 10000."},
        {"0", "5", 0, "-3", "0", "0", "61714 Please enter an integer between 1 and 10000."},
        {"0", "5", 1, "10", "-1", "30", "61714 Please enter an integer between 0 and 1000."},
        {"0", "5", 1, "10", "1", "60", "61714 Please enter an integer between 0 and 59."},
        {"0", "5", 1, "10", "1000", "59", ""},
        {"x5", "5", 0, "10", "0", "0", "61712 Please enter an integer."},
    };
    for (const auto& c : cases) {
        SessionSheet s;
        // Opens the sheet on the timer page, because OK would otherwise check a different page.
        s.session.currentPage = 1;
        s.open();
        auto& timer = s.page<XPropertyPageSessionTimer>(1);
        timer.minuteEdit()->setText(QString::fromUtf8(c.minute));
        timer.secondEdit()->setText(QString::fromUtf8(c.second));
        timer.limitTypeGroup()->button(c.limitType)->click();
        // setText also works on a disabled edit, so both limits can be filled whatever type was
        // chosen.
        timer.limitShotEdit()->setText(QString::fromUtf8(c.shots));
        timer.limitMinuteEdit()->setText(QString::fromUtf8(c.limitMinute));
        timer.limitSecondEdit()->setText(QString::fromUtf8(c.limitSecond));
        platform::MessageRecorder messages;
        s.press(QDialogButtonBox::Ok);
        EXPECT_EQ(Shown(messages), c.refusal) << c.minute << ":" << c.second << " " << c.limitType;
        EXPECT_EQ(s.sheet->result(), c.refusal.empty() ? QDialog::Accepted : QDialog::Rejected);
        // A refusal must leave the timer page in front, where the user can correct the number.
        EXPECT_EQ(s.sheet->GetActiveIndex(), 1);
    }
}

TEST(SessionSheet, TheLimitTypeSwitchesItsEdits)
{
    SessionSheet s;
    s.open();
    auto& timer = s.page<XPropertyPageSessionTimer>(1);
    // Going to 1, back to 0 and to 1 again shows that the edits are switched in both directions.
    for (const int type : {1, 0, 1}) {
        timer.limitTypeGroup()->button(type)->click();
        EXPECT_EQ(timer.limitShotEdit()->isEnabled(), type == 0);
        EXPECT_EQ(timer.limitMinuteEdit()->isEnabled(), type == 1);
        EXPECT_EQ(timer.limitSecondEdit()->isEnabled(), type == 1);
    }
}

// A format change puts its extension on the file name, never into a folder
// name; the path must then carry the chosen format's extension.
TEST(SessionSheet, TheSaveToPathFollowsTheFormat)
{
    constexpr int kJpg = 2;
    constexpr int kPng = 3;
    // In the last row the format stays jpg. Setting a combo box to the index it already has
    // signals no change, so the extension keeps its capitals.
    const struct {
        const char* path;
        int format;
        const char* shown;
        std::string refusal;
    } cases[] = {
        {"/home/u/shots/run.jpg", kPng, "/home/u/shots/run.png", ""},
        {"/home/u/shots/run", kPng, "/home/u/shots/run.png", ""},
        {"/home/u/shots.d/run", kPng, "/home/u/shots.d/run.png", ""},
        {"/home/u/shots/run.JPG", kJpg, "/home/u/shots/run.JPG", ""},
    };
    for (const auto& c : cases) {
        SessionSheet s;
        s.session.format = kJpg;
        s.session.currentPage = 2;
        s.open();
        auto& saveTo = s.page<XPropertyPageSessionSaveto>(2);
        // The path goes in before the format is changed, since the change rewrites what stands in
        // the edit. The other way round run.jpg would stay as typed and not match png.
        saveTo.pathEdit()->setText(QString::fromUtf8(c.path));
        saveTo.formatCombo()->setCurrentIndex(c.format);
        EXPECT_EQ(saveTo.pathEdit()->text().toStdString(), c.shown);
        platform::MessageRecorder messages;
        s.press(QDialogButtonBox::Ok);
        EXPECT_EQ(Shown(messages), c.refusal) << c.path;
        // The record gets the path as the edit shows it and not as it was typed: run is stored as
        // run.png.
        EXPECT_EQ(s.session.saveTo.toStdString(), c.shown);
        EXPECT_EQ(s.session.format, c.format);
    }

    // The format is not touched in these rows, so nothing corrects the typed path before OK checks
    // it against jpg. The dot in shots.jpg belongs to a folder and gives the file no extension.
    const struct {
        const char* path;
        std::string refusal;
    } refused[] = {
        {"/home/u/shots/run.png", "The selected format doesn't match the file extension."},
        {"", "3192 A valid directory path and filename are required."},
        {"/home/u/shots.jpg/run", "3192 A valid directory path and filename are required."},
    };
    for (const auto& c : refused) {
        SessionSheet s;
        s.session.format = kJpg;
        s.session.currentPage = 2;
        s.open();
        s.page<XPropertyPageSessionSaveto>(2).pathEdit()->setText(QString::fromUtf8(c.path));
        platform::MessageRecorder messages;
        s.press(QDialogButtonBox::Ok);
        EXPECT_EQ(Shown(messages), c.refusal) << c.path;
        EXPECT_EQ(s.sheet->result(), QDialog::Rejected);
        // The refusal comes before the write back, so the record still has the path it was opened
        // with.
        EXPECT_EQ(s.session.saveTo.toStdString(), "/home/u/shots/run.jpg");
    }
}

TEST(SessionSheet, BrowseStartsAtThePathAndKeepsItWhenCancelled)
{
    SessionSheet s;
    s.open();
    auto& saveTo = s.page<XPropertyPageSessionSaveto>(2);
    // chosenPath is still empty, so this first click is a cancelled dialog, and the edit must keep
    // its path although the runner cleared the one it was given.
    saveTo.browseButton()->click();
    EXPECT_EQ(s.askedWith, QStringLiteral("/home/u/shots/run.jpg"));
    EXPECT_EQ(saveTo.pathEdit()->text(), QStringLiteral("/home/u/shots/run.jpg"));
    s.chosenPath = QStringLiteral("/tmp/day.jpg");
    saveTo.browseButton()->click();
    EXPECT_EQ(saveTo.pathEdit()->text(), s.chosenPath);
    EXPECT_EQ(saveTo.formatCombo()->currentIndex(), s.session.format);
}

// OK stores every value of the four pages, the two derived times and the
// page in front, and writes the session group at once; the notification
// values go to the capture record only.
TEST(SessionSheet, OkStoresAndWritesEveryValueAndReopensOnItsPage)
{
    SessionSheet s;
    // Both start at 1, so the 2 and 4 expected later can only come from the clicks on the page.
    s.notification.soundEffect = 1;
    s.notification.visualEffect = 1;
    s.open();
    auto& capture = s.page<XPropertyPageSessionCapture>(0);
    capture.captureGroup()->button(0)->click();
    capture.notifyBox()->setChecked(false);
    capture.reportBox()->setChecked(false);
    s.sheet->ChangePage(1);
    auto& timer = s.page<XPropertyPageSessionTimer>(1);
    timer.minuteEdit()->setText(QStringLiteral("2"));
    timer.secondEdit()->setText(QStringLiteral("7"));
    timer.limitTypeGroup()->button(1)->click();
    timer.limitMinuteEdit()->setText(QStringLiteral("3"));
    timer.limitSecondEdit()->setText(QStringLiteral("4"));
    // OK will check only the page in front, so the timer's numbers are checked as the page is
    // left. They have to be complete by now, or the sheet would stay here.
    ASSERT_TRUE(s.sheet->ChangePage(3));
    auto& notify = s.page<XPropertyPageNotify>(3);
    notify.soundGroup()->button(2)->click();
    notify.effectGroup()->button(4)->click();
    // The save page is visited last although its index is lower, so the stored page must be the
    // one in front and not the highest one seen.
    ASSERT_TRUE(s.sheet->ChangePage(2));
    auto& saveTo = s.page<XPropertyPageSessionSaveto>(2);
    // Index 4 turns run.jpg into run.tif, which keeps path and format in agreement for the check
    // on OK.
    saveTo.formatCombo()->setCurrentIndex(4);
    platform::MessageRecorder messages;
    s.press(QDialogButtonBox::Ok);
    ASSERT_EQ(s.sheet->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.requests().isEmpty());

    const SessionCaptureSettings& r = s.session;
    EXPECT_EQ(r.currentPage, 2);
    EXPECT_EQ(r.capture, 0);
    EXPECT_EQ(r.notify, 0);
    EXPECT_EQ(r.report, 0);
    EXPECT_EQ(r.minute, 2);
    EXPECT_EQ(r.second, 7);
    EXPECT_EQ(r.limitType, 1);
    // The shots edit was never touched, so its starting number is kept although the limit is now a
    // time.
    EXPECT_EQ(r.limitShot, 10);
    EXPECT_EQ(r.limitMinute, 3);
    EXPECT_EQ(r.limitSecond, 4);
    EXPECT_EQ(r.format, 4);
    EXPECT_EQ(r.saveTo, QStringLiteral("/home/u/shots/run.tif"));
    // Two minutes and 7 seconds make 2 * 60 + 7 = 127, and the limit of 3 minutes and 4 seconds
    // makes 3 * 60 + 4 = 184.
    EXPECT_EQ(r.intervalSeconds, 127);
    EXPECT_EQ(r.limitSeconds, 184);
    EXPECT_EQ(s.notification.soundEffect, 2);
    EXPECT_EQ(s.notification.visualEffect, 4);

    // A fresh record loaded from the same store can show the changed values only if OK really
    // wrote them, which the record in memory would not prove.
    SessionCaptureSettings written;
    written.load(*s.store, QStringLiteral("/docs"));
    EXPECT_EQ(written.currentPage, 2);
    EXPECT_EQ(written.capture, 0);
    EXPECT_EQ(written.notify, 0);
    EXPECT_EQ(written.report, 0);
    EXPECT_EQ(written.minute, 2);
    EXPECT_EQ(written.second, 7);
    EXPECT_EQ(written.limitType, 1);
    EXPECT_EQ(written.limitShot, 10);
    EXPECT_EQ(written.limitMinute, 3);
    EXPECT_EQ(written.limitSecond, 4);
    EXPECT_EQ(written.format, 4);
    EXPECT_EQ(written.saveTo, r.saveTo);

    // The new sheet is built on the same record and takes its page from currentPage. The page
    // references above end with the old sheet.
    EXPECT_EQ(s.open().GetActiveIndex(), 2);
}

// The hotkey editor stores its hotkeys itself: the page shows the new one at
// once, and Cancel of the sheet keeps it while dropping the page values.
TEST(SessionSheet, CancelAfterChangingTheHotkeyKeepsTheHotkeyOnly)
{
    SessionSheet s;
    // Set after SessionSheet has copied the hotkeys, so the destructor removes this one as well.
    // The values stand for Shift + S.
    g_HotkeySettings.hotkeys[kHotkeySession] = HotkeySlot{CellOf("S"), 0, 1, 0, 0};
    s.open();
    auto& capture = s.page<XPropertyPageSessionCapture>(0);
    EXPECT_EQ(capture.hotkeyLabel()->text(), QStringLiteral("Start/End Hotkey: Shift + S"));
    // The runner has stored the new hotkey by the time the click returns, and the page must then
    // build its label from the global record again.
    capture.changeHotkeyButton()->click();
    EXPECT_EQ(s.hotkeyEdits, 1);
    EXPECT_EQ(capture.hotkeyLabel()->text(), QStringLiteral("Start/End Hotkey: Ctrl + Alt + F5"));
    capture.reportBox()->setChecked(false);
    s.press(QDialogButtonBox::Cancel);
    EXPECT_EQ(g_HotkeySettings.hotkeys[kHotkeySession].keyCell, CellOf("F5"));
    // The box was unchecked before Cancel, so a value still equal to that of a fresh record means
    // the page was not written back.
    EXPECT_EQ(s.session.report, SessionCaptureSettings().report);
    // No group at all may exist, so Cancel has put neither the session values nor the hotkey into
    // the store.
    EXPECT_TRUE(s.store->groups().isEmpty());
}

}  // namespace
