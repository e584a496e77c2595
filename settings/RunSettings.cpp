#include "settings/RunSettings.h"

#include "platform/settings/SettingsStore.h"

RunSettings g_RunSettings;

void RunSettings::load(const platform::SettingsStore& s)
{
    showRunInBgMsg = s.readInt("QuorvaneSetup", "ShowRunInBgMsg", 1);
    autoStart = s.readInt("QuorvaneSetup", "AutoStart", 0);
    runMinimized = s.readInt("QuorvaneSetup", "RunMinimized", 0);
    runMaximized = s.readInt("QuorvaneSetup", "RunMaximized", 0);
    systemTrayIcon = s.readInt("QuorvaneSetup", "SystemTrayIcon", 1);
    runMode = s.readIntInRange("QuorvaneSetup", "RunMode", 0, 0, 1);
    lowerCase = s.readInt("QuorvaneSetup", "LowerCase", 1);
    desktopIcon = s.readInt("QuorvaneSetup", "DesktopIcon", 1);
    qvdAssoc = s.readInt("QuorvaneSetup", "QvdAssoc", 1);
    switchAnnoTab = s.readInt("QuorvaneSetup", "SwitchAnnoTab", 0);
}

void RunSettings::save(platform::SettingsStore& s) const
{
    s.writeInt("QuorvaneSetup", "ShowRunInBgMsg", showRunInBgMsg);
    s.writeInt("QuorvaneSetup", "AutoStart", autoStart);
    s.writeInt("QuorvaneSetup", "RunMinimized", runMinimized);
    s.writeInt("QuorvaneSetup", "RunMaximized", runMaximized);
    s.writeInt("QuorvaneSetup", "SystemTrayIcon", systemTrayIcon);
    s.writeInt("QuorvaneSetup", "RunMode", runMode);
    s.writeInt("QuorvaneSetup", "LowerCase", lowerCase);
    s.writeInt("QuorvaneSetup", "DesktopIcon", desktopIcon);
    s.writeInt("QuorvaneSetup", "QvdAssoc", qvdAssoc);
    s.writeInt("QuorvaneSetup", "SwitchAnnoTab", switchAnnoTab);
    s.writeInt("QuorvaneSetup", "FirstRun", 0);
}
