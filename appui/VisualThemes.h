#pragma once

#include "common/CommandIds.h"

#include <QString>

#include <array>

// The Skin menu's six looks, each a palette of the whole application. The
// theme numbers are the ones kept with the window layout.
struct VisualTheme {
    uint command;
    const char* caption;
    int theme;
};

inline constexpr std::array<VisualTheme, 6> kVisualThemes{{
    {ID_SKIN_SILVER, "Silver", 15},
    {ID_SKIN_BLUE, "Blue", 13},
    {ID_SKIN_GRAY, "Gray", 14},
    {ID_SKIN_WHITE, "White", 22},
    {ID_SKIN_AQUA, "Aqua", 24},
    {ID_SKIN_BLACK, "Black", 23},
}};

inline constexpr int kDefaultVisualTheme = 13;

// The theme of a Skin command; 0 for another command.
int VisualThemeOfCommand(uint command);
// Sets the application's palette for the theme; false (nothing changed) for
// an unknown theme.
bool ApplyVisualTheme(int theme);
// The theme applied last.
int CurrentVisualTheme();
