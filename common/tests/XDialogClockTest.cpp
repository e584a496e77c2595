/*
 * These tests operate the clock settings dialog through its controls, found by object name, and
 * compare the settings, the enabled state and the preview text. Time zone and clock are fixed, so
 * the preview is the same on every machine. Clicks read the controls back into the settings at
 * once; a control changed from code is picked up only when the preview is painted or the dialog is
 * accepted. Several tests depend on this difference.
 */
#include "PinnedTimeZone.h"

#include "common/XDialogClock.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Holds a dialog whose clock stands at 13:07:09 on 5 March 2009 until a test moves it, with
// helpers that reach the controls by name.
class ClockDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads m_now at each call, so a test can move the time after the dialog
        // exists.
        m_dialog.setClock([this] { return m_now; });
    }

    // A missing name is reported here, but the null pointer is still returned, so the helpers
    // below would then crash on it.
    QWidget* control(const char* name)
    {
        QWidget* w = m_dialog.findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) { qobject_cast<QAbstractButton*>(control(name))->click(); }
    bool checked(const char* name) { return qobject_cast<QAbstractButton*>(control(name))->isChecked(); }
    bool enabled(const char* name) { return control(name)->isEnabled(); }

    // Which of the switchable controls are enabled, as a string of 0 and 1.
    std::string enabling()
    {
        std::string out;
        for (const char* name : kSwitched)
            out += enabled(name) ? '1' : '0';
        return out;
    }

    static constexpr const char* kSwitched[] = {
        "timeFormat",   "hour12",     "hour24", "seconds",        "ampm", "upperCase",             // time
        "dateFormat",   "orderLabel", "mdy",    "separatorLabel", "dot",  "week",      "century",  // date
        "abbreviation",
    };

    // Members are built in this order, and it matters: the zone has to be set before localTime
    // works out m_now. On the way out the dialog goes first, while the zone is still set.
    PinnedTimeZone m_zone{kCentralEurope};
    time_t m_now = localTime(2009, 3, 5, 13, 7, 9);
    XDialogClock m_dialog;
};

}  // namespace

TEST_F(ClockDialog, OpensWithItsCaptionAndTheStoredOnlyBoxesHidden)
{
    m_dialog.show();
    EXPECT_EQ(m_dialog.windowTitle(), "Quorvane Clock Settings");
    EXPECT_FALSE(control("hideInCapture")->isVisible());
    EXPECT_FALSE(control("onDialogTitleBar")->isVisible());
    EXPECT_TRUE(control("preview")->isVisible());
}

TEST_F(ClockDialog, OpeningEnablesTheControlsTheSettingsCallFor)
{
    struct Row {
        ClockSettings settings;
        const char* expected;
    };
    // The time switch governs the first six digits, but AM/PM and upper case also need the 12-hour
    // clock, and upper case needs AM/PM as well. So a 24-hour clock gives 111100 for the time
    // part. The abbreviation needs both the date and the weekday: with the date off, a weekday of
    // 1 still leaves it disabled.
    const Row rows[] = {
        {{.time = 0, .date = 0}, "00000000000000"},
        {{.time = 1, .date = 0, .ampm = 1, .hour = 0}, "11111100000000"},
        {{.time = 1, .date = 0, .ampm = 0, .hour = 0}, "11111000000000"},
        {{.time = 1, .date = 0, .ampm = 1, .hour = 1}, "11110000000000"},
        {{.time = 0, .date = 1, .wday = 0}, "00000011111110"},
        {{.time = 0, .date = 1, .wday = 1}, "00000011111111"},
        {{.time = 0, .date = 0, .wday = 1}, "00000000000000"},
    };
    for (const Row& r : rows) {
        m_dialog.setSettings(r.settings);
        EXPECT_EQ(enabling(), r.expected) << r.expected;
    }
}

TEST_F(ClockDialog, ClicksReadTheControlsBackAndSettleTheEnabling)
{
    m_dialog.setSettings({.time = 1, .date = 1, .ampm = 1, .hour = 0, .wday = 0});
    ASSERT_EQ(enabling(), "11111111111110");

    // Turns off AM/PM and upper case, the fifth and sixth digits; hour12 brings both back, since
    // AM/PM was still checked.
    click("hour24");
    EXPECT_EQ(enabling(), "11110011111110");
    EXPECT_EQ(m_dialog.settings().hour, 1);
    click("hour12");
    EXPECT_EQ(enabling(), "11111111111110");
    click("ampm");
    EXPECT_EQ(enabling(), "11111011111110");
    EXPECT_EQ(m_dialog.settings().ampm, 0);
    click("week");
    EXPECT_EQ(enabling(), "11111011111111");
    // Switching the date off disables the abbreviation too, although the weekday stays checked.
    click("date");
    EXPECT_EQ(enabling(), "11111000000000");
    click("time");
    EXPECT_EQ(enabling(), "00000000000000");
    // The weekday kept its check while disabled, so the abbreviation is enabled again along with
    // the date.
    click("date");
    EXPECT_EQ(enabling(), "00000011111111");
    click("ymd");
    click("dash");
    // The time is switched off at this point, yet the order of the two parts can still be chosen
    // and is stored.
    click("timeFirst");
    const ClockSettings s = m_dialog.settings();
    EXPECT_EQ(s.mdy, 2);
    EXPECT_EQ(s.separator, 1);
    EXPECT_EQ(s.clockOrder, 0);
    EXPECT_EQ(s.time, 0);
    EXPECT_EQ(s.date, 1);
    EXPECT_EQ(s.wday, 1);
}

TEST_F(ClockDialog, DefaultRestoresTheFactoryStamp)
{
    // Each field that Default resets starts at a different value, so one it left out would show up
    // below.
    const ClockSettings odd{.clockOrder = 0,
                            .time = 0,
                            .date = 0,
                            .ampm = 0,
                            .century = 0,
                            .hour = 1,
                            .mdy = 2,
                            .month = 1,
                            .second = 0,
                            .separator = 2,
                            .upperCase = 1,
                            .wday = 1,
                            .abbrev = 1,
                            .color = 0x0000FF,
                            .hideClock = 0,
                            .onDialogBox = 1};
    m_dialog.setSettings(odd);
    click("default");
    const ClockSettings s = m_dialog.settings();
    EXPECT_EQ(s.time, 1);
    EXPECT_EQ(s.date, 1);
    EXPECT_EQ(s.second, 1);
    EXPECT_EQ(s.ampm, 1);
    EXPECT_EQ(s.century, 1);
    EXPECT_EQ(s.hideClock, 1);
    EXPECT_EQ(s.upperCase, 0);
    EXPECT_EQ(s.wday, 0);
    EXPECT_EQ(s.abbrev, 0);
    EXPECT_EQ(s.onDialogBox, 0);
    EXPECT_EQ(s.clockOrder, 1);
    EXPECT_EQ(s.hour, 0);
    EXPECT_EQ(s.mdy, 0);
    EXPECT_EQ(s.separator, 0);
    EXPECT_EQ(s.color, 0u);
    EXPECT_EQ(s.month, 1);  // no control: untouched
    EXPECT_EQ(enabling(), "11111111111110");
    // 13:07:09 on the 12-hour clock. The month setting is still 1, but the preview writes the
    // month as a number all the same.
    EXPECT_EQ(m_dialog.previewText(), "3/5/2009  1:07:09 pm");
}

TEST_F(ClockDialog, ThePreviewFollowsTheControlsWithoutMonthNames)
{
    // Time first, then two spaces, then the date. The century is not set, so 2009 is cut to 09.
    m_dialog.setSettings({.clockOrder = 0, .time = 1, .date = 1, .month = 1, .upperCase = 1});
    EXPECT_EQ(m_dialog.previewText(), "1:07:09 PM  3/5/09");
    click("seconds");
    click("dmy");
    click("dot");
    // Day before month now, with dots, and the seconds are gone.
    EXPECT_EQ(m_dialog.previewText(), "1:07 PM  5.3.09");
    click("time");
    EXPECT_EQ(m_dialog.previewText(), "5.3.09");
    click("date");
    EXPECT_EQ(m_dialog.previewText(), "");
    // The clock moves on by one day while the date is off, so the preview must show the 6th once
    // it is back on.
    m_now += 3600 * 24;
    click("date");
    EXPECT_EQ(m_dialog.previewText(), "6.3.09");
}

TEST_F(ClockDialog, ABlankSeparatorHasNoRadioAndIsKept)
{
    // Value 3 separates with a space, and none of the three radios stands for it.
    m_dialog.setSettings({.date = 1, .separator = 3});
    for (const char* name : {"slash", "dash", "dot"})
        EXPECT_FALSE(checked(name)) << name;
    // This click reads the controls back, and with no separator radio checked the stored 3 must
    // survive that.
    click("week");
    EXPECT_EQ(m_dialog.settings().separator, 3);
    EXPECT_EQ(m_dialog.previewText(), "Thursday, 3 5 09");
    click("dash");
    EXPECT_EQ(m_dialog.settings().separator, 1);
}

TEST_F(ClockDialog, ThePreviewIsDrawnInTheChosenColourOnTheButtonFace)
{
    // Showing the dialog lays it out, so the preview has its final size before it is rendered.
    m_dialog.resize(400, 300);
    m_dialog.show();
    const QColor face = control("preview")->palette().color(QPalette::Button);
    // One pixel that differs from the background is enough, so the check does not depend on the
    // font.
    auto differsFromFace = [&](const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != face)
                    return true;
            }
        }
        return false;
    };
    // With both parts off there is no text, and the image must be background throughout.
    m_dialog.setSettings({.time = 0, .date = 0});
    const QImage empty = m_dialog.renderPreview();
    EXPECT_EQ(empty.size(), control("preview")->size());
    EXPECT_FALSE(differsFromFace(empty));
    m_dialog.setSettings({.time = 1, .date = 1});
    EXPECT_TRUE(differsFromFace(m_dialog.renderPreview()));

    // Starts at a value the settings do not hold, so the check below proves that the chooser ran
    // and was given the current colour.
    platform::COLORREF offered = 1;
    m_dialog.setColorChooser([&](platform::COLORREF current, QWidget*) {
        offered = current;
        return std::optional<platform::COLORREF>(0x0000FF);
    });
    click("color");
    EXPECT_EQ(offered, 0xFFFFFFu);
    EXPECT_EQ(m_dialog.settings().color, 0x0000FFu);
    // An empty result means the user cancelled, and the colour chosen before must stay.
    m_dialog.setColorChooser([](platform::COLORREF, QWidget*) { return std::optional<platform::COLORREF>(); });
    click("color");
    EXPECT_EQ(m_dialog.settings().color, 0x0000FFu);
}

// The timer repaints the preview, and painting reads the controls back, so a
// control changed without a click still reaches the stamp.
TEST_F(ClockDialog, TheTimerRunsWhileTheDialogIsOpen)
{
    m_dialog.setSettings({.time = 1, .date = 0, .upperCase = 0});
    EXPECT_FALSE(m_dialog.previewTimerActive());
    m_dialog.show();
    // A window gets paint events only once it is exposed, and the timer reaches the settings
    // through painting.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
    EXPECT_TRUE(m_dialog.previewTimerActive());
    // setChecked emits no clicked signal, so the preview text is still the old one on the next
    // line and changes only after a repaint.
    qobject_cast<QAbstractButton*>(control("seconds"))->setChecked(false);
    EXPECT_EQ(m_dialog.previewText(), "1:07:09 pm");
    // Waits up to two seconds for a timer tick instead of assuming its interval.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dialog.previewText() == "1:07 pm"; }, 2000));
    m_dialog.hide();
    EXPECT_FALSE(m_dialog.previewTimerActive());
}

TEST_F(ClockDialog, OkHandsBackTheControlsAsTheyStand)
{
    m_dialog.setSettings({.time = 1, .date = 1});
    m_dialog.show();
    // Changed without a click, so only accept can bring this into the settings; it has to read the
    // controls once more before closing.
    qobject_cast<QAbstractButton*>(control("century"))->setChecked(true);
    m_dialog.accept();
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.settings().century, 1);
}
