/*
 * Grabs screen rectangles holding windows of known colours and compares the result with what
 * ColorWindow says belongs there. Each window has to be on the screen before the grab, hence the
 * ASSERT on isShown. The two outputs differ in layout: grabToDib24 fills the caller's buffer with
 * bottom-up rows of blue, green and red bytes, while grabToImage returns a QImage addressed from
 * the top left.
 */
#include "platform/x11/ScreenGrabber.h"

#include "ColorWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

using platform::Rect;
using platform::ScreenGrabber;
using platform::test::ColorWindow;

namespace {

// Pure red, green and blue, and colours of three different bytes such as 0x123456, make a swapped
// channel visible.
const std::vector<QRgb> kColors = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000, 0x808080, 0xFEDCBA};

}  // namespace

TEST(ScreenGrabber, GrabsAWindowIntoExactDibRows)
{
    const Rect rect{200, 150, 262, 190};  // 62 pixels: rows of 186 bytes padded to 188
    ColorWindow window(rect, 2, 4, kColors);
    ASSERT_TRUE(window.isShown());
    ScreenGrabber grabber;
    ASSERT_TRUE(grabber.isOpen()) << grabber.errorText().toStdString();

    const qsizetype stride = 188;
    // Every byte is written, the padding included.
    std::vector<uint8_t> dib(size_t(stride) * rect.height(), 0xEE);
    ASSERT_TRUE(grabber.grabToDib24(rect, dib.data(), stride));

    // The expected padding is 0, so a padding byte still at 0xEE after the grab fails the
    // comparison.
    std::vector<uint8_t> expected(dib.size(), 0);
    for (int y = 0; y < rect.height(); ++y) {
        // Rows are stored bottom-up: of the 40 rows, y = 0 starts at byte 188 * 39 = 7332 and y =
        // 39 at byte 0.
        uint8_t* row = expected.data() + stride * (rect.height() - 1 - y);
        for (int x = 0; x < rect.width(); ++x) {
            const QRgb c = window.colorAt(x, y);
            row[3 * x] = uint8_t(qBlue(c));
            row[3 * x + 1] = uint8_t(qGreen(c));
            row[3 * x + 2] = uint8_t(qRed(c));
        }
    }
    EXPECT_EQ(dib, expected);

    const QImage image = grabber.grabToImage(rect);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), window.colorAt(0, 0));
    EXPECT_EQ(image.pixel(61, 39), window.colorAt(61, 39));
}

TEST(ScreenGrabber, PartsOffTheScreenStayBlack)
{
    ColorWindow corner({0, 0, 30, 30}, 1, 1, {0x4080C0});
    ASSERT_TRUE(corner.isShown());
    ScreenGrabber grabber;
    ASSERT_TRUE(grabber.isOpen());

    // 30 x 25 pixels with the screen's origin at image pixel (10, 5), so column 9 is the last one
    // off the screen.
    const QImage image = grabber.grabToImage({-10, -5, 20, 20});
    ASSERT_EQ(image.size(), QSize(30, 25));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(9, 20), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(10, 5), qRgb(0x40, 0x80, 0xC0));
    EXPECT_EQ(image.pixel(29, 24), qRgb(0x40, 0x80, 0xC0));

    // Four pixels of three bytes make 12, already a multiple of 4, so these rows have no padding.
    uint8_t dib[12 * 4];
    std::fill(std::begin(dib), std::end(dib), 0xEE);
    // Only the right two columns and lower two rows of this 4 x 4 rectangle are on the screen; a
    // pixel 0x4080C0 is stored there as C0 80 40.
    ASSERT_TRUE(grabber.grabToDib24({-2, -2, 2, 2}, dib, 12));
    // Rows bottom-up: the two stored last are the top ones, off the screen.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(dib), 48).toHex(),
              "000000000000c08040c08040"
              "000000000000c08040c08040"
              "000000000000000000000000"
              "000000000000000000000000");

    const Rect screen = grabber.screenRect();
    EXPECT_EQ(screen.left, 0);
    EXPECT_GT(screen.width(), 0);
    const QImage outside = grabber.grabToImage({screen.right + 5, 0, screen.right + 10, 5});
    ASSERT_FALSE(outside.isNull()) << "wholly off the screen is black, not a failure";
    EXPECT_EQ(outside.pixel(2, 2), qRgb(0, 0, 0));
}

TEST(ScreenGrabber, ReusesItsSegmentAndGrowsItWhenNeeded)
{
    ColorWindow window({100, 100, 400, 300}, 1, 2, {0x010203, 0x040506});
    ASSERT_TRUE(window.isShown());
    ScreenGrabber grabber;
    // One grabber takes 10 x 10, then 300 x 200, then 10 x 10 pixels again, so both growing and a
    // small grab after a large one are covered.
    for (const Rect& rect : {Rect{100, 100, 110, 110}, Rect{100, 100, 400, 300}, Rect{250, 100, 260, 110}}) {
        const QImage image = grabber.grabToImage(rect);
        ASSERT_FALSE(image.isNull()) << grabber.errorText().toStdString();
        // The window starts at (100, 100), so subtracting 100 gives window coordinates; right and
        // bottom are exclusive, hence 101 for the last pixel.
        EXPECT_EQ(image.pixel(0, 0), window.colorAt(rect.left - 100, rect.top - 100));
        EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1),
                  window.colorAt(rect.right - 101, rect.bottom - 101));
    }
}

TEST(ScreenGrabber, WithoutADisplayEveryGrabFailsWithAReason)
{
    // The variable belongs to the whole process, so it is put back at the end for later tests.
    // EXPECT rather than ASSERT lets a failed check still get there.
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":nonexistent");
    ScreenGrabber grabber;
    EXPECT_FALSE(grabber.isOpen());
    EXPECT_FALSE(grabber.errorText().isEmpty());
    uint8_t bits[4];
    EXPECT_FALSE(grabber.grabToDib24({0, 0, 1, 1}, bits, 4));
    EXPECT_TRUE(grabber.grabToImage({0, 0, 1, 1}).isNull());
    qputenv("DISPLAY", display);
}

TEST(ScreenGrabber, AScreenTallerThanOneBandFitsTogetherAtTheBandEdges)
{
    // Bands of 2 MiB: at 1920 pixels a band is a few hundred rows, so rows of
    // one-pixel-high cells catch a band that is lost, repeated or shifted by
    // a row.
    ScreenGrabber grabber(int64_t(2) << 20);
    ASSERT_TRUE(grabber.isOpen()) << grabber.errorText().toStdString();
    const Rect screen = grabber.screenRect();
    const int rows = std::min(screen.height(), 1200);
    std::vector<QRgb> colors;
    // Eight colours alone would repeat and hide a shift by eight rows. XOR with the row number
    // tells them apart: row 0 is 0xFF0000, row 8 is 0xFF0008.
    for (int y = 0; y < rows; ++y)
        colors.push_back(kColors[size_t(y) % kColors.size()] ^ QRgb(y));
    const Rect rect{0, 0, screen.width(), rows};
    ColorWindow window(rect, rows, 1, colors);
    ASSERT_TRUE(window.isShown());

    // Rounds a row up to a multiple of 4 bytes: 1366 pixels take 4098 bytes and get a stride of
    // 4100.
    const qsizetype stride = (qsizetype(rect.width()) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> dib(size_t(stride) * size_t(rows), 0xEE);
    ASSERT_TRUE(grabber.grabToDib24(rect, dib.data(), stride));
    const QImage image = grabber.grabToImage(rect);
    ASSERT_EQ(image.size(), QSize(rect.width(), rows));
    for (int y = 0; y < rows; ++y) {
        const uint8_t* row = dib.data() + stride * (rows - 1 - y);
        for (const int x : {0, rect.width() / 2, rect.width() - 1}) {
            const QRgb c = window.colorAt(x, y);
            ASSERT_EQ(qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]), c) << x << "," << y;
            ASSERT_EQ(image.pixel(x, y), c) << x << "," << y;
        }
    }
}
