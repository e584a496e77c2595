#pragma once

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
    {52843, "Silver", 15},
    {52835, "Blue", 13},
    {52832, "Gray", 14},
    {52833, "White", 22},
    {52834, "Aqua", 24},
    {52825, "Black", 23},
}};

inline constexpr int kDefaultVisualTheme = 13;

// The theme of a Skin command; 0 for another command.
int VisualThemeOfCommand(uint command);
// Sets the application's palette for the theme; false (nothing changed) for
// an unknown theme.
bool ApplyVisualTheme(int theme);
// The theme applied last.
int CurrentVisualTheme();
