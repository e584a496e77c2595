#pragma once

#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsTestSupport.h"
#include "settings/DisplayMetrics.h"
#include "settings/SettingsSeams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An empty in-memory store as the process's settings, a fixed two-monitor
// screen and a known Documents folder; the seams record what they are asked.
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
        installSeams();
    }
    void TearDown() override
    {
        SetSettingsSeams({});
        platform::setUserSettings(platform::SettingsStore::inMemory());
    }

    void installSeams()
    {
        SettingsSeams seams;
        seams.displayMetrics = [this] {
            calls.push_back("metrics");
            return metrics;
        };
        seams.documentsFolder = [] { return QStringLiteral("/home/u/Documents"); };
        seams.isFixedDrive = [this](int letter) { return letter == fixedDrive; };
        seams.syncShortcutSettings = [this] { calls.push_back("shortcuts"); };
        seams.passSnapRect = [this](const platform::Rect& r) {
            calls.push_back(r.isEmpty() ? "snaprect-empty" : "snaprect");
        };
        seams.buildSnapshotButtons = [this] { calls.push_back("buttons"); };
        seams.loadPrintSettings = [this](const platform::SettingsStore&) { calls.push_back("print"); };
        seams.setPrintTime = [this](time_t t) {
            calls.push_back("printtime");
            printTime = t;
        };
        seams.resetCaptureBuffers = [this] { calls.push_back("buffers"); };
        seams.now = [] { return time_t(1236211200); };
        SetSettingsSeams(seams);
    }

    platform::SettingsStore& store() { return platform::userSettings(); }

    DisplayMetrics metrics;
    int fixedDrive = 2;
    std::vector<std::string> calls;
    time_t printTime = 0;
};
