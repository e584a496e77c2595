/*
 * Reads a flag as an integer, passing the default as 1 or 0.
 */
#include "common/ProfileFlag.h"

#include "platform/settings/SettingsStore.h"

bool GetProfileFlag(const QString& group, const QString& name, bool defaultValue)
{
    return platform::userSettings().readInt(group, name, defaultValue ? 1 : 0) != 0;
}
