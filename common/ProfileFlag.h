#pragma once

#include <QString>

// A flag of the user's settings: the integer value, non-zero being true; the
// default when the value is missing or not an integer.
bool GetProfileFlag(const QString& group, const QString& name, bool defaultValue);
