/*
 * Tests the bitmap class from its memory layout up to its conversions. Pictures come from a seeded
 * generator or from hand-written DIB bytes, pass through a depth change, a palette mapping, a DIB
 * read or a trip through QImage, and are then compared by colour or by raw index. A null bitmap is
 * the answer to anything refused, so the failure tests look only at isNull. Several tests also
 * compare buffer addresses, to tell shared rows from copied ones.
 */
#include "platform/imaging/LibraryBitmap.h"

#include <gtest/gtest.h>

#include <random>

using platform::BITMAPINFOHEADER;
using platform::LibraryBitmap;
using platform::RGBQUAD;

namespace {

// A bitmap whose pixels are pseudo-random values of its depth, with a table
// of distinct colours at indexed depths.
LibraryBitmap randomBitmap(int width, int height, int depth, unsigned seed)
{
    // One draw is made for each pixel, row by row from the top.
    // IndicesOfEveryDepthReadBackAsWritten replays the same sequence from the same seed, so
    // another order or an extra draw would break it.
    LibraryBitmap bitmap(width, height, depth);
    std::mt19937 random(seed);
    // The largest value of the depth, for example 7 at 3 bits. One is added to it in 64 bits
    // below, because 0xFFFFFFFF + 1 would wrap to 0 in 32 bits.
    const uint32_t limit = depth >= 32 ? 0xFFFFFFFFu : (depth == 24 ? 0xFFFFFFu : (1u << depth) - 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixelIndex(x, y, depth == 32 ? (random() | 0xFF000000u) : random() % (uint64_t(limit) + 1));
    if (depth <= 8) {
        // Blue equals the index, which alone keeps the entries distinct. Red wraps at 256: entry
        // 40 is blue 40, green 215 and red 280 - 256 = 24.
        std::vector<RGBQUAD> table(size_t(1) << depth);
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = RGBQUAD{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
        bitmap.setColorTable(table);
    }
    return bitmap;
}

// Compares colours, not stored values, so the two bitmaps may differ in depth. A failed ASSERT
// leaves only this helper; the calling test goes on.
void expectSameColors(const LibraryBitmap& a, const LibraryBitmap& b)
{
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << "at " << x << "," << y;
}

// Gives the header alone, without masks or a colour table, so callers append what their depth or
// compression needs. A negative height marks top-down rows.
QByteArray dibHeader(int width, int height, int depth, uint32_t compression = platform::BI_RGB)
{
    BITMAPINFOHEADER info;
    info.biWidth = width;
    info.biHeight = height;
    info.biBitCount = uint16_t(depth);
    info.biCompression = compression;
    return info.toBytes();
}

// A 1 x 1 8-bit header whose colour table is shorter than the depth allows
// (biClrUsed): black, then red 30, green 20, blue 10.
QByteArray shortTableHeader()
{
    BITMAPINFOHEADER info;
    info.biWidth = 1;
    info.biHeight = 1;
    info.biBitCount = 8;
    info.biClrUsed = 2;
    QByteArray header = info.toBytes();
    RGBQUAD{0, 0, 0, 0}.appendTo(header);
    RGBQUAD{10, 20, 30, 0}.appendTo(header);
    return header;
}

}  // namespace

// A row takes its bits rounded up to whole groups of 32. Eleven pixels at 3 bits are 33 bits and
// need 8 bytes, while seven are 21 bits and fit in 4.
TEST(LibraryBitmap, RowsArePaddedToFourBytesAndStoredBottomUp)
{
    struct Case {
        int width, depth;
        qsizetype stride;
    };
    for (const Case& c :
         {Case{1, 1, 4}, Case{33, 1, 8}, Case{7, 3, 4}, Case{11, 3, 8}, Case{3, 4, 4}, Case{9, 4, 8}, Case{5, 7, 8},
          Case{3, 8, 4}, Case{3, 16, 8}, Case{3, 24, 12}, Case{5, 24, 16}, Case{3, 32, 12}}) {
        SCOPED_TRACE(testing::Message() << c.width << " pixels at " << c.depth);
        const LibraryBitmap bitmap(c.width, 2, c.depth);
        ASSERT_FALSE(bitmap.isNull());
        EXPECT_EQ(bitmap.stride(), c.stride);
        EXPECT_EQ(bitmap.sizeInBytes(), 2 * c.stride);
    }
    // One 8-bit pixel makes a stride of 4, so with two rows the top one starts at byte 4.
    LibraryBitmap bitmap(1, 2, 8);
    bitmap.scanLine(0)[0] = 1;
    EXPECT_EQ(bitmap.constBits()[4], 1) << "the top row is stored last";
}

TEST(LibraryBitmap, RefusesWhatNoReaderMayMake)
{
    EXPECT_TRUE(LibraryBitmap(0, 1, 24).isNull());
    EXPECT_TRUE(LibraryBitmap(1, -1, 24).isNull());
    EXPECT_TRUE(LibraryBitmap(1, 1, 12).isNull());
    EXPECT_TRUE(LibraryBitmap(1, 1, 0).isNull());
    // One step over the limit fails even at 1 bit. In the next line each side is within its limit,
    // but the two together at 32 bits are still refused.
    EXPECT_TRUE(LibraryBitmap(LibraryBitmap::kMaxDimension + 1, 1, 1).isNull());
    EXPECT_TRUE(LibraryBitmap(LibraryBitmap::kMaxDimension, LibraryBitmap::kMaxDimension, 32).isNull());
}

TEST(LibraryBitmap, IndicesOfEveryDepthReadBackAsWritten)
{
    for (int depth = 1; depth <= 8; ++depth) {
        SCOPED_TRACE(depth);
        const LibraryBitmap bitmap = randomBitmap(13, 3, depth, unsigned(depth));
        std::mt19937 random(static_cast<unsigned>(depth));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(bitmap.pixelIndex(x, y), random() % (1u << depth));
    }
}

// The copy points at the same bytes until setPixelIndex gives it a buffer of its own; the original
// must keep its old pixel.
TEST(LibraryBitmap, CopiesShareUntilWritten)
{
    LibraryBitmap original = randomBitmap(4, 4, 24, 1);
    LibraryBitmap copy = original;
    EXPECT_EQ(copy.constBits(), original.constBits());
    copy.setPixelIndex(0, 0, 0x123456);
    EXPECT_NE(copy.constBits(), original.constBits());
    EXPECT_NE(original.pixelIndex(0, 0), 0x123456u);
}

TEST(LibraryBitmap, WideningKeepsEveryColour)
{
    struct Case {
        int from, to;
    };
    // 32 to 24 belongs here because only the top byte is dropped, and the colour lies in the other
    // three. The seed is built from both depths, so 5 to 8 uses 508 and no two cases share a seed.
    for (const Case& c : {Case{1, 4}, Case{2, 4}, Case{3, 4}, Case{5, 8}, Case{7, 8}, Case{1, 8}, Case{4, 24},
                          Case{8, 24}, Case{16, 24}, Case{32, 24}, Case{24, 32}, Case{8, 32}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const LibraryBitmap source = randomBitmap(9, 5, c.from, unsigned(c.from * 100 + c.to));
        const LibraryBitmap widened = source.convertedToDepth(c.to);
        ASSERT_FALSE(widened.isNull());
        EXPECT_EQ(widened.bitsPerPixel(), c.to);
        expectSameColors(source, widened);
    }
}

TEST(LibraryBitmap, NarrowingNeedsAPaletteThatHoldsEveryColour)
{
    // 256 different greys, 5 giving 0x050505 for instance, fill an 8-bit table to its last entry.
    LibraryBitmap fits(16, 16, 24);
    for (int i = 0; i < 256; ++i)
        fits.setPixelIndex(i % 16, i / 16, uint32_t(i) * 0x010101u);
    const LibraryBitmap indexed = fits.convertedToDepth(8);
    ASSERT_FALSE(indexed.isNull());
    expectSameColors(fits, indexed);

    // 257 different values are one more than the table can hold. The conversion must then fail and
    // not fall back on a near colour.
    LibraryBitmap tooMany(17, 16, 24);
    for (int i = 0; i < 257; ++i)
        tooMany.setPixelIndex(i % 17, i / 17, uint32_t(i));
    EXPECT_TRUE(tooMany.convertedToDepth(8).isNull());
}

TEST(LibraryBitmap, MapsToTheNearestEntryOfAGivenPalette)
{
    LibraryBitmap bitmap(3, 1, 24);
    bitmap.setPixelIndex(0, 0, 0x000010);  // near black (red 16)
    bitmap.setPixelIndex(1, 0, 0xF0F0F0);  // near white
    bitmap.setPixelIndex(2, 0, 0x808080);  // exactly between: the first entry wins
    const LibraryBitmap mapped = bitmap.mappedToPalette(1, {{0, 0, 0, 0}, {255, 255, 255, 0}});
    ASSERT_FALSE(mapped.isNull());
    EXPECT_EQ(mapped.pixelIndex(0, 0), 0u);
    EXPECT_EQ(mapped.pixelIndex(1, 0), 1u);
    // 0x80 is 128, which lies 128 from black but only 127 from white in each channel, so entry 1
    // is the nearer one.
    EXPECT_EQ(mapped.pixelIndex(2, 0), 1u);
    // One bit can address two entries, so a palette of three is refused.
    EXPECT_TRUE(bitmap.mappedToPalette(1, std::vector<RGBQUAD>(3)).isNull());
}

TEST(LibraryBitmap, ReadsDibsOfEveryUncompressedKind)
{
    // 2 x 2 at 24 bits, bottom-up: the first stored row is the bottom row.
    const QByteArray bits24 = QByteArray::fromHex(
        "0000ff00ff000000"
        "ff000000ffffff00");
    // Bytes go blue, green, red, and two bytes of padding end each 8-byte row. The first stored
    // row is red then green, the second blue then yellow.
    const LibraryBitmap bottomUp = LibraryBitmap::fromDib(dibHeader(2, 2, 24), bits24);
    ASSERT_FALSE(bottomUp.isNull());
    EXPECT_EQ(bottomUp.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(bottomUp.pixel(0, 0), qRgb(0, 0, 255));
    // Top-down order can be asked for by a negative height or by the third argument; either one
    // puts the first stored row at the top.
    const LibraryBitmap topDown = LibraryBitmap::fromDib(dibHeader(2, -2, 24), bits24);
    EXPECT_EQ(topDown.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(LibraryBitmap::fromDib(dibHeader(2, 2, 24), bits24, true).pixel(0, 0), qRgb(255, 0, 0));

    // A colour table shorter than the depth allows.
    const LibraryBitmap indexed = LibraryBitmap::fromDib(shortTableHeader(), QByteArray::fromHex("01000000"));
    ASSERT_FALSE(indexed.isNull());
    EXPECT_EQ(indexed.pixel(0, 0), qRgb(30, 20, 10));

    // 5-6-5 bit fields.
    QByteArray fields = dibHeader(1, 1, 16, platform::BI_BITFIELDS);
    // The three masks follow the header as little-endian 32-bit values: 0xF800 for red, 0x07E0 for
    // green and 0x001F for blue. The pixel 0x07E0 below has all six green bits set, which must
    // widen to 255 and not stop at 252.
    fields += QByteArray::fromHex(
        "00f80000"
        "e0070000"
        "1f000000");
    const LibraryBitmap rgb565 = LibraryBitmap::fromDib(fields, QByteArray::fromHex("e0070000"));
    ASSERT_FALSE(rgb565.isNull());
    EXPECT_EQ(rgb565.pixel(0, 0), qRgb(0, 255, 0));
}

TEST(LibraryBitmap, SharesExactBottomUpRowsAndCopiesTheRest)
{
    // 2 x 2 at 24 bits: 8 bytes a row.
    const QByteArray bits24 = QByteArray::fromHex(
        "0000ff00ff000000"
        "ff000000ffffff00");
    LibraryBitmap shared = LibraryBitmap::fromDibSharingRows(dibHeader(2, 2, 24), bits24);
    ASSERT_FALSE(shared.isNull());
    // Equal addresses prove that nothing was copied: the rows are bottom-up, need no colour table
    // and fill the block exactly.
    EXPECT_EQ(shared.constBits(), reinterpret_cast<const uchar*>(bits24.constData()));
    EXPECT_EQ(shared.pixel(0, 1), qRgb(255, 0, 0));
    // The block still belongs to the caller, so the first write has to move the bitmap to bytes of
    // its own.
    shared.setPixelIndex(0, 1, 0x123456);
    EXPECT_EQ(bits24.left(3), QByteArray::fromHex("0000ff")) << "writing the bitmap changed the block";

    // Top-down rows, a longer block and an indexed picture with its table
    // come out as fromDib makes them.
    const QByteArray longer = bits24 + QByteArray(8, '\x7f');
    // The picture needs 16 bytes and the block has 24, so the rows are copied.
    const LibraryBitmap copied = LibraryBitmap::fromDibSharingRows(dibHeader(2, 2, 24), longer);
    EXPECT_NE(copied.constBits(), reinterpret_cast<const uchar*>(longer.constData()));
    EXPECT_EQ(copied.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(LibraryBitmap::fromDibSharingRows(dibHeader(2, -2, 24), bits24).pixel(0, 0), qRgb(255, 0, 0));
    const LibraryBitmap indexed =
        LibraryBitmap::fromDibSharingRows(shortTableHeader(), QByteArray::fromHex("01000000"));
    // The header brings two entries, yet the bitmap holds the full 256 of its depth, so any 8-bit
    // index finds an entry.
    ASSERT_EQ(indexed.colorTable().size(), 256u);
    EXPECT_EQ(indexed.pixel(0, 0), qRgb(30, 20, 10));
    EXPECT_TRUE(LibraryBitmap::fromDibSharingRows(dibHeader(2, 2, 8), QByteArray(16, '\0')).isNull());
}

TEST(LibraryBitmap, RefusesDibsThatDoNotHoldTogether)
{
    // Exactly enough for 2 x 2 at 24 bits, two rows of 8 bytes, so taking away one byte is already
    // too much.
    const QByteArray bits(16, '\0');
    EXPECT_TRUE(LibraryBitmap::fromDib(dibHeader(2, 2, 24), bits.left(15)).isNull()) << "rows cut short";
    EXPECT_TRUE(LibraryBitmap::fromDib(dibHeader(2, 2, 24).left(39), bits).isNull()) << "header cut short";
    EXPECT_TRUE(LibraryBitmap::fromDib(dibHeader(2, 2, 8), bits).isNull()) << "colour table missing";
    EXPECT_TRUE(LibraryBitmap::fromDib(dibHeader(2, 2, 2), bits).isNull()) << "no such DIB depth";
    EXPECT_TRUE(LibraryBitmap::fromDib(dibHeader(2, 2, 8, platform::BI_RLE8), bits).isNull());
    EXPECT_TRUE(LibraryBitmap::fromDib(dibHeader(0, 2, 24), bits).isNull());
    EXPECT_TRUE(LibraryBitmap::fromDib(dibHeader(2, 0, 24), bits).isNull());
    // The rows would take nearly 2^64 bytes, more than a signed 64-bit size can hold; the check
    // must refuse this without being fooled by overflow.
    EXPECT_TRUE(LibraryBitmap::fromDib(dibHeader(0x7FFFFFFF, 0x7FFFFFFF, 32), bits).isNull());
}

TEST(LibraryBitmap, GoesToQImageAndBackUnchanged)
{
    for (int depth : {8, 24}) {
        SCOPED_TRACE(depth);
        const LibraryBitmap source = randomBitmap(11, 4, depth, 7);
        const LibraryBitmap back = LibraryBitmap::fromQImage(source.toQImage());
        EXPECT_EQ(back.bitsPerPixel(), depth);
        expectSameColors(source, back);
    }

    QImage mono(11, 4, QImage::Format_Mono);
    // Neither colour is black or white, so the test fails if the table is not carried over with
    // the bits.
    mono.setColorTable({qRgb(200, 0, 0), qRgb(0, 0, 200)});
    std::mt19937 random(3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 11; ++x)
            mono.setPixel(x, y, random() % 2);
    const LibraryBitmap fromMono = LibraryBitmap::fromQImage(mono);
    ASSERT_EQ(fromMono.bitsPerPixel(), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 11; ++x)
            ASSERT_EQ(fromMono.pixel(x, y), mono.pixel(x, y));

    LibraryBitmap alpha(2, 1, 32);
    alpha.setHasAlpha(true);
    // Half-transparent red shows whether colours stay unmultiplied: premultiplied by alpha it
    // would be 0x80800000.
    alpha.setPixelIndex(0, 0, 0x80FF0000);
    alpha.setPixelIndex(1, 0, 0x00000000);
    // The two values differ so that swapped axes would show. QImage takes its resolution in whole
    // dots per metre, where 300 dpi is 11811; that is 299.9994 dpi on the way back, so it must be
    // rounded and not cut off.
    alpha.setXResolution(96);
    alpha.setYResolution(300);
    const QImage image = alpha.toQImage();
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    const LibraryBitmap back = LibraryBitmap::fromQImage(image);
    EXPECT_TRUE(back.hasAlpha());
    EXPECT_EQ(back.pixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(back.xResolution(), 96);
    EXPECT_EQ(back.yResolution(), 300);
}
