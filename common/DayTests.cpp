/*
 * Compares two times by their local calendar dates, not by the seconds between them.
 */
#include "common/DayTests.h"

#include <QDate>

#include <optional>

namespace {

std::optional<QDate> localDate(time_t time)
{
    struct tm parts {};
    if (!localtime_r(&time, &parts))
        return std::nullopt;
    const QDate date(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

}  // namespace

bool IsToday(time_t time, time_t now)
{
    const auto day = localDate(time);
    // Testing day first keeps two times without a local date from comparing equal.
    return day && day == localDate(now);
}

bool IsYesterday(time_t time, time_t now)
{
    const auto day = localDate(time);
    const auto today = localDate(now);
    // Calendar days are counted, so a day of 23 or 25 hours needs no special case.
    return day && today && *day == today->addDays(-1);
}
