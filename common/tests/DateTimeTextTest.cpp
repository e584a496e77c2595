/*
 * Checks date and time texts against tables of expected strings, with the local zone pinned so
 * that they do not depend on the machine. The separate date and time formatters take their choices
 * as arguments, while the joined stamp reads them from g_ClockSettings, which its test saves and
 * puts back. Most moments are built from local clock readings; fixed UTC values are used where the
 * zone conversion itself is under test.
 */
#include "PinnedTimeZone.h"

#include "common/DateTimeText.h"
#include "settings/ClockSettings.h"

#include <gtest/gtest.h>

namespace {

class DateTimeText : public ::testing::Test {
protected:
    // Built anew before each test body, so localTime and the formatters work in Central European
    // time there.
    PinnedTimeZone m_zone{kCentralEurope};
};

}  // namespace

TEST_F(DateTimeText, TimeTexts)
{
    struct Row {
        int hour, minute, second;
        bool hour24, upperCase, seconds, suffix;
        const char* expected;
    };
    // In the 12-hour form hour 0 and hour 12 both read 12, so 0:05 is "12:05 am" and noon "12:00
    // pm". The 24-hour form leaves the suffix out even when it is asked for, as the 9:03 row
    // shows.
    const Row rows[] = {
        {0, 5, 0, false, false, false, true, "12:05 am"},     {12, 0, 0, false, false, false, true, "12:00 pm"},
        {13, 7, 9, false, false, true, true, "1:07:09 pm"},   {13, 7, 9, false, true, true, true, "1:07:09 PM"},
        {11, 59, 59, false, true, true, true, "11:59:59 AM"}, {13, 7, 9, false, true, false, false, "1:07"},
        {9, 3, 0, true, false, false, true, "9:03"},          {0, 5, 7, true, true, true, true, "0:05:07"},
        {23, 59, 0, true, false, false, false, "23:59"},
    };
    for (const Row& r : rows) {
        const time_t t = localTime(2009, 3, 5, r.hour, r.minute, r.second);
        EXPECT_EQ(FormatTimeText(t, r.hour24, r.upperCase, r.seconds, r.suffix), r.expected) << r.expected;
    }
}

TEST_F(DateTimeText, DateTexts)
{
    struct Row {
        int year, month, day;
        int separator;
        bool century, abbreviate, monthName;
        int order;
        bool weekday;
        const char* expected;
    };
    // Days and months are not padded, but a short year keeps two digits: 2000 gives "00". With a
    // month name and the blank separator, a comma precedes a year that comes last, as in "5 March,
    // 09"; year-first texts and other separators have none. An unknown separator falls back to the
    // slash, an unknown order to month first.
    const Row rows[] = {
        {2009, 3, 5, kSeparatorSlash, false, false, false, kOrderYMD, false, "09/3/5"},
        {2009, 3, 5, kSeparatorDot, false, false, false, kOrderDMY, false, "5.3.09"},
        {2009, 3, 5, kSeparatorSlash, false, false, false, kOrderMDY, false, "3/5/09"},
        {2009, 3, 5, kSeparatorDash, true, false, false, kOrderMDY, false, "3-5-2009"},
        {2009, 3, 5, kSeparatorBlank, true, true, true, kOrderMDY, true, "Thu, Mar 5, 2009"},
        {2009, 3, 5, kSeparatorSlash, false, false, false, kOrderMDY, true, "Thursday, 3/5/09"},
        {2009, 3, 5, kSeparatorBlank, false, false, true, kOrderMDY, false, "March 5, 09"},
        {2009, 3, 5, kSeparatorDash, false, false, true, kOrderMDY, false, "March-5-09"},
        {2009, 3, 5, kSeparatorBlank, false, false, true, kOrderDMY, false, "5 March, 09"},
        {2009, 3, 5, kSeparatorSlash, false, true, true, kOrderDMY, false, "5/Mar/09"},
        {2009, 3, 5, kSeparatorBlank, true, false, true, kOrderYMD, false, "2009 March 5"},
        {2009, 3, 5, kSeparatorDot, true, false, true, kOrderYMD, false, "2009.March.5"},
        {2024, 1, 31, kSeparatorSlash, false, false, false, kOrderMDY, false, "1/31/24"},
        {2024, 1, 31, kSeparatorBlank, false, false, true, kOrderMDY, false, "January 31, 24"},
        {2024, 1, 31, kSeparatorBlank, true, true, true, kOrderMDY, true, "Wed, Jan 31, 2024"},
        {2000, 12, 9, kSeparatorSlash, false, false, false, kOrderMDY, false, "12/9/00"},
        {2100, 6, 1, kSeparatorSlash, false, false, false, kOrderMDY, false, "6/1/00"},
        {1999, 6, 1, kSeparatorSlash, false, false, false, kOrderMDY, false, "6/1/99"},
        // Codes no dialog produces.
        {2009, 3, 5, 7, false, false, false, kOrderDMY, false, "5/3/09"},
        {2009, 3, 5, kSeparatorDot, false, false, false, 9, false, "3.5.09"},
    };
    for (const Row& r : rows) {
        // The texts hold no time of day, so noon merely has to fall within the wanted day.
        const time_t t = localTime(r.year, r.month, r.day, 12);
        EXPECT_EQ(FormatDateText(t, r.separator, r.century, r.abbreviate, r.monthName, r.order, r.weekday), r.expected)
            << r.expected;
    }
}

TEST_F(DateTimeText, TextsShowTheLocalTimeOfTheZone)
{
    // Noon UTC in winter and in summer.
    const time_t winter = 1232020800;  // 2009-01-15 12:00 UTC
    const time_t summer = 1247659200;  // 2009-07-15 12:00 UTC
    // The zone is one hour ahead of UTC in winter and two in summer, so noon UTC reads 13:00 and
    // 14:00.
    EXPECT_EQ(FormatTimeText(winter, true, false, false, false), "13:00");
    EXPECT_EQ(FormatTimeText(summer, true, false, false, false), "14:00");
    // Pinned on top of the fixture's zone, so the formatters must follow a change made while the
    // program runs. As a local it is destroyed before the fixture's member, which keeps the two
    // nested.
    PinnedTimeZone eastern(kUsEastern);
    EXPECT_EQ(FormatTimeText(winter, false, false, false, true), "7:00 am");
    EXPECT_EQ(FormatTimeText(summer, false, false, false, true), "8:00 am");
    // 22:00 in New York is already the next day in UTC.
    EXPECT_EQ(FormatDateText(1236308400, kSeparatorSlash, true, false, false, kOrderMDY, false), "3/5/2009");
    EXPECT_EQ(FormatTimeText(1236308400, true, false, false, false), "22:00");
}

TEST_F(DateTimeText, TheClockStampJoinsDateAndTimeInTheirOrder)
{
    const ClockSettings saved = g_ClockSettings;
    // Starts from the defaults, so settings left by other tests cannot change the expected texts.
    g_ClockSettings = ClockSettings{};
    g_ClockSettings.upperCase = 0;
    const time_t t = localTime(2009, 3, 5, 13, 7, 9);

    g_ClockSettings.clockOrder = 0;
    EXPECT_EQ(FormatDateTimeText(t, true, true), "1:07:09 pm 3/5/09");
    g_ClockSettings.clockOrder = 1;
    EXPECT_EQ(FormatDateTimeText(t, true, true), "3/5/09 1:07:09 pm");
    // With one part switched off, no joining blank remains; with both off the text is empty.
    EXPECT_EQ(FormatDateTimeText(t, true, false), "3/5/09");
    EXPECT_EQ(FormatDateTimeText(t, false, true), "1:07:09 pm");
    EXPECT_EQ(FormatDateTimeText(t, false, false), "");

    // The stamp follows every date and time value of the settings.
    g_ClockSettings = {.clockOrder = 0,
                       .ampm = 0,
                       .century = 1,
                       .hour = 1,
                       .mdy = kOrderDMY,
                       .month = 1,
                       .second = 0,
                       .separator = kSeparatorBlank,
                       .wday = 1,
                       .abbrev = 1};
    EXPECT_EQ(FormatDateTimeText(t, true, true), "13:07 Thu, 5 Mar, 2009");

    // Nothing or a negative time means now.
    const QString today = FormatDateText(time(nullptr), kSeparatorBlank, true, true, true, kOrderDMY, true);
    // The expected text was made with the same choices as the settings above, so the two sides
    // differ just in where the time comes from.
    EXPECT_EQ(FormatDateTimeText(0, true, false), today);
    EXPECT_EQ(FormatDateTimeText(-5, true, false), today);
    // A failed EXPECT does not leave the function, so the settings are put back after a mismatch
    // too.
    g_ClockSettings = saved;
}

TEST_F(DateTimeText, FileStampRunsTheDigitsTogether)
{
    // The parts are padded to two digits, so 8:04:03 gives "080403", and stamps sorted as text are
    // in time order.
    EXPECT_EQ(FormatFileStamp(localTime(2009, 3, 5, 8, 4, 3)), "20090305 080403");
    EXPECT_EQ(FormatFileStamp(localTime(2024, 12, 31, 23, 59, 59)), "20241231 235959");
}
