#pragma once

#include <QString>

// The header, footer or note text with its macros replaced for the image
// and time of g_PrintState: "$printdate"/"$pdate", "$printtime"/"$ptime",
// "$filedate"/"$fdate", "$filetime"/"$ftime", "$filename"/"$fname",
// "$pathname"/"$path" and "$resolution"/"$res", in this order, each once
// (the long form first, letters in any case). Only what the user wrote is
// searched: a path or date put in by one macro is never expanded again. While
// the sheets edit settings only, the image's macros stay as written.
QString ExpandHeaderFooterMacros(const QString& text);
