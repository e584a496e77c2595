/*
 * Keeps the view options of one group in two tables, so that the margins and the display values
 * can be saved at different times. A load reads both. Neither save syncs the store; that is left
 * to the caller.
 */
#include "settings/ViewSettings.h"

#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

ViewSettings g_ViewSettings;

namespace {

using Table = SettingsTable<ViewSettings>;

// The tables copy this name when first used, so the first load or save must come after static
// initialisation.
const QString kGroup = QString::fromLatin1(groups::kViewOption);

const Table& originTable()
{
    static const auto t =
        Table(kGroup).integer("xOrigin", &ViewSettings::xOrigin).integer("yOrigin", &ViewSettings::yOrigin);
    return t;
}

const Table& displayTable()
{
    // A stored Monitor of 7 loads as 1. The gradients go in as signed integers with the same bits:
    // 0xC9978D is stored as 13211533.
    static const auto t = Table(kGroup)
                              .integer("Monitor", &ViewSettings::monitor, 0, 1)
                              .integer("Gradient1", &ViewSettings::gradient1)
                              .integer("Gradient2", &ViewSettings::gradient2);
    return t;
}

}  // namespace

void ViewSettings::load(const platform::SettingsStore& s)
{
    originTable().load(s, *this);
    displayTable().load(s, *this);
}

void ViewSettings::saveOrigin(platform::SettingsStore& s) const
{
    originTable().save(s, *this);
}

void ViewSettings::saveDisplay(platform::SettingsStore& s) const
{
    displayTable().save(s, *this);
}

void LoadViewOptions(const platform::SettingsStore& store)
{
    g_ViewSettings.load(store);
}
