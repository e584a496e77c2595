/*
 * Turns a time value into the program's date, time and file-name texts, each built from its local
 * fields. FormatDateText settles the separator, the year's length and the month's form, then hands
 * over to numericDate or namedDate. FormatClockStamp joins date and time as the given settings
 * say, and FormatDateTimeText calls it with g_ClockSettings. The local fields depend on the C
 * runtime's time zone, so one t can give different texts under different zones.
 */
#include "common/DateTimeText.h"

#include "platform/core/StringTable.h"
#include "settings/ClockSettings.h"

namespace {

constexpr uint32_t kFirstMonthName = 4301;    // January; the other months follow
constexpr uint32_t kFirstWeekdayName = 4314;  // Sunday; the other days at every second id

std::tm localFields(time_t t)
{
    std::tm fields{};
    // A time that cannot be converted becomes 1 January 1900. The day has to be set because a
    // cleared tm has day 0; month 0 and weekday 0 are already valid for the name ids.
    if (!localtime_r(&t, &fields)) {
        fields = std::tm{};
        fields.tm_mday = 1;
    }
    return fields;
}

char separatorChar(int code)
{
    switch (code) {
    case kSeparatorDash:
        return '-';
    case kSeparatorDot:
        return '.';
    case kSeparatorBlank:
        return ' ';
    default:
        return '/';
    }
}

// Two digits for every century, 2100 and before 1900 included.
int twoDigitYear(int yearsSince1900)
{
    return ((yearsSince1900 % 100) + 100) % 100;
}

QString nameOf(uint32_t id, bool abbreviate)
{
    const QString name = platform::LoadString(id);
    return abbreviate ? name.left(3) : name;
}

// Only the year is padded: %02d turns year 5 into "05" and leaves 2024 whole, so one format serves
// both year lengths.
QString numericDate(const std::tm& f, char sep, int year, int order)
{
    const int month = f.tm_mon + 1;
    switch (order) {
    case kOrderDMY:
        return QString::asprintf("%d%c%d%c%02d", f.tm_mday, sep, month, sep, year);
    case kOrderYMD:
        return QString::asprintf("%02d%c%d%c%d", year, sep, month, sep, f.tm_mday);
    default:
        return QString::asprintf("%d%c%d%c%02d", month, sep, f.tm_mday, sep, year);
    }
}

QString namedDate(const std::tm& f, char sep, int year, int order, const QString& month)
{
    // Before a blank separator the year takes a comma: "January 31, 2024".
    const QString comma = sep == ' ' ? QStringLiteral(",") : QString();
    switch (order) {
    case kOrderDMY:
        return QString::asprintf("%d%c", f.tm_mday, sep) + month + comma + QString::asprintf("%c%02d", sep, year);
    case kOrderYMD:
        return QString::asprintf("%02d%c", year, sep) + month + QString::asprintf("%c%d", sep, f.tm_mday);
    default:
        return month + QString::asprintf("%c%d", sep, f.tm_mday) + comma + QString::asprintf("%c%02d", sep, year);
    }
}

}  // namespace

QString FormatDateText(time_t t, int separator, bool century, bool abbreviate, bool monthName, int order, bool weekday)
{
    const std::tm f = localFields(t);
    const char sep = separatorChar(separator);
    const int year = century ? f.tm_year + 1900 : twoDigitYear(f.tm_year);
    const QString date = monthName
                             ? namedDate(f, sep, year, order, nameOf(kFirstMonthName + uint32_t(f.tm_mon), abbreviate))
                             : numericDate(f, sep, year, order);
    if (!weekday)
        return date;
    // The name ids of the weekdays are two apart: Wednesday, tm_wday 3, is 4314 + 6 = 4320.
    return nameOf(kFirstWeekdayName + 2 * uint32_t(f.tm_wday), abbreviate) + QStringLiteral(", ") + date;
}

QString FormatTimeText(time_t t, bool hour24, bool upperCase, bool seconds, bool suffix)
{
    const std::tm f = localFields(t);
    int hour = f.tm_hour;
    const char* ending = "am";
    // On the 12-hour clock hour 0 becomes 12 am, 12 stays 12 pm and 13 becomes 1 pm; the suffix is
    // chosen before 12 is subtracted, while the hour still tells the halves of the day apart.
    if (!hour24) {
        if (hour >= 12)
            ending = "pm";
        if (hour > 12)
            hour -= 12;
        else if (hour == 0)
            hour = 12;
    }
    QString text = seconds ? QString::asprintf("%d:%02d:%02d", hour, f.tm_min, f.tm_sec)
                           : QString::asprintf("%d:%02d", hour, f.tm_min);
    if (!hour24 && suffix) {
        const QString s = QString::fromLatin1(ending);
        text += QLatin1Char(' ') + (upperCase ? s.toUpper() : s);
    }
    return text;
}

QString FormatClockStamp(const ClockSettings& c, time_t t, bool withDate, bool withTime, const QString& gap)
{
    const QString date =
        withDate ? FormatDateText(t, c.separator, c.century, c.abbrev, c.month, c.mdy, c.wday) : QString();
    const QString time = withTime ? FormatTimeText(t, c.hour, c.upperCase, c.second, c.ampm) : QString();
    if (withDate && withTime)
        return c.clockOrder ? date + gap + time : time + gap + date;
    // With neither part wanted this returns time, which is then empty.
    return withDate ? date : time;
}

QString FormatDateTimeText(time_t t, bool withDate, bool withTime)
{
    if (t <= 0)
        t = time(nullptr);
    return FormatClockStamp(g_ClockSettings, t, withDate, withTime, QStringLiteral(" "));
}

QString FormatFileStamp(time_t t)
{
    const std::tm f = localFields(t);
    // Month, day and clock parts are padded to two digits, so stamps with four-digit years sort by
    // local time as plain text.
    return QString::asprintf("%d%02d%02d %02d%02d%02d", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour, f.tm_min,
                             f.tm_sec);
}
