/*
 * Converts between time values and broken-down UTC date and time fields, in both directions.
 * TimeToDateTimeFields goes by gmtime_r and reports failure through its return value;
 * DateTimeFieldsToTime checks the ranges first, then goes by timegm and throws
 * DateTimeFieldsError. The years they accept differ: the first fills in whatever year fits 16
 * bits, while the second refuses those before 1900.
 */
#include "common/DateTimeFields.h"

#include <ctime>
#include <limits>

namespace {

constexpr uint32_t kGeneralFailure = 0x80004005;   // E_FAIL
constexpr uint32_t kInvalidArgument = 0x80070057;  // E_INVALIDARG

const char* describe(DateTimeFieldsError::Cause cause)
{
    return cause == DateTimeFieldsError::Cause::OutOfRange ? "date or time field out of range"
                                                           : "date cannot be converted";
}

bool inRange(const DateTimeFields& f)
{
    return f.year >= 1900 && f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= 31 && f.hour <= 23 &&
           f.minute <= 59 && f.second <= 59;
}

}  // namespace

DateTimeFieldsError::DateTimeFieldsError(Cause cause) : std::runtime_error(describe(cause)), m_cause(cause) {}

uint32_t DateTimeFieldsError::resultCode() const
{
    return m_cause == Cause::OutOfRange ? kGeneralFailure : kInvalidArgument;
}

bool TimeToDateTimeFields(int64_t t, DateTimeFields& fields)
{
    // Cleared first, so that both failure returns leave zeros, which DateTimeFieldsToTime refuses
    // as out of range.
    fields = DateTimeFields{};
    const time_t value = time_t(t);
    std::tm utc{};
    if (!gmtime_r(&value, &utc))
        return false;
    // Summed as long long: tm_year is an int counted from 1900, and adding to one near its limit
    // would overflow before the range check.
    const long long year = 1900LL + utc.tm_year;
    if (year < std::numeric_limits<int16_t>::min() || year > std::numeric_limits<int16_t>::max())
        return false;
    fields.year = int16_t(year);
    fields.month = uint16_t(utc.tm_mon + 1);
    fields.day = uint16_t(utc.tm_mday);
    fields.hour = uint16_t(utc.tm_hour);
    fields.minute = uint16_t(utc.tm_min);
    fields.second = uint16_t(utc.tm_sec);
    return true;
}

DateTimeFields GetCurrentDateTimeFields()
{
    DateTimeFields fields;
    TimeToDateTimeFields(int64_t(time(nullptr)), fields);
    return fields;
}

int64_t DateTimeFieldsToTime(const DateTimeFields& f)
{
    if (!inRange(f))
        throw DateTimeFieldsError(DateTimeFieldsError::Cause::OutOfRange);
    // The fields hold UTC (see TimeToDateTimeFields): reading them as local
    // time and correcting by the zone's bias is an hour off on every date in
    // standard time of a zone with daylight saving.
    std::tm utc{};
    utc.tm_year = f.year - 1900;
    utc.tm_mon = f.month - 1;
    utc.tm_mday = f.day;
    utc.tm_hour = f.hour;
    utc.tm_min = f.minute;
    utc.tm_sec = f.second;
    const time_t t = timegm(&utc);
    // timegm returns -1 both for a failure and for the last second before 1970, so -1 counts as an
    // error unless the fields spell out 1969-12-31 23:59:59.
    if (t == time_t(-1) &&
        !(f.year == 1969 && f.month == 12 && f.day == 31 && f.hour == 23 && f.minute == 59 && f.second == 59))
        throw DateTimeFieldsError(DateTimeFieldsError::Cause::Unconvertible);
    return int64_t(t);
}
