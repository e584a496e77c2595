/*
 * Checks picture layers from file record to screen behaviour: their pixels are packed, written and
 * read back, hit-tested, shared between clones and restored by undo. Hand-built records feed the
 * reader with sizes and streams that the writer would not produce, while the round trips use the
 * archive's own output. CAlphaImage keeps the alpha of its pixels, and CDDBImage makes them
 * opaque, a difference that runs through the pixel and hit tests.
 */
#include "annotation/AlphaImage.h"
#include "annotation/RectOutline.h"
#include "annotation/tests/TestSupport.h"
#include "platform/core/Compression.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Archive;
using platform::ArchiveError;
using platform::Rect;

namespace {

// Gives neighbouring pixels different alpha and colour, so swapped rows or lost alpha show up.
// Pixel 0 is fully transparent; pixel 1 has alpha 37 and colour 0x102031.
std::vector<uint32_t> Pattern(int w, int h)
{
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (uint32_t(i * 37 % 256) << 24) | uint32_t(0x102030 + i);
    return pixels;
}

std::vector<uint32_t> PixelsOf(const CDDBImage& image)
{
    std::vector<uint32_t> out;
    const QImage& q = image.GetImage();
    for (int y = 0; y < q.height(); ++y) {
        // Rows are read through constScanLine, so the words come out unconverted and the order is
        // row by row, as in Pattern.
        const auto* row = reinterpret_cast<const uint32_t*>(q.constScanLine(y));
        out.insert(out.end(), row, row + q.width());
    }
    return out;
}

// A picture layer's record as a file holds it: the class tag, the drawable
// part with the box (w x h at 0, 0), then the pixel block.
QByteArray LayerRecord(const char* cls, int32_t w, int32_t h, uint32_t unpacked, const QByteArray& packed)
{
    // The fields follow the reading order, so none may be moved or left out. The packed size comes
    // from the data itself, but the unpacked size is the caller's, which lets a test state a wrong
    // one.
    return NewClassTag(cls) + LE32(0) + LE32(0) + LE32(uint32_t(w)) + LE32(uint32_t(h)) + NewClassTag("CRectOutline") +
           LE32(0) + QByteArray(20, '\0') + LE32(uint32_t(w)) + LE32(uint32_t(h)) + LE32(0) + QByteArray(27, '\0') +
           LE32(unpacked) + LE32(uint32_t(packed.size())) + packed;
}

QByteArray Packed(const std::vector<uint32_t>& pixels)
{
    return *platform::DeflateBuffer(
        QByteArrayView(reinterpret_cast<const char*>(pixels.data()), qsizetype(pixels.size() * 4)));
}

std::unique_ptr<CDDBImage> ReadLayer(const QByteArray& bytes)
{
    Archive ar(bytes);
    // The version is set before reading because a record is read according to its document
    // version.
    ar.setDocumentVersion(7);
    auto layer = ar.readOwned<CDDBImage>(QV_RUNTIME_CLASS(CDDBImage));
    // Leftover bytes would mean that the reader and the record disagree about the layout, even if
    // the pixels look right.
    EXPECT_EQ(ar.remaining(), 0u);
    return layer;
}

}  // namespace

TEST(ImageLayer, RecordsRoundTripWithTheirPixels)
{
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{64, 17}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const std::vector<uint32_t> pixels = Pattern(w, h);
        CAlphaImage layer;
        ASSERT_EQ(layer.CreateFromPixels(pixels.data(), w, h), 1);
        // The layer leaves the origin so that a lost position would be noticed.
        layer.MoveToPoint({7, 9});
        Archive out;
        out.writeObject(&layer);

        auto copy = ReadLayer(out.bytes());
        // ReadLayer asks for the base class CDDBImage; the class tag in the record decides that a
        // CAlphaImage is made.
        ASSERT_NE(dynamic_cast<CAlphaImage*>(copy.get()), nullptr);
        EXPECT_EQ(copy->GetPosition(), (platform::Point{7, 9}));
        EXPECT_EQ(copy->GetOutlineRect(), Rect::fromXYWH(7, 9, w, h));
        EXPECT_EQ(PixelsOf(*copy), pixels);
    }
}

TEST(ImageLayer, PlainLayersAreOpaqueWhateverTheFileHeld)
{
    std::vector<uint32_t> pixels = {0x00112233, 0x40445566, 0xFF778899};
    // The unpacked size is 3 * 1 * 4 = 12 bytes. Both records carry the same pixels, so only the
    // class tag explains the different alpha.
    auto plain = ReadLayer(LayerRecord("CDDBImage", 3, 1, 12, Packed(pixels)));
    EXPECT_EQ(PixelsOf(*plain), (std::vector<uint32_t>{0xFF112233, 0xFF445566, 0xFF778899}));
    auto alpha = ReadLayer(LayerRecord("CAlphaImage", 3, 1, 12, Packed(pixels)));
    EXPECT_EQ(PixelsOf(*alpha), pixels);

    CDDBImage made;
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, 0x10203040);
    source.setPixel(1, 0, 0x00000000);
    ASSERT_EQ(made.CreateFromBitmap(source), 1);
    for (uint32_t p : PixelsOf(made))
        EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_EQ(made.CreateFromBitmap(QImage()), 0);
}

TEST(ImageLayer, PixelBlocksOfTheWrongSizeAreRefused)
{
    using C = ArchiveError::Cause;
    const std::vector<uint32_t> pixels = Pattern(2, 2);
    QByteArray damaged = Packed(pixels);
    // One byte in the middle of the packed stream is altered while its length stays correct, so
    // only the unpacking can notice it.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5A);
    // A 2 x 2 box needs 2 * 2 * 4 = 16 bytes. The first row announces 12; the next two announce 16
    // but unpack to 3 * 4 = 12 and 5 * 4 = 20. The last row cuts 3 bytes off the end, so the data
    // runs out first and the cause is EndOfFile.
    struct Case {
        const char* name;
        QByteArray bytes;
        C cause;
    } const cases[] = {
        {"unpacked size other than w x h x 4", LayerRecord("CAlphaImage", 2, 2, 12, Packed(Pattern(3, 1))),
         C::BadRecord},
        {"fewer pixels than the box", LayerRecord("CAlphaImage", 2, 2, 16, Packed(Pattern(3, 1))), C::BadRecord},
        {"more pixels than the box", LayerRecord("CAlphaImage", 2, 2, 16, Packed(Pattern(5, 1))), C::BadRecord},
        {"damaged stream", LayerRecord("CAlphaImage", 2, 2, 16, damaged), C::BadRecord},
        // 0x40000000 squared times 4 is 2^62: only a 64-bit product tells it from 0.
        {"size that wraps in 32 bits", LayerRecord("CAlphaImage", 0x40000000, 0x40000000, 0, Packed({})), C::BadRecord},
        {"negative box", LayerRecord("CAlphaImage", -2, -2, 16, Packed(pixels)), C::BadRecord},
        {"packed size beyond the data", LayerRecord("CAlphaImage", 2, 2, 16, Packed(pixels)).chopped(3), C::EndOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Archive ar(c.bytes);
        ar.setDocumentVersion(7);
        try {
            ar.readOwnedObject(QV_RUNTIME_CLASS(CDrawable));
            // Reached only when the read did not throw, which would mean that the bad record was
            // accepted.
            ADD_FAILURE() << "read";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.cause(), c.cause) << e.what();
            EXPECT_EQ(e.readMessageId(), 61728);
        }
    }
}

TEST(ImageLayer, HitTestsOfPlainAndAlphaLayers)
{
    // The pixels go row by row: (0, 0) opaque, (1, 0) transparent, (0, 1) with alpha 1, (1, 1)
    // opaque.
    const uint32_t pixels[4] = {0xFF000000, 0x00000000, 0x01000000, 0xFF000000};
    CAlphaImage alpha;
    ASSERT_EQ(alpha.CreateFromPixels(pixels, 2, 2), 1);
    alpha.MoveToPoint({10, 10});
    CDDBImage plain;
    ASSERT_EQ(plain.CreateFromBitmap(QImage(2, 2, QImage::Format_RGB32)), 1);
    plain.MoveToPoint({10, 10});
    // With the layers moved to (10, 10), the pixels cover 10 to 11. The plain layer also answers
    // on the edge coordinate 12, where the alpha layer has no pixel to look up and misses. From 13
    // on both miss.
    struct Case {
        platform::Point pt;
        int plainCode;
        int alphaCode;
    } const cases[] = {
        {{10, 10}, 11, 11}, {{11, 10}, 11, 0},  // a fully transparent pixel falls through
        {{10, 11}, 11, 11},                     // alpha 1 is hit
        {{12, 11}, 11, 0},  {{11, 12}, 11, 0},  // the right and bottom edges
        {{9, 10}, 0, 0},    {{13, 10}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plain.HitTest(c.pt), c.plainCode) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(alpha.HitTest(c.pt), c.alphaCode) << c.pt.x << "," << c.pt.y;
    }
    alpha.SetLocked(true);
    plain.MarkDeleted(true);
    EXPECT_EQ(alpha.HitTest({10, 10}), 0);
    EXPECT_EQ(plain.HitTest({10, 10}), 0);
}

TEST(ImageLayer, UndoRedoAndClonesShareAndRestorePixels)
{
    const std::vector<uint32_t> first = Pattern(2, 2);
    const std::vector<uint32_t> second = Pattern(3, 1);
    CAlphaImage layer;
    ASSERT_EQ(layer.CreateFromPixels(first.data(), 2, 2), 1);

    auto clone = layer.Clone();
    ASSERT_NE(dynamic_cast<CAlphaImage*>(clone.get()), nullptr);
    // Equal addresses prove that the clone shares the pixel buffer; constBits() is used because
    // bits() could detach and make a copy.
    EXPECT_EQ(static_cast<CDDBImage&>(*clone).GetImage().constBits(), layer.GetImage().constBits());

    layer.PushUndoState();
    ASSERT_EQ(layer.CreateFromPixels(second.data(), 3, 1), 1);
    // The changed state has to be pushed for redo before Undo replaces it, or Redo would have
    // nothing to bring back.
    layer.PushRedoState();
    layer.Undo();
    EXPECT_EQ(PixelsOf(layer), first);
    EXPECT_EQ(layer.GetOutlineRect(), Rect::fromXYWH(0, 0, 2, 2));
    EXPECT_TRUE(layer.UndoStack().IsEmpty());

    // Deleting the layer first shows that Redo restores the deleted flag along with the pixels and
    // the box.
    layer.MarkDeleted(true);
    layer.Redo();
    EXPECT_FALSE(layer.IsDeleted());
    EXPECT_EQ(PixelsOf(layer), second);
    EXPECT_TRUE(layer.RedoStack().IsEmpty());
}

TEST(ImageLayer, RecordsAlwaysHoldExactlyTheBox)
{
    // A layer whose box no longer matches its pixels, and one without any:
    // both still write a record that reads back.
    const std::vector<uint32_t> pixels = Pattern(2, 2);
    CAlphaImage grown;
    ASSERT_EQ(grown.CreateFromPixels(pixels.data(), 2, 2), 1);
    // The box is now 3 x 1 over 2 x 2 pixels. The record keeps the two pixels of the first row,
    // fills the third place with 0 and drops the second row.
    grown.SetBoxFromRect({0, 0, 3, 1});
    CAlphaImage empty;
    empty.SetBoxFromRect({0, 0, 2, 1});
    // This layer never received pixels, so its box and outline are set by hand; its record holds 2
    // * 1 zero pixels.
    empty.SetOutline(std::make_unique<CRectOutline>(Rect{0, 0, 2, 1}));
    struct Case {
        CDDBImage* layer;
        std::vector<uint32_t> stored;
    } const cases[] = {
        {&grown, {pixels[0], pixels[1], 0}},
        {&empty, {0, 0}},
    };
    for (const Case& c : cases) {
        Archive out;
        out.writeObject(c.layer);
        EXPECT_EQ(PixelsOf(*ReadLayer(out.bytes())), c.stored);
    }
}
