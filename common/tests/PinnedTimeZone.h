#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Sets TZ for the life of the object. POSIX rules, so no zone database is needed.
class PinnedTimeZone {
public:
    explicit PinnedTimeZone(const char* tz) : m_old(qgetenv("TZ")), m_hadOld(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~PinnedTimeZone()
    {
        if (m_hadOld)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    PinnedTimeZone(const PinnedTimeZone&) = delete;
    PinnedTimeZone& operator=(const PinnedTimeZone&) = delete;

private:
    QByteArray m_old;
    bool m_hadOld;
};

// Central Europe: standard time +1, summer time +2 from the last Sunday of
// March to the last Sunday of October.
inline constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// US Eastern: -5, summer -4.
inline constexpr const char* kUsEastern = "EST5EDT,M3.2.0,M11.1.0";

// The time value of a local date and time in the current zone.
inline time_t localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm f{};
    f.tm_year = year - 1900;
    f.tm_mon = month - 1;
    f.tm_mday = day;
    f.tm_hour = hour;
    f.tm_min = minute;
    f.tm_sec = second;
    f.tm_isdst = -1;
    return mktime(&f);
}
