/*
 * Stores the black-or-white choice for each palette colour as a value of its own, using a table
 * that is generated in a loop from the array's size.
 */
#include "settings/BlackWhiteTable.h"

#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

BlackWhiteTable g_BlackWhiteTable;

namespace {

const SettingsTable<BlackWhiteTable>& table()
{
    // The names run from BW0 to BW15. The accessor captures i by value, since the table outlives
    // the loop, and takes auto& so that it works on a mutable object when loading and on a const
    // one when saving.
    static const auto t = [] {
        SettingsTable<BlackWhiteTable> t(groups::kColorTable);
        for (size_t i = 0; i < BlackWhiteTable().entries.size(); ++i)
            t.integer(
                QStringLiteral("BW%1").arg(i), [i](auto& table) -> auto& { return table.entries[i]; }, 0, 1);
        return t;
    }();
    return t;
}

}  // namespace

void BlackWhiteTable::load(const platform::SettingsStore& s)
{
    table().load(s, *this);
}

void BlackWhiteTable::save(platform::SettingsStore& s) const
{
    table().save(s, *this);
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
