#pragma once

#include <array>
#include <cstdint>

namespace platform {
class SettingsStore;
}

// For each colour of the 16-colour palette: 0 it becomes black, 1 white
// (group ColorTable, values "BW%d").
struct BlackWhiteTable {
    std::array<uint8_t, 16> entries{0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 1, 1};

    void load(const platform::SettingsStore& store);
    void save(platform::SettingsStore& store) const;
};

extern BlackWhiteTable g_BlackWhiteTable;

void LoadColorTable(const platform::SettingsStore& store);
// Written when the black-and-white dialog closes with OK.
void SaveColorTable(platform::SettingsStore& store);
