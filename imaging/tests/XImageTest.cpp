/*
 * Exercises XImage in its three forms, the library bitmap, the packed DIB and the device bitmap,
 * and the conversions between them. Small pictures with computed colours are built either as a
 * bitmap, from which a DIB is derived, or directly as DIB bytes in both row orders. Exact bytes,
 * pixels and rectangles are then compared. Further tests cover copying, titles, layout, drawing,
 * animation and the global capture buffers.
 */
#include "imaging/CaptureBuffers.h"
#include "imaging/XImage.h"
#include "settings/ViewSettings.h"

#include <gtest/gtest.h>

#include <QMovie>
#include <QPainter>

#include <cstring>
#include <random>
#include <set>

using platform::LibraryBitmap;
using platform::Rect;
using platform::RGB;
using platform::RGBQUAD;

namespace {

// An image holding a bitmap, as a load leaves it.
std::unique_ptr<XImage> imageOf(LibraryBitmap bitmap)
{
    // The bitmap goes in before UpdateInfo, which brings the image's own fields into line with it.
    // No DIB is requested here; tests that need one call MakeDIB or a method that works on the
    // DIB.
    auto image = std::make_unique<XImage>();
    image->m_pBitmap = std::make_unique<LibraryBitmap>(std::move(bitmap));
    image->UpdateInfo();
    return image;
}

// A bitmap of the given depth whose pixels use the first `colors` colours of
// a table of distinct greys-and-hues (indexed depths) or distinct values.
LibraryBitmap bitmapWithColors(int width, int height, int depth, int colors)
{
    // For the requested number of colours to appear, there must be at least that many pixels and,
    // at indexed depths, no more colours than 1 << depth. Above 8 bits the multiplier is odd, so
    // different values of c stay different in the low 24 bits.
    LibraryBitmap bitmap(width, height, depth);
    for (int i = 0; i < width * height; ++i) {
        const uint32_t c = uint32_t(i % colors);
        bitmap.setPixelIndex(i % width, i / width, depth <= 8 ? c : (c * 2654435761u) & 0xFFFFFF);
    }
    if (depth <= 8) {
        // Entries are in blue, green, red order: entry 1 is blue 1, green 3, red 254. Green wraps
        // past 255, but blue equals the index, so no two entries are alike.
        std::vector<RGBQUAD> table(size_t(1) << depth);
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = RGBQUAD{uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), 0};
        bitmap.setColorTable(table);
    }
    return bitmap;
}

// A 24-bit DIB made by hand, pixels by a function of (x, y from the top).
template <typename Color>
std::unique_ptr<XImage> dib24(int width, int height, Color color)
{
    auto image = std::make_unique<XImage>();
    image->m_nWidth = width;
    image->m_nHeight = height;
    image->m_nBitsPerPixel = 24;
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a pointer.
    EXPECT_TRUE(image->AllocHeader());
    image->m_hDibBits = platform::MemoryBlock::allocate(size_t(image->GetBitsSize()));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const platform::COLORREF c = color(x, y);
            // GetDibRow counts from the top, although the rows are stored bottom-up, so y needs no
            // turning round here.
            uint8_t* p = image->GetDibRow(y) + 3 * x;
            p[0] = platform::GetBValue(c);
            p[1] = platform::GetGValue(c);
            p[2] = platform::GetRValue(c);
        }
    return image;
}

// The same picture as a top-down 32-bit ARGB DIB.
template <typename Color>
std::unique_ptr<XImage> argb32(int width, int height, Color color)
{
    auto image = std::make_unique<XImage>();
    image->m_nWidth = width;
    image->m_nHeight = height;
    image->m_nBitsPerPixel = 32;
    EXPECT_TRUE(image->AllocHeader());
    image->m_hDibBits = platform::MemoryBlock::allocate(size_t(image->GetBitsSize()));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const platform::COLORREF c = color(x, y);
            // The alpha of 0x80 is deliberately neither 0 nor 255: colour reads, comparisons and
            // counts must come out the same as for the 24-bit picture, which has no alpha.
            const uint32_t argb = 0x80000000u | (uint32_t(platform::GetRValue(c)) << 16) |
                                  (uint32_t(platform::GetGValue(c)) << 8) | platform::GetBValue(c);
            // Rows of four-byte pixels need no padding, so the offset is simply (y x width + x) x
            // 4, counted from the top row.
            std::memcpy(image->m_hDibBits.data() + (size_t(y) * width + x) * 4, &argb, 4);
        }
    return image;
}

}  // namespace

TEST(XImage, StartsEmpty)
{
    const XImage image;
    EXPECT_FALSE(image.m_pBitmap);
    EXPECT_EQ(image.m_nTitleId, 3);
    EXPECT_EQ(image.m_nFileType, 0);
    EXPECT_FALSE(image.HasDIB());
    EXPECT_FALSE(image.HasDDB());
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetHeight(), 0);
    EXPECT_EQ(image.GetBitsPerPixel(), 4);
    EXPECT_EQ(image.GetZoomMode(), 2);
}

TEST(XImage, MakeDibNormalisesTheDepthAndKeepsThePixels)
{
    struct Case {
        int bitmapDepth;
        int dibDepth;
        int headerSize;
        int rowBytes;  // for a width of 13
    };
    // A header is 40 bytes plus four for each table entry: 40 + 4 x 16 = 104 at 4 bits. Rows are
    // rounded up to four bytes: 13 pixels at 4 bits take 52 bits, hence 8 bytes, and at 24 bits 39
    // bytes become 40. Depths 2 and 7 go up to the next DIB depth, while 16 and 32 become 24.
    for (const Case& c : {Case{1, 1, 48, 4}, Case{2, 4, 104, 8}, Case{4, 4, 104, 8}, Case{7, 8, 1064, 16},
                          Case{8, 8, 1064, 16}, Case{16, 24, 40, 40}, Case{24, 24, 40, 40}, Case{32, 24, 40, 40}}) {
        SCOPED_TRACE(testing::Message() << c.bitmapDepth << " bits");
        // 39 is 13 x 3, one value for each pixel.
        const int colors = c.bitmapDepth >= 16 ? 39 : 1 << c.bitmapDepth;
        auto image = imageOf(bitmapWithColors(13, 3, c.bitmapDepth, colors));
        ASSERT_TRUE(image->MakeDIB());
        EXPECT_EQ(image->m_nBitsPerPixel, c.dibDepth);
        EXPECT_EQ(image->GetHeaderSize(), c.headerSize);
        EXPECT_EQ(image->GetRowBytes(), c.rowBytes);
        EXPECT_EQ(image->m_hDibHeader.size(), size_t(c.headerSize));
        EXPECT_EQ(image->m_hDibBits.size(), size_t(c.rowBytes) * 3);
        EXPECT_EQ(image->m_pBitmap->bitsPerPixel(), c.bitmapDepth) << "the bitmap keeps its depth";

        const auto info = image->GetDibInfo();
        ASSERT_TRUE(info);
        // The fields not listed are zero, the image size among them, so readers must work out the
        // size from width, height and depth.
        EXPECT_EQ(*info, (platform::BITMAPINFOHEADER{40, 13, 3, 1, uint16_t(c.dibDepth)}));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(image->GetPixel(x, y), platform::fromQColor(QColor(image->m_pBitmap->pixel(x, y))))
                    << x << "," << y;
    }
}

TEST(XImage, PackedDibIsByteExact)
{
    LibraryBitmap bitmap(3, 2, 24);
    // Stored values read 0xRRGGBB: blue is the low byte, as in memory.
    bitmap.setPixelIndex(0, 0, 0xFF0000);  // top row: red, green, blue
    bitmap.setPixelIndex(1, 0, 0x00FF00);
    bitmap.setPixelIndex(2, 0, 0x0000FF);
    // Pixel (1, 1) is never set, and the black expected for it relies on a new bitmap starting out
    // zeroed.
    bitmap.setPixelIndex(0, 1, 0xFFFFFF);  // bottom row: white, black, grey
    bitmap.setPixelIndex(2, 1, 0x808080);
    auto image = imageOf(bitmap);
    ASSERT_TRUE(image->MakeDIB());
    const QByteArray header(reinterpret_cast<const char*>(image->m_hDibHeader.data()), 40);
    EXPECT_EQ(header.toHex(),
              "28000000"
              "03000000"
              "02000000"
              "0100"
              "1800"
              "00000000"
              "00000000"
              "00000000"
              "00000000"
              "00000000"
              "00000000");
    const QByteArray bits(reinterpret_cast<const char*>(image->m_hDibBits.data()), 24);
    EXPECT_EQ(bits.toHex(),
              "ffffff"
              "000000"
              "808080"
              "000000"  // bottom row first, padded to 12
              "0000ff"
              "00ff00"
              "ff0000"
              "000000");
}

TEST(XImage, MakeDibWithoutBitmapFailsAndAnExistingDibIsKept)
{
    XImage empty;
    EXPECT_FALSE(empty.MakeDIB());
    auto image = dib24(2, 2, [](int, int) { return RGB(1, 2, 3); });
    // The bitmap differs from the DIB in size and depth, so a rebuilt DIB could not pass for the
    // old one. MakeDIB answers true because a DIB is already there.
    image->m_pBitmap = std::make_unique<LibraryBitmap>(LibraryBitmap(5, 5, 8));
    const platform::MemoryBlock before = image->m_hDibBits;
    EXPECT_TRUE(image->MakeDIB());
    EXPECT_EQ(image->m_hDibBits, before);
}

TEST(XImage, HeadersTakeTheirColourTablesFromPalettes)
{
    struct Case {
        int depth;
        int storedDepth;
        int headerSize;
    };
    for (const Case& c : {Case{1, 1, 48}, Case{4, 4, 104}, Case{8, 8, 1064}, Case{16, 24, 40}, Case{32, 24, 40}}) {
        SCOPED_TRACE(c.depth);
        XImage image;
        image.m_nWidth = 3;
        image.m_nHeight = 2;
        image.m_nBitsPerPixel = c.depth;
        ASSERT_TRUE(image.AllocHeaderWithSystemPalette());
        EXPECT_EQ(image.m_nBitsPerPixel, c.storedDepth);
        EXPECT_EQ(image.m_hDibHeader.size(), size_t(c.headerSize));
        // Above 8 bits the header has no colour table, so there is nothing to look up.
        if (c.depth > 8)
            continue;
        const RGBQUAD* table = image.GetColorTable();
        if (c.depth == 1) {
            EXPECT_EQ(table[0], (RGBQUAD{0, 0, 0, 0}));
            EXPECT_EQ(table[1], (RGBQUAD{255, 255, 255, 0}));
        } else {
            // RGBQUAD starts with blue, so the 128 in third place is red.
            EXPECT_EQ(table[1], (RGBQUAD{0, 0, 128, 0})) << "dark red";
            EXPECT_EQ(table[12], (RGBQUAD{255, 0, 0, 0})) << "blue";
            EXPECT_EQ(table[15], (RGBQUAD{255, 255, 255, 0}));
        }
        image.CreatePaletteFromDIB();
        ASSERT_EQ(image.m_palette.size(), image.GetPaletteSize());
        EXPECT_EQ(image.m_palette[1], qRgb(table[1].rgbRed, table[1].rgbGreen, table[1].rgbBlue));
    }

    struct Ramp {
        int depth;
        int index;
        uint8_t level;
    };
    // The level is index x (256 >> depth): 15 x 16 = 240 at 4 bits and 1 x 128 = 128 at 1 bit. The
    // ramp therefore reaches 255 only at 8 bits.
    for (const Ramp& r : {Ramp{1, 1, 128}, Ramp{4, 15, 240}, Ramp{8, 255, 255}, Ramp{8, 7, 7}}) {
        XImage image;
        image.m_nBitsPerPixel = r.depth;
        ASSERT_TRUE(image.AllocHeader());
        image.FillGrayPalette();
        EXPECT_EQ(image.GetColorTable()[r.index], (RGBQUAD{r.level, r.level, r.level, 0})) << r.depth;
    }
}

TEST(XImage, CountsColoursAndFindsTheLeastDepth)
{
    struct Case {
        int depth;
        int colors;
        int askedDepth;
        int leastDepth;
    };
    // The limits are 16 colours for 4 bits and 256 for 8; one more moves to the next depth. The
    // pictures have 800 pixels, enough for the 257 colours of the largest case.
    for (const Case& c : {Case{24, 256, 24, 8}, Case{24, 257, 24, 24}, Case{24, 16, 24, 4}, Case{24, 17, 24, 8},
                          Case{8, 16, 8, 4}, Case{8, 17, 8, 8}, Case{8, 200, 8, 8}, Case{4, 9, 8, 4}}) {
        SCOPED_TRACE(testing::Message() << c.colors << " colours at " << c.depth);
        auto image = imageOf(bitmapWithColors(40, 20, c.depth, c.colors));
        EXPECT_EQ(image->GetColorCount(), c.colors);
        EXPECT_EQ(image->GetLeastBitsPerPixel(c.askedDepth), c.leastDepth);
    }
    EXPECT_EQ(XImage().GetLeastBitsPerPixel(24), 24) << "no DIB: the depth comes back";
}

TEST(XImage, OneBitImageCountsTwoColoursWhateverItsPixels)
{
    // All pixels are zero, so only one colour is in use; the answer comes from the depth, not from
    // a scan.
    auto image = imageOf(LibraryBitmap(8, 8, 1));
    EXPECT_EQ(image->GetColorCount(), 2);
}

TEST(XImage, ColourCountIsCachedUntilUpdateInfo)
{
    auto image = imageOf(bitmapWithColors(10, 10, 24, 5));
    EXPECT_EQ(image->GetColorCount(), 5);
    // The change goes straight into the DIB, so the image gets no notice of it. Colour 0 becomes a
    // new one, but other pixels still use the old, which makes 6. UpdateInfo drops the cached
    // count and keeps the edited DIB, otherwise the last count would be 5 again.
    image->GetDibRow(0)[0] ^= 0xFF;
    EXPECT_EQ(image->GetColorCount(), 5) << "cached";
    image->UpdateInfo();
    EXPECT_EQ(image->GetColorCount(), 6);
}

TEST(XImage, ColourCountAgreesWithASetOnRandomPictures)
{
    // The seed is fixed, so each run sees the same pictures.
    std::mt19937 random(42);
    for (int round = 0; round < 4; ++round) {
        const int width = 1 + int(random() % 300);
        const int height = 1 + int(random() % 200);
        // Few bits of spread in some rounds, so colours repeat.
        const uint32_t mask = round % 2 ? 0xFFFFFF : 0x0F0F0F;
        std::vector<uint32_t> colors(size_t(width) * height);
        for (auto& c : colors)
            c = random() & mask;
        const auto color = [&](int x, int y) { return colors[size_t(y) * width + x]; };
        const std::set<uint32_t> reference(colors.begin(), colors.end());

        auto bottomUp = dib24(width, height, color);
        EXPECT_EQ(bottomUp->GetColorCount(), int(reference.size()));
        auto argb = argb32(width, height, color);
        EXPECT_EQ(argb->GetColorCount(), int(reference.size())) << "32-bit pictures step four bytes";
    }
}

TEST(XImage, GetPixelReadsEachDepthAndRefusesPointsOutside)
{
    // Blue is always 7, so no pixel inside is 0 and the zeros below can only mean a refused point.
    // In general a caller cannot tell a refused point from a black pixel.
    const auto color = [](int x, int y) { return RGB(uint8_t(x * 40), uint8_t(y * 40), 7); };
    auto bottomUp = dib24(5, 4, color);
    auto topDown = argb32(5, 4, color);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(bottomUp->GetPixel(x, y), color(x, y));
            EXPECT_EQ(topDown->GetPixel(x, y), color(x, y));
        }

    struct Point {
        int x, y;
    };
    for (const Point& p : {Point{-1, 0}, Point{0, -1}, Point{5, 0}, Point{0, 4}, Point{5, 4}, Point{100, 100}})
        EXPECT_EQ(bottomUp->GetPixel(p.x, p.y), 0u) << p.x << "," << p.y;
    EXPECT_EQ(XImage().GetPixel(0, 0), 0u);
}

TEST(XImage, PixelNearColourAllowsTenEitherWayWithinTheChannelRange)
{
    struct Case {
        uint8_t channel;
        uint8_t pixel;
        bool near;
    };
    // For a channel of 5 the range is 0 to 15 and for 250 it is 240 to 255. Bounds computed in 8
    // bits would wrap, 5 - 10 to 251 and 250 + 10 to 4, and would reject the pixels 0 and 255
    // here.
    for (const Case& c : {Case{5, 0, true}, Case{5, 15, true}, Case{5, 16, false}, Case{250, 240, true},
                          Case{250, 239, false}, Case{250, 255, true}, Case{100, 90, true}, Case{100, 110, true},
                          Case{100, 111, false}, Case{100, 89, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.channel) << " vs " << int(c.pixel));
        for (int channel = 0; channel < 3; ++channel) {
            // The other two channels are 128 in both picture and colour, so the channel under test
            // alone decides.
            const auto put = [&](uint8_t v) {
                return RGB(channel == 0 ? v : 128, channel == 1 ? v : 128, channel == 2 ? v : 128);
            };
            auto image = dib24(1, 1, [&](int, int) { return put(c.pixel); });
            EXPECT_EQ(image->IsPixelNearColor(0, 0, put(c.channel)), c.near) << "channel " << channel;
        }
    }
}

TEST(XImage, SameImageComparesColoursAtEitherDepth)
{
    const auto color = [](int x, int y) { return RGB(uint8_t(x), uint8_t(y), uint8_t(x ^ y)); };
    auto a = dib24(7, 5, color);
    auto b = dib24(7, 5, color);
    auto argb = argb32(7, 5, color);
    EXPECT_TRUE(a->IsSameImage(*b));
    EXPECT_TRUE(a->IsSameImage(*argb));
    EXPECT_TRUE(argb->IsSameImage(*a));

    // Only the very last pixel differs, (1, 1, 1) instead of (6, 4, 2), so a comparison that stops
    // a row or column early would miss it.
    auto other = dib24(7, 5, [&](int x, int y) { return x == 6 && y == 4 ? RGB(1, 1, 1) : color(x, y); });
    EXPECT_FALSE(a->IsSameImage(*other));
    EXPECT_FALSE(argb->IsSameImage(*other));
    EXPECT_FALSE(a->IsSameImage(*dib24(7, 4, color)));
    EXPECT_FALSE(a->IsSameImage(XImage()));
}

TEST(XImage, MarkMaskPixelsWhitensPureRedAndBlue)
{
    auto picture = dib24(4, 1, [](int x, int) {
        // The match is exact: a red of 254 leaves the mask as it was.
        const platform::COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(254, 0, 0), RGB(0, 255, 0)};
        return colors[x];
    });
    auto mask = dib24(4, 1, [](int, int) { return RGB(0, 0, 0); });
    picture->MarkMaskPixels(*mask);
    EXPECT_EQ(mask->GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mask->GetPixel(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(mask->GetPixel(2, 0), 0u);
    EXPECT_EQ(mask->GetPixel(3, 0), 0u);
}

TEST(XImage, CopyInfoSharesTheBlocksSafely)
{
    auto source = dib24(3, 3, [](int, int) { return RGB(9, 8, 7); });
    source->m_nColorCount = 1;
    source->m_nErrorId = 3129;
    source->m_rcCropMargins = {1, 2, 3, 4};
    source->m_bCropped = true;
    auto copy = std::make_unique<XImage>();
    copy->CopyInfo(*source);
    // The copy takes over the pixel blocks and the crop state, but the cached colour count and the
    // error start again at 0.
    EXPECT_EQ(copy->m_hDibBits, source->m_hDibBits);
    EXPECT_EQ(copy->m_nColorCount, 0);
    EXPECT_EQ(copy->m_nErrorId, 0);
    EXPECT_EQ(copy->m_rcCropMargins, (Rect{1, 2, 3, 4}));
    EXPECT_TRUE(copy->m_bCropped);

    // The source goes, the handed-over pixels stay.
    source.reset();
    EXPECT_EQ(copy->GetPixel(2, 2), RGB(9, 8, 7));
}

TEST(XImage, CopyFromMakesACopyTitledAsSuch)
{
    auto source = imageOf(bitmapWithColors(4, 4, 24, 3));
    source->m_strTitle = QStringLiteral("Shot 1");
    source->m_nFileType = 4;
    source->m_nXResolution = 72;
    XImage copy;
    copy.CopyFrom(*source);
    EXPECT_EQ(copy.m_strTitle, QStringLiteral("Copy of Shot 1"));
    EXPECT_EQ(copy.m_nTitleId, 43226);
    EXPECT_EQ(copy.m_nXResolution, 72);
    ASSERT_TRUE(copy.m_pBitmap);
    // Unlike CopyInfo with its shared blocks, CopyFrom gives the copy a bitmap object of its own.
    EXPECT_NE(copy.m_pBitmap.get(), source->m_pBitmap.get());

    // A copy keeps its file type through InitInfo, and takes the title of its id.
    copy.InitInfo();
    EXPECT_EQ(copy.m_nFileType, 4);
    EXPECT_EQ(copy.m_strTitle, QStringLiteral("Image Copy"));
    EXPECT_EQ(copy.GetWidth(), 4);
}

TEST(XImage, InitInfoTakesTheTitleFromTheStringTable)
{
    struct Case {
        int titleId;
        QString title;
    };
    // An id found in the string table replaces the title. Id 0 and the unknown 12345 leave the
    // existing one alone.
    for (const Case& c : {Case{4199, QStringLiteral("Clipboard Image")}, Case{12345, QStringLiteral("kept")},
                          Case{0, QStringLiteral("kept")}}) {
        SCOPED_TRACE(c.titleId);
        auto image = imageOf(bitmapWithColors(2, 2, 24, 2));
        image->m_strTitle = QStringLiteral("kept");
        image->m_nTitleId = c.titleId;
        image->m_nFileType = 4;
        image->m_nXResolution = 120;
        const time_t before = time(nullptr);
        image->InitInfo();
        EXPECT_EQ(image->m_strTitle, c.title);
        EXPECT_EQ(image->m_nFileType, 254);
        EXPECT_GE(image->m_tTime, before);
        // InitInfo also passes the image's resolution on to the bitmap.
        EXPECT_EQ(image->m_pBitmap->xResolution(), 120);
    }
}

TEST(XImage, BitmapFromDibRoundTripsBothRowOrders)
{
    const auto color = [](int x, int y) { return RGB(uint8_t(x * 50), uint8_t(y * 50), 3); };
    for (bool argb : {false, true}) {
        SCOPED_TRACE(argb ? "32-bit top-down" : "24-bit bottom-up");
        auto image = argb ? argb32(5, 3, color) : dib24(5, 3, color);
        // BitmapFromDIB answers with a number, 1 for success and 0 when there is no DIB, as the
        // empty image below shows.
        ASSERT_EQ(image->BitmapFromDIB(), 1);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(platform::fromQColor(QColor(image->m_pBitmap->pixel(x, y))), color(x, y));
    }
    XImage empty;
    EXPECT_EQ(empty.BitmapFromDIB(), 0);
}

TEST(XImage, DibFromDdbTakesTheDeviceBitmapApart)
{
    QImage ddb(3, 2, QImage::Format_RGB32);
    ddb.setPixel(0, 0, qRgb(255, 0, 0));
    ddb.setPixel(1, 0, qRgb(0, 255, 0));
    ddb.setPixel(2, 0, qRgb(0, 0, 255));
    ddb.setPixel(0, 1, qRgb(1, 2, 3));
    ddb.setPixel(1, 1, qRgb(4, 5, 6));
    ddb.setPixel(2, 1, qRgb(7, 8, 9));
    XImage image;
    image.m_ddb = ddb;
    image.m_nBitsPerPixel = 32;
    ASSERT_TRUE(image.DIBFromDDB());
    // The conversion uses up the device bitmap: afterwards the image holds only the DIB, and its
    // depth has gone from 32 to 24.
    EXPECT_FALSE(image.HasDDB());
    EXPECT_EQ(image.m_nBitsPerPixel, 24);
    const QByteArray bits(reinterpret_cast<const char*>(image.m_hDibBits.data()), 24);
    EXPECT_EQ(bits.toHex(),
              "030201"
              "060504"
              "090807"
              "000000"
              "0000ff"
              "00ff00"
              "ff0000"
              "000000");

    // A mask as a 1-bit picture: black and white keep their places.
    QImage mono(10, 1, QImage::Format_Mono);
    // At this format fill and setPixel take table indices, not colours, so 1 stands for white.
    // Pixel 9 lies in the second byte of the row, which tests the step from one byte to the next.
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(0);
    mono.setPixel(0, 0, 1);
    mono.setPixel(9, 0, 1);
    XImage mask;
    mask.m_ddb = mono;
    mask.m_nBitsPerPixel = 1;
    ASSERT_TRUE(mask.DIBFromDDB());
    EXPECT_EQ(mask.GetHeaderSize(), 48);
    EXPECT_EQ(mask.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mask.GetPixel(1, 0), 0u);
    EXPECT_EQ(mask.GetPixel(9, 0), RGB(255, 255, 255));

    XImage none;
    EXPECT_FALSE(none.DIBFromDDB());
    EXPECT_EQ(none.m_nErrorId, 3129);
}

TEST(XImage, DdbFollowsTheBitmap)
{
    auto image = imageOf(bitmapWithColors(4, 3, 8, 5));
    QImage* ddb = image->GetDDB();
    ASSERT_NE(ddb, nullptr);
    EXPECT_EQ(ddb->format(), QImage::Format_RGB32);
    // The source is an indexed bitmap, so equal pixels show that its colour table was applied.
    EXPECT_EQ(ddb->pixel(1, 0), image->m_pBitmap->pixel(1, 0));
    image->FreeDDB();
    EXPECT_FALSE(image->HasDDB());
    EXPECT_EQ(XImage().GetDDB(), nullptr);

    XImage fromDevice;
    QImage picture(6, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    EXPECT_TRUE(fromDevice.SetFromDDB(picture));
    EXPECT_EQ(fromDevice.m_nWidth, 6);
    EXPECT_EQ(fromDevice.m_nBitsPerPixel, 24);
}

TEST(XImage, FitInRectKeepsProportionsInsideTheMargins)
{
    g_ViewSettings.xOrigin = 5;
    g_ViewSettings.yOrigin = 5;
    auto wide = imageOf(LibraryBitmap(100, 50, 24));
    wide->FitInRect({0, 0, 400, 400});
    // d = MulDiv(395, 50, 100) = 198 and off = (400 - 5 - 198) / 2 = 98. The band from 98 to 296,
    // drawn in by 5 at each end, gives 103 and 291.
    EXPECT_EQ(wide->GetPaintRects().destination, (Rect{5, 103, 395, 291}));
    EXPECT_EQ(wide->GetPaintRects().clipDestination, (Rect{5, 103, 395, 291}));
    EXPECT_EQ(wide->GetPaintRects().source, (Rect{0, 0, 100, 50}));
    EXPECT_EQ(wide->m_rcDisplay, Rect{}) << "the display rectangle stays";

    auto tall = imageOf(LibraryBitmap(50, 100, 24));
    tall->FitInRect({0, 0, 400, 400});
    // d = MulDiv(395, 50, 100) = 198, off = (400 - 5 - 198) / 2 = 98.
    EXPECT_EQ(tall->GetPaintRects().destination, (Rect{103, 5, 291, 395}));
}

TEST(XImage, CenterInRectNeverGoesAboveTheMinimum)
{
    auto image = imageOf(LibraryBitmap(100, 50, 24));
    image->CenterInRect(5, 5, {0, 0, 300, 200});
    // The free space is halved: (300 - 100) / 2 = 100 and (200 - 50) / 2 = 75.
    EXPECT_EQ(image->m_rcDisplay, (Rect{100, 75, 200, 125}));
    EXPECT_EQ(image->GetPaintRects().destination, image->m_rcDisplay);
    image->CenterInRect(5, 7, {0, 0, 50, 20});
    // Centring would give -25 and -15, so the minimum of 5 and 7 applies. The size is not reduced,
    // and the picture runs past the rectangle.
    EXPECT_EQ(image->m_rcDisplay, (Rect{5, 7, 105, 57}));
}

TEST(XImage, CropFrameDrawnTwiceRestoresThePixels)
{
    QImage canvas(120, 90, QImage::Format_RGB32);
    std::mt19937 random(5);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.setPixel(x, y, random() | 0xFF000000u);
    const QImage before = canvas.copy();

    XImage image;
    image.m_rcDisplay = {10, 10, 110, 80};
    image.m_rcCropMargins = {4, 6, 8, 3};
    {
        // The inner scope ends the painter before the canvas is compared.
        QPainter painter(&canvas);
        image.DrawCropFrame(painter);
    }
    EXPECT_NE(canvas, before);
    // The outline starts on with its top left corner and a dot is three pixels.
    EXPECT_EQ(canvas.pixel(32, 16) ^ 0x00FFFFFFu, before.pixel(32, 16));
    EXPECT_EQ(canvas.pixel(35, 16), before.pixel(35, 16));
    {
        QPainter painter(&canvas);
        image.DrawCropFrame(painter);
    }
    EXPECT_EQ(canvas, before);
}

TEST(XImage, DrawPaintsTheBitmapIntoItsDestination)
{
    LibraryBitmap bitmap(2, 1, 24);
    bitmap.setPixelIndex(0, 0, 0xFF0000);
    bitmap.setPixelIndex(1, 0, 0x0000FF);
    auto image = imageOf(bitmap);
    // (10 - 2) / 2 = 4 across and (10 - 1) / 2 = 4 down after truncation, so the two pixels land
    // at (4, 4) and (5, 4).
    image->CenterInRect(0, 0, {0, 0, 10, 10});
    QImage canvas(10, 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        image->Draw(painter);
    }
    EXPECT_EQ(canvas.pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(5, 4), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(3, 4), qRgb(255, 255, 255));

    QImage scaled(20, 10, QImage::Format_RGB32);
    {
        QPainter painter(&scaled);
        image->DrawInRect(painter, {0, 0, 20, 10});
    }
    // Each source pixel becomes ten wide. The samples stay clear of the seam at x = 10, where
    // scaling might blend the colours.
    EXPECT_EQ(scaled.pixel(2, 5), qRgb(255, 0, 0));
    EXPECT_EQ(scaled.pixel(17, 5), qRgb(0, 0, 255));
}

TEST(XImage, AnimationPlaysThroughAMovieAndStops)
{
    // Two frames of 4 x 2: red, then blue.
    const QByteArray gif = QByteArray::fromHex(
        "47494638396104000200f00000ff000000000021f904000500000021ff0b4e45545343415045322e300301000000"
        "2c0000000004000200000203846f050021f90400050000002c0000000004000200800000ff0000000203846f05003b");
    // The bitmap itself is left black, so the red and blue found later must come from the movie.
    LibraryBitmap firstFrame(4, 2, 24);
    firstFrame.setAnimation(std::make_shared<const LibraryBitmap::Animation>(LibraryBitmap::Animation{gif, 2}));
    auto image = imageOf(firstFrame);
    image->m_bAnimation = true;
    image->CenterInRect(0, 0, {0, 0, 8, 6});

    const auto paintedCentre = [&] {
        QImage canvas(8, 6, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        image->Draw(painter);
        painter.end();
        // The 4 x 2 picture is centred in 8 x 6 and covers (2, 2) to (6, 4), so (3, 2) lies inside
        // it.
        return canvas.pixel(3, 2);
    };
    EXPECT_EQ(paintedCentre(), qRgb(255, 0, 0));
    // The movie is read after the first paint, and by then it is already running without an
    // explicit start.
    QMovie* movie = image->GetMovie();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->state(), QMovie::Running);
    EXPECT_EQ(movie->frameCount(), 2);

    image->StopAnimation();
    EXPECT_EQ(movie->state(), QMovie::NotRunning);
    // Stopping keeps the movie object, and Draw paints whatever frame it stands on. After InitInfo
    // the image has no movie, so this pointer must not be used beyond that call.
    ASSERT_TRUE(movie->jumpToFrame(1));
    EXPECT_EQ(paintedCentre(), qRgb(0, 0, 255));

    image->InitInfo();
    EXPECT_FALSE(image->m_bAnimation);
    EXPECT_EQ(image->GetMovie(), nullptr);
}

TEST(XImage, CaptureWithoutADisplayFailsAndLeavesTheDibAlone)
{
    const QByteArray display = qgetenv("DISPLAY");
    // The variable belongs to the whole process, so it is put back at the end. The checks in
    // between are EXPECTs, which do not return early and skip that step.
    qputenv("DISPLAY", ":nonexistent");
    auto image = dib24(2, 2, [](int, int) { return RGB(1, 1, 1); });
    const platform::MemoryBlock before = image->m_hDibBits;
    EXPECT_FALSE(image->CaptureScreenRect({0, 0, 10, 10}));
    EXPECT_EQ(image->m_nErrorId, IDS_SCREEN_GRAB_UNAVAILABLE);
    // A failed capture must not have touched the old picture: block and width are still those of
    // the 2 x 2 image.
    EXPECT_EQ(image->m_hDibBits, before);
    EXPECT_EQ(image->m_nWidth, 2);
    qputenv("DISPLAY", display);
}

TEST(CaptureBuffers, AreNeverNullAndHandOverReplacesThem)
{
    ASSERT_TRUE(g_pCaptureImage);
    ASSERT_TRUE(g_pCaptureMask);
    g_pCaptureImage->m_nWidth = 17;
    XImage* const previous = g_pCaptureImage.get();
    // The caller receives the very object that was in the buffer, and a fresh image takes its
    // place at once, so code using the global needs no null check after a hand-over.
    const std::unique_ptr<XImage> taken = TakeCaptureImage();
    EXPECT_EQ(taken.get(), previous);
    EXPECT_EQ(taken->m_nWidth, 17);
    ASSERT_TRUE(g_pCaptureImage);
    EXPECT_EQ(g_pCaptureImage->m_nWidth, 0);

    g_pCaptureMask->m_nWidth = 3;
    ResetCaptureBuffers();
    EXPECT_EQ(g_pCaptureMask->m_nWidth, 0);
    // Taking the mask works the same way: the emptied one is handed over and the global is filled
    // again.
    EXPECT_EQ(TakeCaptureMask()->m_nWidth, 0);
    EXPECT_TRUE(g_pCaptureMask);
}
