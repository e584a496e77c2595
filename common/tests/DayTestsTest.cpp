/*
 * Checks that a time counts as today or yesterday by the local calendar day, not by the hours
 * elapsed. The fixture sets TZ before each test and puts the earlier value back afterwards;
 * local() turns clock readings into times and relies on that zone being in force.
 */
#include "common/DayTests.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs with a fixed local zone, so dates do not depend on the machine.
class DayTests : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* tz = getenv("TZ"))
            m_savedTz = tz;
        // A POSIX rule, so no time-zone database is needed.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library take up the new TZ value.
        tzset();
    }
    void TearDown() override
    {
        if (m_savedTz.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_savedTz.c_str(), 1);
        tzset();
    }

    static time_t local(int y, int m, int d, int hh, int mm)
    {
        struct tm parts {};
        parts.tm_year = y - 1900;
        parts.tm_mon = m - 1;
        parts.tm_mday = d;
        parts.tm_hour = hh;
        parts.tm_min = mm;
        // Lets mktime find out from the zone rule whether daylight saving applies to the date.
        parts.tm_isdst = -1;
        return mktime(&parts);
    }

private:
    std::string m_savedTz;
};

}  // namespace

TEST_F(DayTests, YesterdayIsTheCalendarDayBefore)
{
    struct Case {
        time_t time, now;
        bool today, yesterday;
    };
    // The first row spans two minutes and the second nearly 48 hours, yet both are yesterday
    // because one midnight lies between.
    const Case cases[] = {
        {local(2026, 12, 31, 23, 59), local(2027, 1, 1, 0, 1), false, true},
        {local(2026, 12, 31, 0, 0), local(2027, 1, 1, 23, 59), false, true},
        {local(2026, 12, 30, 12, 0), local(2027, 1, 1, 12, 0), false, false},
        {local(2027, 1, 1, 0, 0), local(2027, 1, 1, 23, 59), true, false},
        {local(2028, 2, 29, 8, 0), local(2028, 3, 1, 8, 0), false, true},
        {local(2026, 3, 4, 12, 0), local(2027, 3, 5, 12, 0), false, false},
        // 23:30 UTC on 31 March is already 1 April in central Europe.
        {time_t(QDateTime(QDate(2026, 3, 31), QTime(23, 30), Qt::UTC).toSecsSinceEpoch()), local(2026, 4, 2, 9, 0),
         false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsToday(c.time, c.now), c.today) << c.time << " at " << c.now;
        EXPECT_EQ(IsYesterday(c.time, c.now), c.yesterday) << c.time << " at " << c.now;
    }
}
