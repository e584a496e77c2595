/*
 * Applies each skin in the table in turn and inspects the palette the application then holds: text
 * against window colour, and how far disabled text fades. The window colours are gathered along
 * the way to compare the skins with each other. The skin is application-wide state, so the default
 * is put back at the end.
 */
#include "appui/VisualThemes.h"
#include "common/CommandIds.h"

#include <QApplication>
#include <QPalette>
#include <QSet>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(VisualThemesTest, EverySkinHasAPaletteOfItsOwn)
{
    QSet<QRgb> windows;
    for (const VisualTheme& theme : kVisualThemes) {
        EXPECT_EQ(VisualThemeOfCommand(theme.command), theme.theme);
        ASSERT_TRUE(ApplyVisualTheme(theme.theme)) << theme.caption;
        EXPECT_EQ(CurrentVisualTheme(), theme.theme);
        const QPalette palette = QApplication::palette();
        windows.insert(palette.color(QPalette::Window).rgb());
        EXPECT_NE(palette.color(QPalette::WindowText), palette.color(QPalette::Window)) << theme.caption;
        // A disabled item must look greyed: nearer the window than live text.
        const auto distance = [&](QPalette::ColorGroup group, QPalette::ColorRole role) {
            return std::abs(palette.color(group, role).lightness() -
                            palette.color(QPalette::Active, QPalette::Window).lightness());
        };
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            // Both limits together demand live text at least 82 steps of lightness from the
            // window: disabled text must then lie at 41.
            EXPECT_LT(distance(QPalette::Disabled, role), distance(QPalette::Active, role) - 40)
                << theme.caption << " role " << role;
            EXPECT_GT(distance(QPalette::Disabled, role), 40) << theme.caption << " role " << role;
        }
    }
    // The set drops duplicates, so two skins sharing a window colour make it smaller than the
    // table.
    EXPECT_EQ(windows.size(), qsizetype(kVisualThemes.size()));
    EXPECT_FALSE(ApplyVisualTheme(99));
    // A refused number leaves the loop's last skin in force.
    EXPECT_EQ(CurrentVisualTheme(), kVisualThemes.back().theme);
    EXPECT_EQ(VisualThemeOfCommand(ID_FILE_OPEN), 0);
    ApplyVisualTheme(kDefaultVisualTheme);
}

}  // namespace
