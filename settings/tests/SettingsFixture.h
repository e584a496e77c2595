#pragma once

#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsTestSupport.h"
#include "settings/DisplayMetrics.h"
#include "settings/SettingsLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An empty in-memory store as the process's settings, a fixed two-monitor
// screen and a known Documents folder; the screen source records each query.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setUserSettings(platform::SettingsStore::inMemory());
        metrics.bitsPerPixel = 32;
        metrics.bitsPerPlane = 32;
        metrics.primaryScreen = {1920, 1080};
        metrics.virtualScreen = {0, 0, 3200, 1080};
        metrics.captionButtonWidth = 36;
        SetDisplayMetricsSource([this] {
            calls.push_back("metrics");
            return metrics;
        });
    }
    void TearDown() override
    {
        SetDisplayMetricsSource({});
        platform::setUserSettings(platform::SettingsStore::inMemory());
    }

    // What the program hands the loads: the explorer's Documents folder and
    // fixed drives.
    SettingsSources sources()
    {
        return {QStringLiteral("/home/u/Documents"), [this](int letter) { return letter == fixedDrive; }};
    }

    platform::SettingsStore& store() { return platform::userSettings(); }

    DisplayMetrics metrics;
    int fixedDrive = 2;
    std::vector<std::string> calls;
};
