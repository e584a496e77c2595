/*
 * Checks which screen area the full-screen view is given and where it paints the picture, without
 * opening a window. The area test uses invented monitor sizes, while the painting tests grab the
 * hidden widget as an image and probe single pixels. The margins come from the global view
 * settings, so the fixture saves and restores them around each test.
 */
#include "annotation/ImgEditDoc.h"
#include "annotation/ViewBackground.h"
#include "appui/XWndFullScreenView.h"
#include "settings/DisplayMetrics.h"
#include "settings/ViewSettings.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(FullScreenViewRect, MonitorOptionChoosesPrimaryOrVirtualScreen)
{
    DisplayMetrics twoMonitors;
    // The primary monitor sits to the right of one 1280 wide, so its right edge is 1280 + 1920 =
    // 3200.
    twoMonitors.primaryOrigin = {1280, 0};
    twoMonitors.primaryScreen = {1920, 1080};
    twoMonitors.virtualScreen = {0, 0, 3200, 1080};
    struct Case {
        int monitor;
        platform::Rect expected;
    };
    const Case cases[] = {
        {0, {1280, 0, 3200, 1080}},
        {1, {0, 0, 3200, 1080}},
        // Anything but 1 keeps to the primary monitor.
        {2, {1280, 0, 3200, 1080}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FullScreenViewRect(c.monitor, twoMonitors), c.expected) << "Monitor " << c.monitor;
}

// Where the picture lands in a 400 x 300 view, drawn as the window paints.
class FullScreenPictureTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = g_ViewSettings; }
    void TearDown() override { g_ViewSettings = m_saved; }

    QImage shown(CImgEditDoc* document)
    {
        XWndFullScreenView view(
            0, 0, 400, 300, [document] { return document; }, [] {});
        // Grabbing paints the widget without showing it, so the keyboard is not taken. The fixed
        // format lets whole images be compared.
        return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    ViewSettings m_saved;
};

TEST_F(FullScreenPictureTest, PictureIsCentredInsideTheMarginsOrStartsAtTheEdge)
{
    g_ViewSettings.xOrigin = 20;
    g_ViewSettings.yOrigin = 30;
    struct Case {
        QSize picture;
        QPoint topLeft;
    };
    // The first picture is centred: (400 - 100) / 2 = 150 and (300 - 80) / 2 = 110. For the last
    // one centring would give 10 and 10, so the margins 20 and 30 win.
    const Case cases[] = {
        {{100, 80}, {150, 110}},
        // Wider than the view: no horizontal margin, drawn from the left edge.
        {{500, 80}, {0, 110}},
        // Small enough that centring would cross the margins.
        {{380, 280}, {20, 30}},
    };
    for (const Case& c : cases) {
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::red);
        CImgEditDoc document;
        document.NewFromBitmap(&picture, QStringLiteral("shot"), 96);
        const QImage image = shown(&document);
        const QColor red(Qt::red);
        EXPECT_EQ(image.pixelColor(c.topLeft), red) << c.picture.width() << "x" << c.picture.height();
        // The pixel just before the corner must not be red, which pins the edge exactly; at 0
        // there is no such pixel.
        if (c.topLeft.x() > 0) {
            EXPECT_NE(image.pixelColor(c.topLeft - QPoint(1, 0)), red);
        }
        if (c.topLeft.y() > 0) {
            EXPECT_NE(image.pixelColor(c.topLeft - QPoint(0, 1)), red);
        }
    }
}

TEST_F(FullScreenPictureTest, WithoutAPictureOnlyTheBackgroundIsDrawn)
{
    QImage background(400, 300, QImage::Format_RGB32);
    {
        QPainter painter(&background);
        FillViewBackground(painter, background.size());
    }
    CImgEditDoc empty;
    // No document and a document without a picture take different early exits in paintEvent, with
    // the same result.
    EXPECT_EQ(shown(nullptr), background);
    EXPECT_EQ(shown(&empty), background);
}

}  // namespace
