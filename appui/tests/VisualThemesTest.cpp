#include "appui/VisualThemes.h"
#include "common/CommandIds.h"

#include <QApplication>
#include <QPalette>
#include <QSet>
#include <gtest/gtest.h>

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
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            EXPECT_NE(palette.color(QPalette::Disabled, role), palette.color(QPalette::Active, role)) << theme.caption;
    }
    EXPECT_EQ(windows.size(), qsizetype(kVisualThemes.size()));
    EXPECT_FALSE(ApplyVisualTheme(99));
    EXPECT_EQ(CurrentVisualTheme(), kVisualThemes.back().theme);
    EXPECT_EQ(VisualThemeOfCommand(ID_FILE_OPEN), 0);
    ApplyVisualTheme(kDefaultVisualTheme);
}

}  // namespace
