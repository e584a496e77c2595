/*
 * Checks the conversion between seconds since 1970 and UTC fields in both directions. The local
 * zone is pinned to different rules, so that any use of local time in the conversion would show as
 * shifted hours. Further cases cover fields that are refused with an exception, a year too large
 * to hold, and the current time.
 */
#include "PinnedTimeZone.h"

#include "common/DateTimeFields.h"

#include <gtest/gtest.h>

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; a refused
// conversion fails the test and the fields are still returned.
DateTimeFields fieldsOf(int64_t t)
{
    DateTimeFields f;
    EXPECT_TRUE(TimeToDateTimeFields(t, f)) << t;
    return f;
}

}  // namespace

TEST(DateTimeFields, TimeValuesAreReadAsUtcInEveryZone)
{
    for (const char* zone : {kCentralEurope, kUsEastern, "UTC0"}) {
        PinnedTimeZone pinned(zone);
        // 1236211200 is 14308 whole days of 86400 seconds, so it is midnight in UTC but 01:00 in
        // Central Europe.
        EXPECT_EQ(fieldsOf(1236211200), (DateTimeFields{2009, 3, 5, 0, 0, 0, 0})) << zone;
        EXPECT_EQ(fieldsOf(0), (DateTimeFields{1970, 1, 1, 0, 0, 0, 0})) << zone;
        // Needs rounding down rather than towards zero: one second before 1970 belongs to the last
        // day of 1969.
        EXPECT_EQ(fieldsOf(-1), (DateTimeFields{1969, 12, 31, 23, 59, 59, 0})) << zone;
        EXPECT_EQ(DateTimeFieldsToTime({2009, 3, 5, 0, 0, 0, 0}), 1236211200) << zone;
        EXPECT_EQ(DateTimeFieldsToTime({1970, 1, 1, 0, 0, 0, 0}), 0) << zone;
    }
}

// Reading the fields back as local time was an hour off for every date in
// standard time in a zone with daylight saving.
TEST(DateTimeFields, FieldsRoundTripInWinterAndSummerOfADaylightSavingZone)
{
    for (const char* zone : {kCentralEurope, kUsEastern}) {
        PinnedTimeZone pinned(zone);
        const DateTimeFields cases[] = {
            {2009, 1, 15, 12, 30, 0, 0},                               // winter
            {2009, 7, 15, 12, 30, 45, 0},                              // summer
            {2009, 3, 29, 2, 30, 0, 0},                                // the hour Central Europe skips in spring
            {2009, 10, 25, 2, 30, 0, 0},                               // the hour it repeats in autumn
            {2009, 3, 8, 2, 30, 0, 0},                                 // the hour the US skips
            {1900, 1, 1, 0, 0, 0, 0},     {2038, 1, 19, 3, 14, 8, 0},  // past 32-bit seconds
            {2400, 2, 29, 23, 59, 59, 0},
        };
        for (const DateTimeFields& f : cases) {
            const int64_t t = DateTimeFieldsToTime(f);
            EXPECT_EQ(fieldsOf(t), f) << zone << " " << f.year << "-" << f.month << "-" << f.day;
        }
        // The other direction, from seconds and back: 1232022600 is 2009-01-15 12:30:00 UTC, and
        // the negative value lies in 1950.
        for (int64_t t : {int64_t(1232022600), int64_t(1247661045), int64_t(-631152000), int64_t(4102444800)})
            EXPECT_EQ(DateTimeFieldsToTime(fieldsOf(t)), t) << zone;
    }
}

TEST(DateTimeFields, FieldsOutOfRangeAreRefused)
{
    const DateTimeFields bad[] = {
        {1899, 12, 31, 0, 0, 0, 0}, {2009, 0, 5, 0, 0, 0, 0},  {2009, 13, 5, 0, 0, 0, 0},
        {2009, 3, 0, 0, 0, 0, 0},   {2009, 3, 32, 0, 0, 0, 0}, {2009, 3, 5, 24, 0, 0, 0},
        {2009, 3, 5, 0, 60, 0, 0},  {2009, 3, 5, 0, 0, 60, 0}, {-5, 3, 5, 0, 0, 0, 0},
    };
    for (const DateTimeFields& f : bad) {
        try {
            DateTimeFieldsToTime(f);
            // Reached when the call did not throw.
            ADD_FAILURE() << "accepted " << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute
                          << ":" << f.second;
        } catch (const DateTimeFieldsError& e) {
            EXPECT_EQ(e.cause(), DateTimeFieldsError::Cause::OutOfRange);
            EXPECT_EQ(e.resultCode(), 0x80004005u);
        }
    }
}

TEST(DateTimeFields, AYearBeyondTheFieldIsNotTruncated)
{
    // Filled beforehand, so the comparison below shows that a refused conversion clears old
    // values.
    DateTimeFields f{2009, 3, 5, 1, 2, 3, 0};
    EXPECT_FALSE(TimeToDateTimeFields(int64_t(1) << 50, f));
    EXPECT_EQ(f, DateTimeFields{});
    EXPECT_TRUE(TimeToDateTimeFields(DateTimeFieldsToTime({32767, 12, 31, 23, 59, 59, 0}), f));
    EXPECT_EQ(f.year, 32767);
}

TEST(DateTimeFields, TheCurrentFieldsAreNow)
{
    PinnedTimeZone pinned(kCentralEurope);
    const time_t before = time(nullptr);
    const DateTimeFields now = GetCurrentDateTimeFields();
    const time_t after = time(nullptr);
    const int64_t t = DateTimeFieldsToTime(now);
    // The clock may tick between calls, so the result is bracketed by two readings. Local fields
    // would be at least 3600 seconds ahead and break the upper bound.
    EXPECT_GE(t, int64_t(before));
    EXPECT_LE(t, int64_t(after));
}
