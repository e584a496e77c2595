/*
 * Turns byte counts and plain counts into display text; the two grouped formats share one helper
 * that works on the finished digit string.
 */
#include "common/SizeText.h"

namespace {

QString groupByThousands(const QString& digits)
{
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // For "1234567" lead is 1, so commas go in before indexes 1 and 4: "1,234,567". With six
        // digits lead is 0, and the i != 0 test prevents a leading comma.
        if (i != 0 && (i - lead) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace

QString FormatMegabytes(uint64_t bytes)
{
    // Single precision, as the figures have always been shown.
    const float megabytes = float(double(bytes) / 1048576.0);
    return QString::asprintf("%0.2fMB", double(megabytes));
}

QString FormatFileSize(uint64_t bytes)
{
    if (bytes == 0)
        return QStringLiteral("0KB");
    return groupByThousands(QString::number(bytes / 1024 + 1)) + QStringLiteral("KB");
}

QString FormatThousands(int64_t value)
{
    return groupByThousands(QString::number(value));
}
