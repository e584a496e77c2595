/*
 * Keeps the start-up options in a global struct and moves them through one table. Neither load nor
 * save syncs the store; the functions in the settings loader wrap them and do that after a save.
 */
#include "settings/RunSettings.h"

#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

RunSettings g_RunSettings;

namespace {

const SettingsTable<RunSettings>& table()
{
    static const auto t = SettingsTable<RunSettings>(groups::kQuorvaneSetup)
                              .integer("ShowRunInBgMsg", &RunSettings::showRunInBgMsg)
                              .integer("AutoStart", &RunSettings::autoStart)
                              .integer("RunMinimized", &RunSettings::runMinimized)
                              .integer("RunMaximized", &RunSettings::runMaximized)
                              .integer("SystemTrayIcon", &RunSettings::systemTrayIcon)
                              .integer("RunMode", &RunSettings::runMode, 0, 1)
                              .integer("LowerCase", &RunSettings::lowerCase)
                              .integer("DesktopIcon", &RunSettings::desktopIcon)
                              .integer("QvdAssoc", &RunSettings::qvdAssoc)
                              .integer("SwitchAnnoTab", &RunSettings::switchAnnoTab);
    return t;
}

}  // namespace

void RunSettings::load(const platform::SettingsStore& s)
{
    table().load(s, *this);
}

void RunSettings::save(platform::SettingsStore& s) const
{
    table().save(s, *this);
    // FirstRun has no field and so no table row: load ignores it, and each save writes 0 whatever
    // the options hold. Taking the group from the table keeps it beside them.
    s.writeInt(table().group(), "FirstRun", 0);
}
