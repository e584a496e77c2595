#pragma once

#include <cstdint>
#include <stdexcept>

// A moment as seven 16-bit fields, the form records and dialogs exchange.
struct DateTimeFields {
    int16_t year = 0;    // full year, 2024
    uint16_t month = 0;  // 1-12
    uint16_t day = 0;    // 1-31
    uint16_t hour = 0;   // 0-23
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;  // always 0

    bool operator==(const DateTimeFields&) const = default;
};
static_assert(sizeof(DateTimeFields) == 14);

// Why DateTimeFieldsToTime refused its fields, with the framework's result code.
class DateTimeFieldsError : public std::runtime_error {
public:
    enum class Cause {
        OutOfRange,     // a field outside its range (E_FAIL)
        Unconvertible,  // a date the C runtime cannot convert (E_INVALIDARG)
    };

    explicit DateTimeFieldsError(Cause cause);
    Cause cause() const { return m_cause; }
    uint32_t resultCode() const;

private:
    Cause m_cause;
};

// The fields of t read as UTC, so DateTimeFieldsToTime gives t back in any
// time zone. False, with the fields left at zero, when the year does not fit
// the field.
bool TimeToDateTimeFields(int64_t t, DateTimeFields& fields);
// The fields of the current time, read as UTC like TimeToDateTimeFields.
DateTimeFields GetCurrentDateTimeFields();

// The time value of fields written by TimeToDateTimeFields. Throws
// DateTimeFieldsError for a field out of range (year from 1900, month 1-12,
// day 1-31, hour 0-23, minute and second 0-59).
int64_t DateTimeFieldsToTime(const DateTimeFields& fields);
