/*
 * Changes the look of the whole application by finding a theme number in a colour table and
 * building a palette from that row. The same step picks the icon theme and records the number, so
 * an unknown number leaves all three as they were. A command id has to pass through
 * VisualThemeOfCommand first to become such a number.
 */
#include "appui/VisualThemes.h"

#include "appui/CommandIcons.h"

#include <QApplication>
#include <QPalette>

namespace {

// Holds the default before any palette has been set, so CurrentVisualTheme answers 13 even when
// ApplyVisualTheme has not run.
int g_currentTheme = kDefaultVisualTheme;

struct ThemeColors {
    int theme;
    QRgb window, base, button, text, highlight;
};

// A theme without a row here is refused by ApplyVisualTheme, even if kVisualThemes lists it.
constexpr ThemeColors kColors[] = {
    {15, 0xE9ECEE, 0xFFFFFF, 0xDDE2E7, 0x1E1E1E, 0x6F8FB5}, {13, 0xDCE6F4, 0xFFFFFF, 0xC9D9EF, 0x15233A, 0x3D6DB5},
    {14, 0xD4D4D4, 0xF4F4F4, 0xC4C4C4, 0x1A1A1A, 0x5A5A5A}, {22, 0xFFFFFF, 0xFFFFFF, 0xF3F3F3, 0x202020, 0x2B78D4},
    {24, 0xD9F0F2, 0xFFFFFF, 0xBDE5E8, 0x10393D, 0x1E8A96}, {23, 0x2D2D30, 0x1E1E1E, 0x3C3C40, 0xF0F0F0, 0x3E7BC4},
};

QPalette paletteOf(const ThemeColors& c)
{
    const QColor text(c.text);
    QPalette palette(QColor(c.button), QColor(c.window));
    palette.setColor(QPalette::Base, QColor(c.base));
    palette.setColor(QPalette::AlternateBase, QColor(c.window));
    // Disabled texts (menu items, buttons, labels) lie halfway between the
    // text and the window, so they read as greyed on light and dark skins.
    const QColor window(c.window);
    // For theme 13 the red part is (21 + 220) / 2 = 120.
    const QColor greyed((text.red() + window.red()) / 2, (text.green() + window.green()) / 2,
                        (text.blue() + window.blue()) / 2);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        // Setting a role without a group fills the disabled group too, so the greyed colour must
        // come second or it would be overwritten.
        palette.setColor(role, text);
        palette.setColor(QPalette::Disabled, role, greyed);
    }
    palette.setColor(QPalette::ToolTipBase, QColor(c.base));
    palette.setColor(QPalette::Highlight, QColor(c.highlight));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

}  // namespace

int VisualThemeOfCommand(uint command)
{
    for (const VisualTheme& theme : kVisualThemes) {
        if (theme.command == command)
            return theme.theme;
    }
    return 0;
}

bool ApplyVisualTheme(int theme)
{
    for (const ThemeColors& colors : kColors) {
        if (colors.theme == theme) {
            QApplication::setPalette(paletteOf(colors));
            // Light text marks a dark skin, whose icons come from the dark theme.
            UseIconTheme(QColor(colors.text).lightness() > 128);
            g_currentTheme = theme;
            return true;
        }
    }
    return false;
}

int CurrentVisualTheme()
{
    return g_currentTheme;
}
