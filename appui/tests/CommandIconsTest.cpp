/*
 * Checks that command pictures are drawn at the right size, stand out from the skins and reach the
 * actions of a registry. Icons are rendered to images, and drawnLightness reduces an image to one
 * number to compare. Icon theme and palette are shared by the whole process, so tests choose the
 * theme they depend on, and the skin test ends by applying the default again.
 */
#include "appui/CommandIcons.h"
#include "appui/VisualThemes.h"
#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// The mean lightness of the icon's clearly drawn pixels; -1 when it has none.
int drawnLightness(const QImage& image)
{
    long long sum = 0;
    long long count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Half-transparent edge pixels are left out, since what is seen there is largely the
            // background and not the stored colour.
            if (pixel.alpha() > 160) {
                sum += pixel.lightness();
                ++count;
            }
        }
    }
    // An all-black picture gives 0 and an empty one -1, so a result of at least 0 proves that
    // something was drawn.
    return count ? int(sum / count) : -1;
}

TEST(CommandIconsTest, EveryPictureIsDrawnAtBothSizesAndRatios)
{
    UseIconTheme(false);
    for (const auto& [id, name] : CommandIconTable()) {
        const QIcon icon = CommandIcon(id);
        ASSERT_FALSE(icon.isNull()) << name;
        for (const int size : {16, 32}) {
            for (const qreal ratio : {1.0, 2.0}) {
                const QImage image = icon.pixmap(QSize(size, size), ratio).toImage();
                // Drawn at the device's pixel size, not scaled up from a smaller one.
                EXPECT_EQ(image.size(), QSize(size, size) * ratio) << name << " " << size << " x" << ratio;
                // The size check alone would pass for a fully transparent image.
                EXPECT_GE(drawnLightness(image), 0) << name << " " << size << " x" << ratio;
            }
        }
    }
}

TEST(CommandIconsTest, TheProgramHasAPictureOfItsOwnAtEverySize)
{
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 64, 256}) {
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(image.size(), QSize(size, size)) << size;
        // Its blue ground, not a theme's stand-in.
        const QColor ground = image.pixelColor(size / 2, size / 8);
        // The sample scales with the icon: pixel (8, 2) at size 16, pixel (128, 32) at size 256.
        EXPECT_GT(ground.blue(), ground.red() + 60) << size;
    }
}

TEST(CommandIconsTest, EveryPictureStandsOutFromEverySkin)
{
    for (const VisualTheme& skin : kVisualThemes) {
        // The icons are fetched after this call because it also selects the light or dark icon
        // theme.
        ASSERT_TRUE(ApplyVisualTheme(skin.theme));
        const int window = QApplication::palette().color(QPalette::Window).lightness();
        for (const auto& [id, name] : CommandIconTable()) {
            const int drawn = drawnLightness(CommandIcon(id).pixmap(QSize(32, 32)).toImage());
            // Needed beside the contrast check: on a white window an empty picture gives |-1 -
            // 255| = 256, which would pass as contrast.
            EXPECT_GE(drawn, 0) << name << " on " << skin.caption;
            EXPECT_GT(std::abs(drawn - window), 50) << name << " on " << skin.caption;
        }
    }
    ApplyVisualTheme(kDefaultVisualTheme);
}

TEST(CommandIconsTest, ActionsBoundAfterInstallingShowTheirCommandsPicture)
{
    UseIconTheme(false);
    platform::CommandRegistry registry;
    InstallCommandIcons(registry);
    // The registry is given as parent too, so it owns the actions and deletes them at the end of
    // the test.
    QAction* save = registry.createAction(ID_FILE_SAVE_AS, QStringLiteral("Save"), &registry);
    EXPECT_EQ(save->icon().name(), QStringLiteral("document-save"));
    const QIcon own(QPixmap(8, 8));
    QAction* kept = new QAction(own, QStringLiteral("Print"), &registry);
    registry.bind(kept, ID_PRINT);
    // An icon the action already has must survive binding; the cache key identifies it without
    // comparing pixels.
    EXPECT_EQ(kept->icon().cacheKey(), own.cacheKey());
    EXPECT_TRUE(registry.createAction(ID_SKIN_BLUE, QStringLiteral("Blue"), &registry)->icon().isNull());
}

}  // namespace
