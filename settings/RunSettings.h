#pragma once

#include <cstdint>

namespace platform {
class SettingsStore;
}

// How Quorvane starts and runs (group QuorvaneSetup).
struct RunSettings {
    int32_t showRunInBgMsg = 1;
    int32_t autoStart = 0;
    int32_t runMinimized = 0;
    int32_t runMaximized = 0;
    int32_t systemTrayIcon = 1;
    int32_t runMode = 0;  // 0 foreground, 1 background
    int32_t lowerCase = 1;
    int32_t desktopIcon = 1;
    int32_t qvdAssoc = 1;
    int32_t switchAnnoTab = 0;

    void load(const platform::SettingsStore& store);
    // Also writes FirstRun as 0.
    void save(platform::SettingsStore& store) const;
};

extern RunSettings g_RunSettings;
