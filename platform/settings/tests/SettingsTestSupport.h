#pragma once

#include "platform/settings/SettingsStore.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace settings_test {

// One stored value, as "Group/Name" -> its text ("@binary" for a block).
// Names keep their stored spelling, so a misspelt or re-cased name shows.
inline std::map<std::string, std::string> dump(const platform::SettingsStore& store)
{
    std::map<std::string, std::string> out;
    for (const QString& g : store.groups()) {
        for (const QString& n : store.valueNames(g)) {
            const std::string key = (g + '/' + n).toStdString();
            if (store.readBinary(g, n))
                out[key] = "@binary";
            else
                out[key] = store.readString(g, n).toStdString();
        }
    }
    return out;
}

// The values of the listed groups only.
inline std::map<std::string, std::string> dumpGroups(const platform::SettingsStore& store, const QStringList& groups)
{
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : dump(store)) {
        const QString group = QString::fromStdString(key).section('/', 0, 0);
        if (groups.contains(group, Qt::CaseInsensitive))
            out[key] = value;
    }
    return out;
}

}  // namespace settings_test
