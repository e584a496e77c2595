/*
 * Captures from a live X display and compares the pixels with windows of known colours. One test
 * follows a capture through the shared capture image into a DIB, a bitmap and back; the other lets
 * the rectangle reach past the screen's corner.
 */
#include "imaging/CaptureBuffers.h"
#include "imaging/XImage.h"
#include "platform/x11/tests/ColorWindow.h"

#include <gtest/gtest.h>

using platform::Rect;
using platform::test::ColorWindow;

TEST(XImageScreen, CaptureScreenRectGivesExactDibBytes)
{
    const Rect rect{300, 200, 341, 230};  // 41 pixels: rows of 123 bytes padded to 124
    ColorWindow window(rect, 3, 3,
                       {0xFF0000, 0x00FF00, 0x0000FF, 0x102030, 0xFFFFFF, 0x000000, 0x7F7F7F, 0xC0FFEE, 0x010101});
    ASSERT_TRUE(window.isShown());

    XImage& image = *g_pCaptureImage;
    ASSERT_TRUE(image.CaptureScreenRect(rect)) << image.m_nErrorId;
    EXPECT_EQ(image.m_nWidth, 41);
    EXPECT_EQ(image.m_nHeight, 30);
    EXPECT_EQ(image.m_nBitsPerPixel, 24);
    EXPECT_FALSE(image.HasDDB());

    const QByteArray header(reinterpret_cast<const char*>(image.m_hDibHeader.data()),
                            qsizetype(image.m_hDibHeader.size()));
    // The fields are little-endian: 0x29 is the width 41 and 0x1e the height 30. A positive height
    // means that the bottom row is stored first.
    EXPECT_EQ(header.toHex(),
              "28000000"
              "29000000"
              "1e000000"
              "0100"
              "1800"
              "00000000"
              "00000000"
              "00000000"
              "00000000"
              "00000000"
              "00000000");

    QByteArray expected(124 * 30, '\0');
    for (int y = 0; y < 30; ++y) {
        // Screen row 0 goes into the last stored row, 29. The byte after the 123 pixel bytes stays
        // zero, so the padding is compared too.
        char* row = expected.data() + 124 * (29 - y);
        for (int x = 0; x < 41; ++x) {
            const QRgb c = window.colorAt(x, y);
            row[3 * x] = char(qBlue(c));
            row[3 * x + 1] = char(qGreen(c));
            row[3 * x + 2] = char(qRed(c));
        }
    }
    const QByteArray bits(reinterpret_cast<const char*>(image.m_hDibBits.data()), qsizetype(image.m_hDibBits.size()));
    EXPECT_EQ(bits, expected);

    // The picture goes on to the bitmap and back unchanged.
    ASSERT_EQ(image.BitmapFromDIB(), 1);
    image.InitInfo();
    EXPECT_EQ(image.m_nFileType, 254);
    XImage again;
    again.m_pBitmap = std::make_unique<platform::LibraryBitmap>(*image.m_pBitmap);
    again.UpdateInfo();
    ASSERT_TRUE(again.MakeDIB());
    EXPECT_TRUE(again.IsSameImage(image));
    // The capture image is global, so it is emptied for whatever runs next.
    ResetCaptureBuffers();
}

TEST(XImageScreen, CaptureReachingBeyondTheScreenIsBlackThere)
{
    ColorWindow corner({0, 0, 8, 8}, 1, 1, {0xABCDEF});
    ASSERT_TRUE(corner.isShown());
    XImage image;
    // The capture is 8 x 8 and begins at -4, so image pixel (4, 4) is screen pixel (0, 0). Pixel
    // (3, 7) is screen (-1, 3): one coordinate outside is enough to make it black.
    ASSERT_TRUE(image.CaptureScreenRect({-4, -4, 4, 4}));
    EXPECT_EQ(image.GetPixel(0, 0), 0u);
    EXPECT_EQ(image.GetPixel(3, 7), 0u);
    EXPECT_EQ(image.GetPixel(4, 4), platform::RGB(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(image.GetPixel(7, 7), platform::RGB(0xAB, 0xCD, 0xEF));
}
