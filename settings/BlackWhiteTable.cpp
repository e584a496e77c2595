#include "settings/BlackWhiteTable.h"

#include "platform/settings/SettingsStore.h"

BlackWhiteTable g_BlackWhiteTable;

void BlackWhiteTable::load(const platform::SettingsStore& s)
{
    const BlackWhiteTable defaults;
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = uint8_t(s.readIntInRange("ColorTable", QStringLiteral("BW%1").arg(i), defaults.entries[i], 0, 1));
}

void BlackWhiteTable::save(platform::SettingsStore& s) const
{
    for (size_t i = 0; i < entries.size(); ++i)
        s.writeInt("ColorTable", QStringLiteral("BW%1").arg(i), entries[i]);
}

void LoadColorTable(const platform::SettingsStore& store)
{
    g_BlackWhiteTable.load(store);
}

void SaveColorTable(platform::SettingsStore& store)
{
    g_BlackWhiteTable.save(store);
    store.sync();
}
