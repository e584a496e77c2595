#pragma once

#include "platform/core/Color.h"

#include <QString>

#include <cstdint>

namespace platform {
class SettingsStore;
}

// The My Work options (group RunState).
struct MyWorkOptions {
    int32_t autoSaveCapture = 1;
    int32_t autoSavePaste = 1;
    int32_t autoSaveOpen = 0;
    int32_t autoSaveChanges = 1;
    int32_t confirmDelete = 1;
    int32_t moveChangeToTop = 1;
    int32_t showImageIndex = 1;
    int32_t displayWarning = 1;
    int32_t warningPoint = 500;
    int32_t imageHeight = 100;  // 70-180; anything else reads as 100
    int32_t imageAlign = 0;
    int32_t exitOption = 0;  // 0 keep, 1 delete Today, 2 delete all
    int32_t gradient = 1;
    int32_t customizeHeader = 0;
    platform::COLORREF activeColor = 255;
    platform::COLORREF headerColor1 = 0xFFFFFF;
    platform::COLORREF headerColor2 = 0xFFFFFF;
    platform::COLORREF textColor = 0;

    void load(const platform::SettingsStore& store);
    void save(platform::SettingsStore& store) const;
};

extern MyWorkOptions g_MyWorkOptions;

void LoadMyWorkOptions(const platform::SettingsStore& store);
void SaveMyWorkOptions(platform::SettingsStore& store);

// The folder of the My Work store (RunState "MyWorkFolder"); empty when unset.
QString LoadMyWorkFolder(const platform::SettingsStore& store);
bool HasMyWorkFolder(const platform::SettingsStore& store);
void SaveMyWorkFolder(platform::SettingsStore& store, const QString& folder);
