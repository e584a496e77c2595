/*
 * Exercises the hotkey editor through mouse clicks on its key cells and slot buttons, then
 * compares its values, cell states and recorded messages. A click on a key or modifier edits the
 * slot selected at that moment, and values() shows the edit at once, without OK. The conflict
 * checks between slots run only when OK is pressed, while F1 is refused at the click. Every test
 * gets a new dialog from the fixture, starting from default settings.
 */
#include "platform/core/MessageRecorder.h"
#include "platform/core/StringTable.h"
#include "settings/HotkeySettings.h"
#include "shell/KeyCellWidget.h"
#include "shell/XDialogHotkey.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using State = XDialogHotkey::CellState;

// These are indices for cell(), not key codes. The cell after kDigit1 is the Window slot's default
// key, as kDigit1 is the Screen slot's.
constexpr int kF1 = 1;
constexpr int kDigit1 = 17;
constexpr int kLeftShift = 74;
constexpr int kRightShift = 85;
constexpr int kKeypad5 = 72;
constexpr int kLeftAlt = 92;
constexpr int kLeftCtrl = 91;

// The editor as a user sees it: shown, with clicks on its cells.
class XDialogHotkeyTest : public ::testing::Test {
protected:
    // The dialog must be on screen before a test runs, since the tests compare the laid-out
    // positions of cells and send clicks to them.
    void SetUp() override
    {
        m_dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
    }

public:
    // The table of cases below drives the editor through these.
    void click(int cell) { QTest::mouseClick(m_dialog.cell(cell), Qt::LeftButton); }
    // A disabled button ignores the click, so the previous slot stays selected.
    void select(int slot) { QTest::mouseClick(m_dialog.slotButton(slot), Qt::LeftButton); }
    // OK as the user presses it; true when the dialog closed.
    bool pressOk()
    {
        // A refusal leaves the dialog's result as it was, so a caller that presses OK repeatedly
        // must first set it back to Rejected.
        m_dialog.accept();
        return m_dialog.result() == QDialog::Accepted;
    }

protected:
    // Declared before the dialog so that it is constructed first and destroyed last, and is there
    // for any message during the dialog's life.
    platform::MessageRecorder m_messages;
    XDialogHotkey m_dialog{HotkeySettings()};
};

TEST_F(XDialogHotkeyTest, CellsSitOnTheKeyboardInTheArialStandIn)
{
    EXPECT_EQ(QFontInfo(m_dialog.cellFont()).family(), QStringLiteral("Liberation Sans"));
    // Rows keep their order and keys their widths: the space bar is the widest,
    // the keypad + twice as high as a digit.
    EXPECT_LT(m_dialog.cell(0)->y(), m_dialog.cell(kDigit1)->y());
    EXPECT_LT(m_dialog.cell(kDigit1)->x(), m_dialog.cell(kDigit1 + 1)->x());
    EXPECT_GT(m_dialog.cell(93)->width(), 6 * m_dialog.cell(kDigit1)->width());
    EXPECT_GT(m_dialog.cell(57)->height(), m_dialog.cell(kDigit1)->height() * 3 / 2);
    EXPECT_LE(m_dialog.cell(100)->geometry().right(), m_dialog.cell(100)->parentWidget()->width());
}

TEST_F(XDialogHotkeyTest, F1IsRefusedAndBothShiftCellsFlipOneFlag)
{
    // A refused key must leave three traces: the message, an unchanged key in the slot, and a cell
    // that does not light up as chosen.
    const int before = m_dialog.values().hotkeys[kHotkeyScreen].keyCell;
    click(kF1);
    EXPECT_EQ(m_messages.ids(), QList<uint32_t>{3423});
    EXPECT_EQ(m_dialog.values().hotkeys[kHotkeyScreen].keyCell, before);
    EXPECT_EQ(m_dialog.cellState(kF1), State::Plain);

    click(kLeftShift);
    EXPECT_EQ(m_dialog.values().hotkeys[kHotkeyScreen].shift, 1);
    EXPECT_EQ(m_dialog.cellState(kLeftShift), State::ModifierHeld);
    EXPECT_EQ(m_dialog.cellState(kRightShift), State::ModifierHeld);
    click(kRightShift);
    EXPECT_EQ(m_dialog.values().hotkeys[kHotkeyScreen].shift, 0);
    EXPECT_EQ(m_dialog.cellState(kLeftShift), State::ModifierFree);
}

// The checks of OK, each from the defaults (every slot on its own key, Ctrl only).
TEST_F(XDialogHotkeyTest, OkRefusesWhatTheHooksCannotTellApart)
{
    // The edits are lambdas outside the fixture's own members, so they can reach only its public
    // click and select.
    const struct Case {
        const char* what;
        std::function<void(XDialogHotkeyTest&)> edit;
        bool accepted;
        QString message;
    } cases[] = {
        {"Screen and Window on one key",
         [](XDialogHotkeyTest& t) {
             // Window becomes Ctrl+Alt+1 while Screen stays Ctrl+1. Different modifiers do not
             // help: sharing the key is enough for a refusal.
             t.select(kHotkeyWindow);
             t.click(kDigit1);
             t.click(kLeftAlt);
         },
         false, platform::LoadString(3426) + platform::LoadString(3427)},
        {"Object and Document on one key",
         [](XDialogHotkeyTest& t) {
             // Both slots end on cell 40 with Ctrl alone, yet this pair may share a key, so OK
             // accepts without a message.
             t.select(kHotkeyObject);
             t.click(40);
             t.select(kHotkeyDocument);
             t.click(40);
         },
         true,
         {}},
        {"a Shift slot elsewhere while Screen is on keypad 5",
         [](XDialogHotkeyTest& t) {
             // This first click edits Screen, which the loop below selects before each case. The
             // keys then differ; Shift on the other slot is what causes the refusal.
             t.click(kKeypad5);
             t.select(kHotkeySession);
             t.click(kLeftShift);
         },
         false, platform::LoadString(3424)},
        {"the menu slot with Alt",
         [](XDialogHotkeyTest& t) {
             t.select(kHotkeyMenu);
             t.click(kLeftAlt);
         },
         false, platform::LoadString(3425)},
        {"Freehand and Pointer on one key",
         [](XDialogHotkeyTest& t) {
             // The same steps as for Object and Document, but this pair is refused, and the second
             // half of the message differs from the Screen and Window one.
             t.select(kHotkeyFreehand);
             t.click(40);
             t.select(kHotkeyPointer);
             t.click(40);
         },
         false, platform::LoadString(3426) + platform::LoadString(3445)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset makes each case independent of the edits before it. The result needs its own
        // reset, because the accepted case leaves it at Accepted and a later refusal would then
        // look like success. Messages are cleared last, so only those from the edit and OK are
        // counted.
        m_dialog.resetButton()->click();
        m_dialog.setResult(QDialog::Rejected);
        select(kHotkeyScreen);
        m_messages.clear();
        c.edit(*this);
        EXPECT_EQ(pressOk(), c.accepted);
        EXPECT_EQ(m_messages.requests().size(), c.accepted ? 0 : 1);
        // The expectation above does not stop the test, so the list may still be empty here.
        if (!c.accepted && !m_messages.requests().isEmpty()) {
            EXPECT_EQ(m_messages.requests().first().text, c.message);
        }
    }
}

TEST_F(XDialogHotkeyTest, SleepThenResetLeavesEverythingUsable)
{
    m_dialog.sleepBox()->click();
    EXPECT_EQ(m_dialog.values().hotkeySleep, 1);
    EXPECT_FALSE(m_dialog.cell(kDigit1)->isEnabled());
    EXPECT_FALSE(m_dialog.slotButton(kHotkeyRegion)->isEnabled());

    select(kHotkeyWindow);  // disabled: stays on Screen
    EXPECT_EQ(m_dialog.values().captureType, int(kHotkeyScreen));
    // Reset has to stay usable during sleep, and it must lift the sleep as well as restore the
    // keys.
    m_dialog.resetButton()->click();
    EXPECT_EQ(m_dialog.values().hotkeySleep, 0);
    EXPECT_FALSE(m_dialog.sleepBox()->isChecked());
    EXPECT_TRUE(m_dialog.cell(kDigit1)->isEnabled());
    EXPECT_TRUE(m_dialog.slotButton(kHotkeyRegion)->isEnabled());
    select(kHotkeyRegion);
    click(40);
    EXPECT_EQ(m_dialog.values().hotkeys[kHotkeyRegion].keyCell, 40);
}

TEST_F(XDialogHotkeyTest, SwitchingSlotsShowsTheNewSlotsKeyAndModifiers)
{
    // Starting from Ctrl alone, the two clicks turn Alt on and Ctrl off, leaving Window with the
    // opposite modifiers to Screen. Any state carried over between slots would therefore show.
    select(kHotkeyWindow);
    click(kLeftAlt);
    click(kLeftCtrl);
    select(kHotkeyScreen);
    EXPECT_EQ(m_dialog.cellState(kDigit1), State::Chosen);
    EXPECT_EQ(m_dialog.cellState(kDigit1 + 1), State::Plain);
    EXPECT_EQ(m_dialog.cellState(kLeftAlt), State::ModifierFree);
    EXPECT_EQ(m_dialog.cellState(kLeftCtrl), State::ModifierHeld);

    // Going back proves that the edits were kept with the slot and not merely in the cells.
    select(kHotkeyWindow);
    EXPECT_EQ(m_dialog.cellState(kDigit1), State::Plain);
    EXPECT_EQ(m_dialog.cellState(kDigit1 + 1), State::Chosen);
    EXPECT_EQ(m_dialog.cellState(kLeftAlt), State::ModifierHeld);
    EXPECT_EQ(m_dialog.cellState(94), State::ModifierHeld) << "both Alt cells";
    EXPECT_EQ(m_dialog.cellState(kLeftCtrl), State::ModifierFree);
}

}  // namespace
