#pragma once

#include <QString>

#include <cstdint>

// Sizes and counts as the lists and dialogs show them. The texts do not
// follow the locale: the grouping comma and the decimal point are fixed.

// "12.34MB": the count in mebibytes with two decimals, no blank.
QString FormatMegabytes(uint64_t bytes);

// "0KB" for nothing, else the whole kibibytes plus one, grouped with commas:
// 1 byte is "1KB", 1024 bytes "2KB".
QString FormatFileSize(uint64_t bytes);

// The decimal text grouped by three from the right with ",". The sign is
// grouped as if it were a digit; callers pass counts.
QString FormatThousands(int64_t value);
