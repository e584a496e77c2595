/*
 * Checks the editor's document class from both ends: documents built in memory are serialized and
 * compared at byte offsets, and byte streams assembled by hand are read back as objects. Small
 * helpers produce pixels, headers, class tags and compressed data; tests join them in file order
 * and pass them to Serialize through an Archive or to OnOpenDocument through a temporary file. The
 * fixture wires one document to a fake view and a fake host, whose fields hold canned answers and
 * record calls. Settings live in globals that loading changes, so they are reset before each test.
 */
#include "annotation/AlphaImage.h"
#include "annotation/Canvas.h"
#include "annotation/Drawings.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/Label.h"
#include "annotation/LabelOutline.h"
#include "annotation/LineDrawing.h"
#include "annotation/LineDrawingOutline.h"
#include "annotation/NullDocumentHost.h"
#include "annotation/tests/TestSupport.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/MessageRecorder.h"
#include "platform/core/PathBytes.h"
#include "platform/framework/Archive.h"
#include "settings/AnnotationSettings.h"
#include "settings/AnnotationToolState.h"
#include "settings/MyWorkOptions.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using platform::Archive;

namespace {

// Client and document coordinates coincide here because the zoom is 1 and points map to
// themselves. The scroll origin is real state, though: saving takes it from the view and loading
// puts it back, so a test can set it before a store and look for it in another view afterwards.
class FakeDocumentView : public DocumentView {
public:
    platform::Point scroll{0, 0};
    int newImages = 0;
    int resets = 0;
    float GetZoom() const override { return 1.0f; }
    platform::Point DocumentToClient(platform::Point pt) const override { return pt; }
    void RecalcLayout() override {}
    void InitForNewImage() override { ++newImages; }
    void ResetView() override { ++resets; }
    void SetBufferDirty() override {}
    void SelectNewObject(CDrawable*) override {}
    void ClearSelection() override {}
    void EndTextEditing() override {}
    void PostRefreshObjects() override {}
    platform::Point GetScrollOrigin() const override { return scroll; }
    void SetScrollOrigin(platform::Point origin) override { scroll = origin; }
};

// The answers are plain fields, so a test chooses what the user would have said before it calls
// the document. The counter tells a question that was answered with no from one that was not
// asked.
class FakeHost : public NullDocumentHost {
public:
    bool pdfAnswer = true;
    int confirmations = 0;
    bool confirmAnswer = false;
    bool EditPdfOptions(XImage&) override { return pdfAnswer; }
    bool ConfirmSaveChanges(const QString&) override
    {
        ++confirmations;
        return confirmAnswer;
    }
};

std::vector<uint32_t> pixels(int w, int h)
{
    // Both factors are widened before the multiplication, so the product is not computed in int.
    std::vector<uint32_t> p(size_t(w) * size_t(h));
    // The multiplier scatters neighbouring indices over the colour bits, and the OR forces alpha
    // to 255 whatever the upper bits of the product were. Index 0 gives 0xFF000000 and index 1
    // gives 0xFF9E3779.
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    return p;
}

QByteArray store(CImgEditDoc& doc)
{
    // An Archive made without bytes is one to write into, and one made from a byte array is one to
    // read from; Serialize serves both directions and follows the archive it gets.
    Archive ar;
    doc.Serialize(ar);
    return ar.bytes();
}

uint16_t u16At(const QByteArray& b, int at)
{
    // Two bytes must exist from the offset on; the callers pass fixed offsets into streams whose
    // layout they know.
    return platform::readLE<uint16_t>(b.constData() + at);
}
uint32_t u32At(const QByteArray& b, int at)
{
    return platform::readLE<uint32_t>(b.constData() + at);
}

// The fields before the view record, written for an older version.
QByteArray header(uint32_t version, bool legacyWithCr = false)
{
    // Each version condition below mirrors a field that the reader expects for that version. A
    // field written for the wrong version would shift everything after it, and the tests that
    // expect no bytes left over would fail.
    Archive ar;
    ar.writeBytes(CImgEditDoc::Signature());
    ar.writeU32(version);
    // Versions 0 and 2 carry an extra block here: three integers, a colour, a text with its
    // length, and four more integers. With 16 bytes of signature and 4 of version before it, the
    // text length stands at byte 36.
    if (version == 0 || version == 2) {
        for (int i = 0; i < 3; ++i)
            ar.writeI32(i);
        ar.writeU32(0x01010101);
        const QString text = legacyWithCr ? QStringLiteral("ab\r") : QStringLiteral("abc");
        // A non-negative length counts the characters that follow. With -40 the length cannot be a
        // count, so the reader has to find the end from the carriage return, and it also takes one
        // more character, the 'z' written below. Otherwise the four integers after the text would
        // be read from the wrong place.
        ar.writeI32(legacyWithCr ? -40 : 3);
        for (QChar c : text)
            ar.writeU16(c.unicode());
        if (legacyWithCr)
            ar.writeU16('z');
        for (int i = 0; i < 4; ++i)
            ar.writeI32(9);
    }
    ar.writeI32(5);   // first label number
    ar.writeI32(3);   // labels made
    ar.writeI32(99);  // label style, beyond the dialog's range
    ar.writeI32(2);   // label size, below it
    // This flag says whether the canvas follows the objects. Files below version 4 lack it and are
    // read as if it were true, so writing false here makes the two cases distinguishable.
    if (version >= 4)
        ar.writeBool(false);
    ar.writeI32(0);
    ar.writeI32(0);
    // The resolution. Version 0 has no such field, and its reader falls back to 72.
    if (version > 1)
        ar.writeI32(300);
    // One round per menu: sixteen colours, then a count with one name, then two integers. A menu
    // without names takes 64 + 12 = 76 bytes, which is how the three menus of the byte-exact test
    // span bytes 49 to 276.
    for (int menu = 0; menu < 3; ++menu) {
        for (int i = 0; i < 16; ++i)
            ar.writeU32(0);
        ar.writeI32(1);
        ar.writeString(QStringLiteral("name"));
        ar.writeI32(0);
        ar.writeI32(0);
    }
    ar.writeI32(0);
    // The scroll origin, x before y; the reader hands it to the view as the point 7, 8.
    ar.writeI32(7);
    ar.writeI32(8);
    ar.writeI32(0);  // no objects
    return ar.bytes();
}

// A zlib stream of one stored block, made by hand so the fixture does not
// depend on any compressor.
QByteArray storedZlibStream(const QByteArray& data)
{
    // Two bytes of zlib header, then a block header that marks the block as both final and stored.
    QByteArray z("\x78\x01\x01", 3);
    // A stored block holds its length in 16 bits, so the data may be at most 65535 bytes long.
    const auto length = uint16_t(data.size());
    // The length is followed by its one's complement, both low byte first. For 8 bytes of data
    // that is 08 00 F7 FF.
    for (const uint16_t v : {length, uint16_t(~length)}) {
        z.append(char(v & 0xFF));
        z.append(char(v >> 8));
    }
    z.append(data);
    // The Adler-32 checksum of the uncompressed data: a is one plus the sum of the bytes and b the
    // sum of the successive values of a, both modulo 65521. The cast to uint8_t keeps bytes above
    // 0x7F from being added as negative numbers.
    uint32_t a = 1, b = 0;
    for (const char c : data) {
        a = (a + uint8_t(c)) % 65521;
        b = (b + a) % 65521;
    }
    const uint32_t adler = b << 16 | a;
    // The checksum goes out high byte first, unlike the block lengths above. The whole stream is
    // therefore 11 bytes longer than its data.
    for (int shift = 24; shift >= 0; shift -= 8)
        z.append(char(adler >> shift));
    return z;
}

// The tag of a class met for the first time: 0xFFFF, schema 1, the name.
void writeNewClass(Archive& ar, const char* name)
{
    // The name is stored by length and without a terminating zero, so "CCanvas" takes 2 + 2 + 2 +
    // 7 = 13 bytes. Classes and objects share one running number: a new class takes the next, and
    // the object whose fields follow takes the one after it.
    ar.writeU16(0xFFFF);
    ar.writeU16(1);
    ar.writeU16(uint16_t(qstrlen(name)));
    ar.writeBytes(name, qstrlen(name));
}

// A rectangle outline's record as a version-3-or-later file holds it.
void writeRectOutline(Archive& ar, const platform::Rect& r, uint32_t fill1, uint32_t fill2)
{
    // The record is 36 bytes long: four fields of 4 bytes, the rectangle's 16, and the second fill
    // colour. That last colour is the part that came with version 3.
    ar.writeI32(0);  // no segments
    ar.writeI32(2);  // line width
    ar.writeU32(0x0000FF);
    ar.writeU32(fill1);
    for (const int32_t v : {r.left, r.top, r.right, r.bottom})
        ar.writeI32(v);
    ar.writeU32(fill2);
}

// The drawable fields after the outline, as a version-4-or-later file holds them.
void writeDrawableRest(Archive& ar, float opacity, bool shadowOn, bool locked)
{
    // These fields add up to 27 bytes, since the three flags take one byte each. They follow the
    // outline record directly, with no tag between them.
    ar.writeF32(opacity);
    ar.writeBool(shadowOn);
    ar.writeBool(false);  // shadow flag
    ar.writeF32(0.5f);    // shadow angle
    ar.writeF32(0.25f);   // shadow opacity
    ar.writeI32(6);       // shadow distance
    ar.writeI32(3);       // shadow size
    ar.writeI32(0);
    ar.writeBool(locked);
}

// Members are destroyed in reverse order, so the document goes before the view and the host it
// refers to. Keep the document declared after both.
class ImgEditDocTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::MessageRecorder messages;
    FakeDocumentView view;
    FakeHost host;
    CImgEditDoc doc;
    // Held in an optional so that the host is put in place in SetUp and taken out again in
    // TearDown, while the fake host still exists.
    std::optional<platform::WireInstallation<DocumentHost>> hostInstalled;

    void SetUp() override
    {
        hostInstalled.emplace(g_DocumentHost, host);
        doc.SetView(&view);
        // Loading a document writes its label style and size into the global settings, so without
        // this reset a test would start from what an earlier one had loaded.
        g_AnnotationSettings = AnnotationSettings();
        g_AnnotationToolState = AnnotationToolState();
        g_MyWorkOptions = MyWorkOptions();
    }
    void TearDown() override
    {
        hostInstalled.reset();
        g_AnnotationToolState = AnnotationToolState();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
};

}  // namespace

TEST_F(ImgEditDocTest, WorkedExampleIsWrittenByteExactAndReadBack)
{
    const std::vector<uint32_t> p = pixels(640, 480);
    ASSERT_EQ(doc.NewFromPixels(p.data(), 640, 480, "Shot", 96), 1);
    // Set after the picture is made and before the store, because the scroll origin is taken from
    // the view at the time of saving.
    view.scroll = {3, 4};
    const QByteArray bytes = store(doc);

    // The offsets follow from adding up the fields: 16 bytes of signature, the version at 16, the
    // first label number at 20, three more integers, the flag for the canvas following its objects
    // at 36, two integers, and the resolution at 45. A field added or resized before one of these
    // offsets breaks the checks after it.
    EXPECT_EQ(bytes.left(16), CImgEditDoc::Signature());
    EXPECT_EQ(u32At(bytes, 16), 7u);
    EXPECT_EQ(u32At(bytes, 20), 1u);
    EXPECT_EQ(bytes[36], 1);
    EXPECT_EQ(u32At(bytes, 45), 96u);
    EXPECT_EQ(u32At(bytes, 49 + 4), 0x000080u) << "second default colour of the colour menu";
    // The horizontal scroll origin; the vertical one lies at 285, and the object count at 289 says
    // 2, the canvas and the picture.
    EXPECT_EQ(u32At(bytes, 281), 3u);
    EXPECT_EQ(u32At(bytes, 289), 2u);
    // The literal is split before the name because a hex escape takes as many hex digits as
    // follow: unsplit, the C of the name would become part of the escape. The length is given
    // because the bytes include zeros, which would end the string early.
    EXPECT_EQ(bytes.mid(293, 13), QByteArray("\xFF\xFF\x01\x00\x07\x00"
                                             "CCanvas",
                                             13));
    // The canvas tag ends at 306 and four integers of position and size bring the stream here.
    // From this tag on, 18 bytes of tag, 36 of outline, 27 of drawable fields, 48 of handles and 8
    // of colours lead to the next tag at 459.
    EXPECT_EQ(bytes.mid(322, 18), QByteArray("\xFF\xFF\x01\x00\x0C\x00"
                                             "CRectOutline",
                                             18));
    EXPECT_EQ(bytes.mid(459, 17), QByteArray("\xFF\xFF\x01\x00\x0B\x00"
                                             "CAlphaImage",
                                             17));
    // The outline class was met before, so a two-byte reference stands in for the full tag: 0x8000
    // plus the number 3 of that class. The numbers run: class 1, canvas 2, class 3, outline 4,
    // class 5, picture 6.
    EXPECT_EQ(u16At(bytes, 492), 0x8003);
    // Length of the unpacked pixels, four bytes each; the packed length follows at 561 and the
    // packed data at 565, reaching to the end of the file.
    EXPECT_EQ(u32At(bytes, 557), 640u * 480 * 4);
    EXPECT_EQ(bytes.size(), 565 + int(u32At(bytes, 561)));

    CImgEditDoc reread;
    FakeDocumentView otherView;
    reread.SetView(&otherView);
    Archive in(bytes);
    reread.Serialize(in);
    ASSERT_EQ(reread.GetObjects().GetSize(), 2);
    EXPECT_EQ(otherView.scroll, (platform::Point{3, 4}));
    // Storing again catches fields that are read but lost or altered, including those without a
    // check of their own above.
    EXPECT_EQ(store(reread), bytes);
}

TEST_F(ImgEditDocTest, OlderVersionsReadWithTheirDefaults)
{
    // One row of expectations: follows and resolution are either what the header wrote (false and
    // 300) or the default for versions that lack the field (true and 72).
    struct Case {
        uint32_t version;
        bool legacyWithCr;
        bool follows;
        int resolution;
    };
    for (const Case& c :
         {Case{0, false, true, 72}, Case{2, false, true, 300}, Case{2, true, true, 300}, Case{3, false, true, 300},
          Case{4, false, false, 300}, Case{5, false, false, 300}, Case{6, false, false, 300}}) {
        SCOPED_TRACE(c.version);
        CImgEditDoc d;
        FakeDocumentView v;
        d.SetView(&v);
        Archive ar(header(c.version, c.legacyWithCr));
        ASSERT_NO_THROW(d.Serialize(ar));
        EXPECT_FALSE(d.m_loadFailed);
        // Nothing left over means the reader took exactly the fields this version has, neither
        // more nor less.
        EXPECT_EQ(ar.remaining(), 0u);
        EXPECT_EQ(d.m_firstLabelNumber, 5);
        EXPECT_EQ(d.m_labelsMade, 3);
        EXPECT_EQ(d.m_canvasFollowsObjects, c.follows);
        EXPECT_EQ(d.GetResolution(), c.resolution);
        EXPECT_EQ(v.scroll, (platform::Point{7, 8}));
        // The header holds 99 and 2, so these values show both limits at work: the style is
        // brought down to 5 and the size raised to 10.
        EXPECT_EQ(g_AnnotationSettings.labelStyle, 5) << "a file's label style stays within the dialog's range";
        EXPECT_EQ(g_AnnotationSettings.labelSize, 10);
    }
}

TEST_F(ImgEditDocTest, HandBuiltVersionFiveDocumentOpensWithItsObjects)
{
    // The fields up to the view record, then a canvas and a picture layer
    // written field by field as a version-5 file holds them.
    Archive ar;
    const QByteArray head = header(5);
    // The header ends in an object count of zero, four bytes long. Cutting it off lets the next
    // line put the count 2 in its place.
    ar.writeBytes(head.chopped(4));  // without the empty object list
    ar.writeI32(2);

    writeNewClass(ar, "CCanvas");  // class 1, canvas 2
    // Left, top, width and height. The outline below uses left, top, right and bottom instead,
    // which for a canvas at the origin gives the same numbers.
    for (const int32_t v : {0, 0, 4, 2})
        ar.writeI32(v);
    writeNewClass(ar, "CRectOutline");  // class 3, outline 4
    writeRectOutline(ar, {0, 0, 4, 2}, 0x112233, 0x445566);
    writeDrawableRest(ar, 1.0f, false, false);
    // Three handle rectangles, ten units apart: 0,1,5,6, then 10,1,15,6, then 20,1,25,6. The
    // distinct values reveal a mix-up of handles; the second one is the corner handle checked
    // below.
    for (int handle = 0; handle < 3; ++handle)
        for (const int32_t v : {10 * handle, 1, 10 * handle + 5, 6})
            ar.writeI32(v);
    ar.writeU32(0x00C0FFEE);  // background colour
    ar.writeU32(0x0000FF00);  // handle colour

    writeNewClass(ar, "CAlphaImage");  // class 5, picture 6
    // The layer starts at x = 1 and is 2 wide and 1 high, so the right edge in its outline is 3.
    for (const int32_t v : {1, 0, 2, 1})
        ar.writeI32(v);
    ar.writeU16(0x8003);  // a second CRectOutline, object 7
    writeRectOutline(ar, {1, 0, 3, 1}, 0x010203, 0x040506);
    writeDrawableRest(ar, 0.5f, true, true);
    // Two pixels in the order blue, green, red, alpha. The first, 10 20 30 80, reads as
    // 0x80302010; the two alphas differ, so losing the channel would show.
    const QByteArray pixelBytes("\x10\x20\x30\x80\x01\x02\x03\xFF", 8);
    const QByteArray packed = storedZlibStream(pixelBytes);
    // Unpacked length first, then packed length, which is 19 here: 8 bytes of pixels and 11 of
    // framing.
    ar.writeU32(8);
    ar.writeU32(uint32_t(packed.size()));
    ar.writeBytes(packed);

    QFile file(path("five.qvd"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ar.bytes());
    file.close();

    // Going through a real file also covers the opening path, not only Serialize on an archive in
    // memory.
    ASSERT_TRUE(doc.OnOpenDocument(path("five.qvd")));
    EXPECT_EQ(doc.m_version, 5u);
    EXPECT_FALSE(doc.m_canvasFollowsObjects);
    EXPECT_EQ(doc.GetResolution(), 300);
    EXPECT_EQ(view.scroll, (platform::Point{7, 8}));
    EXPECT_EQ(g_AnnotationSettings.labelStyle, 5);
    EXPECT_EQ(g_AnnotationSettings.labelSize, 10);
    ASSERT_EQ(doc.GetObjects().GetSize(), 2);

    // The checked cast proves that the class name in the tag produced an object of that class, and
    // the assertion after it guards the dereferences below.
    const auto* canvas = dynamic_cast<const CCanvas*>(doc.GetObjects().GetAt(0));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetWidth(), 4);
    EXPECT_EQ(canvas->GetBackgroundColor(), 0xC0FFEEu);
    EXPECT_EQ(canvas->GetCornerHandle(), (platform::Rect{10, 1, 15, 6}));
    EXPECT_FALSE(canvas->IsLocked());
    ASSERT_NE(canvas->GetOutline(), nullptr);
    EXPECT_EQ(canvas->GetOutline()->GetFillColor2(), 0x445566u) << "stored since version 3";

    const auto* picture = dynamic_cast<const CAlphaImage*>(doc.GetObjects().GetAt(1));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->IsLocked()) << "stored since version 4";
    EXPECT_FLOAT_EQ(picture->GetOpacity(), 0.5f);
    EXPECT_TRUE(picture->IsShadowOn());
    EXPECT_EQ(picture->GetShadow().distance, 6);
    EXPECT_EQ(picture->GetOutline()->GetFillColor2(), 0x040506u);
    ASSERT_EQ(picture->GetImage().size(), QSize(2, 1));
    EXPECT_EQ(picture->GetImage().pixel(0, 0), 0x80302010u) << "alpha kept";
    EXPECT_EQ(picture->GetImage().pixel(1, 0), 0xFF030201u);
}

TEST_F(ImgEditDocTest, VersionsOneAndAboveSevenAreRefusedWithTheirMessages)
{
    // These two are the nearest refused versions around the accepted ones, 0 and 2 to 7. Refusal
    // is not an exception: Serialize returns, sets the failure flag and leaves one message.
    for (uint32_t version : {1u, 8u}) {
        messages.clear();
        Archive ar(header(version));
        doc.Serialize(ar);
        EXPECT_TRUE(doc.m_loadFailed);
        ASSERT_EQ(messages.requests().size(), 1);
        if (version == 8)
            EXPECT_EQ(messages.ids(), QList<uint32_t>{47344});
        else
            EXPECT_TRUE(messages.requests()[0].text.contains("Quorvane 8"));
    }
    QByteArray legacy = header(2);
    // Overwrites the text length at byte 36: 16 of signature, 4 of version, three integers and a
    // colour. The value is the smallest 32-bit integer, which has no positive counterpart in 32
    // bits, so a length got by negating it would be meaningless. This must end in an archive
    // error, unlike a refused version.
    qToLittleEndian<uint32_t>(0x80000000u, legacy.data() + 20 + 16);
    Archive ar(legacy);
    EXPECT_THROW(doc.Serialize(ar), platform::ArchiveError);
}

// A picture handed over whole becomes the layer's memory as it is; one in
// another format is taken in the layer's.
TEST_F(ImgEditDocTest, NewFromPictureKeepsThePicturesMemory)
{
    QImage argb(30, 20, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 20, 30, 128));
    // Taken through constBits, which does not detach, and before the move. Finding the same
    // address in the layer later shows that the pixels were not copied.
    const uchar* bits = argb.constBits();
    ASSERT_EQ(doc.NewFromPicture(std::move(argb), "Shot", 96), 1);
    ASSERT_EQ(doc.GetObjects().GetSize(), 2);
    const auto* picture = dynamic_cast<const CAlphaImage*>(doc.GetObjects().GetAt(1));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetImage().constBits(), bits);
    EXPECT_EQ(picture->GetImage().pixel(3, 4), qRgba(10, 20, 30, 128));

    // This format has no alpha and three bytes per pixel, so the layer cannot share its memory.
    // The converted pixels come out with alpha 255, which is also what qRgb yields.
    QImage rgb(8, 6, QImage::Format_RGB888);
    rgb.fill(qRgb(200, 100, 50));
    ASSERT_EQ(doc.NewFromPicture(rgb, "Other", 96), 1);
    const auto* converted = dynamic_cast<const CAlphaImage*>(doc.GetObjects().GetAt(1));
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->GetImage().format(), QImage::Format_ARGB32);
    EXPECT_EQ(converted->GetImage().pixel(7, 5), qRgb(200, 100, 50));
    // A null picture makes no document, and the result is 0 instead of 1.
    EXPECT_EQ(doc.NewFromPicture(QImage(), "None", 96), 0);
}

TEST_F(ImgEditDocTest, SavePathsAndResults)
{
    const std::vector<uint32_t> p = pixels(8, 6);
    ASSERT_EQ(doc.NewFromPixels(p.data(), 8, 6, "Shot", 96), 1);
    // The dot is in the folder's name while the file's has none. The extension must be looked for
    // in the last part of the path, or ".qvd" would not be added.
    ASSERT_TRUE(QDir(dir.path()).mkpath("in.dotted"));

    ASSERT_TRUE(doc.OnSaveDocument(path("in.dotted/plain")));
    EXPECT_TRUE(QFile::exists(path("in.dotted/plain.qvd")));
    EXPECT_EQ(doc.GetPathName(), path("in.dotted/plain.qvd"));
    EXPECT_EQ(doc.GetTitle(), doc.GetPathName()) << "the editor's title is the whole path";

    // Declining the options dialog cancels the save: the result is false and no file appears.
    host.pdfAnswer = false;
    EXPECT_FALSE(doc.OnSaveDocument(path("out.pdf")));
    EXPECT_FALSE(QFile::exists(path("out.pdf")));

    EXPECT_FALSE(doc.OnSaveDocument(path("missing/folder/out.png")));
    EXPECT_EQ(doc.GetPathName(), path("in.dotted/plain.qvd")) << "a failed write keeps the path";

    ASSERT_TRUE(doc.OnSaveDocument(path("out.png")));
    EXPECT_EQ(doc.GetPathName(), path("out.png"));
}

TEST_F(ImgEditDocTest, OpenedDocumentHasTheSavedObjects)
{
    const std::vector<uint32_t> p = pixels(20, 10);
    ASSERT_EQ(doc.NewFromPixels(p.data(), 20, 10, "Shot", 96), 1);
    // Third in the list, after the canvas and the picture, which is why the reread document must
    // hold three.
    doc.GetObjects().Add(MakeShape({2, 2, 8, 8}));
    ASSERT_TRUE(doc.OnSaveDocument(path("a.qvd")));

    CImgEditDoc reread;
    FakeDocumentView v;
    reread.SetView(&v);
    ASSERT_TRUE(reread.OnOpenDocument(path("a.qvd")));
    EXPECT_EQ(reread.GetObjects().GetSize(), 3);
    EXPECT_EQ(reread.m_sourceFormat, CImgEditDoc::kQvdFormat);
    EXPECT_TRUE(reread.m_hasContents);
    EXPECT_TRUE(reread.GetObjects().GetAt(1)->IsLocked());

    QFile f(path("a.qvd"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The lost bytes belong to the last object, so the failure comes after earlier objects have
    // already been read. The contents on show may therefore be replaced only once the whole file
    // is in.
    f.resize(f.size() - 10);
    f.close();
    // A file that cannot be read whole leaves what the document showed.
    EXPECT_FALSE(reread.OnOpenDocument(path("a.qvd")));
    EXPECT_TRUE(reread.m_hasContents);
    EXPECT_EQ(reread.GetObjects().GetSize(), 3);
}

// A pipe would hold the program until something writes into it and
// /dev/zero never ends: each is refused at once, and the open picture stays.
TEST_F(ImgEditDocTest, WhatIsNotAFileIsRefusedAndThePictureStays)
{
    const std::vector<uint32_t> p = pixels(20, 10);
    ASSERT_EQ(doc.NewFromPixels(p.data(), 20, 10, "Shot", 96), 1);
    doc.GetObjects().Add(MakeShape({2, 2, 8, 8}));
    // Remembered so that each refusal below can be checked against it.
    const int objects = doc.GetObjects().GetSize();
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0600), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.qvd")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.png")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));

    const std::pair<const char*, const char*> cases[] = {
        {"pipe.png", "named pipe"}, {"pipe.qvd", "named pipe"}, {"zero.png", "device"}, {"folder.png", "folder"}};
    for (const auto& [name, kind] : cases) {
        messages.clear();
        // Should the open wait on a pipe, a writer that comes and goes lets it
        // go on, so that the test fails instead of hanging.
        std::promise<void> opened;
        // The future that std::async returns waits in its destructor for the task to finish. It is
        // declared after the promise, so the promise outlives the thread that waits on it.
        auto releaser =
            std::async(std::launch::async, [pipe = QFile::encodeName(path(name)), done = opened.get_future()] {
                if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready)
                    return;
                // Opening a pipe for writing without blocking succeeds only if someone has it open
                // for reading. If the document is stuck there, this open lets it through and the
                // close gives it an end of file; otherwise the open fails and there is nothing to
                // release.
                const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            });
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(doc.OnOpenDocument(path(name))) << name;
        // Wakes the helper at once. Without it every round would last the full three seconds,
        // because the helper's future is waited for at the end of the round.
        opened.set_value();
        // The limit lies below the helper's three seconds, so an open that got away only through
        // the helper's writer still fails the test.
        EXPECT_LT(timer.elapsed(), 2000) << name;
        ASSERT_EQ(messages.requests().size(), 1) << name;
        EXPECT_TRUE(messages.requests()[0].text.contains(name)) << messages.requests()[0].text.toStdString();
        EXPECT_TRUE(messages.requests()[0].text.contains(kind)) << messages.requests()[0].text.toStdString();
        EXPECT_TRUE(doc.m_hasContents) << name;
        EXPECT_EQ(doc.GetObjects().GetSize(), objects) << name;
    }
}

// A well-formed document that holds no objects has no picture to show: it
// is refused with one message, and the editor keeps what it had.
TEST_F(ImgEditDocTest, DocumentWithoutObjectsIsRefusedWithOneMessage)
{
    const std::vector<uint32_t> p = pixels(20, 10);
    ASSERT_EQ(doc.NewFromPixels(p.data(), 20, 10, "Shot", 96), 1);
    QFile empty(path("empty.qvd"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    // Serialize accepts such a header by itself without a load failure, as the test of older
    // versions shows. The refusal comes from opening it as a document.
    empty.write(header(6));
    empty.close();
    messages.clear();

    EXPECT_FALSE(doc.OnOpenDocument(path("empty.qvd")));
    EXPECT_EQ(messages.ids(), QList<uint32_t>{61728});
    EXPECT_TRUE(doc.m_hasContents);
    EXPECT_NE(doc.GetCanvas(), nullptr);
}

// Linux names are bytes: one that is not UTF-8 opens, and shows its odd
// bytes as replacement characters.
TEST_F(ImgEditDocTest, AFileWhoseNameIsNotUtf8OpensByItsBytes)
{
    QByteArray png;
    QBuffer buffer(&png);
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    const QByteArray name = QFile::encodeName(dir.path()) + "/bad\xff\xfe.png";
    // fopen takes the name as bytes, so the two invalid ones reach the file system unchanged.
    FILE* file = std::fopen(name.constData(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(png.constData(), 1, size_t(png.size()), file);
    std::fclose(file);

    // The message text is evaluated only if opening fails; value(0) gives an empty record when
    // there is no message, where indexing would go out of range.
    ASSERT_TRUE(doc.OnOpenDocument(platform::PathFromBytes(name))) << messages.requests().value(0).text.toStdString();
    EXPECT_TRUE(messages.requests().isEmpty());
    // The path keeps the exact bytes, so that saving can find the file again, while the title
    // below is for display and shows one replacement character per bad byte.
    EXPECT_EQ(platform::PathBytes(doc.GetPathName()), name);
    EXPECT_TRUE(doc.GetTitle().endsWith(QStringLiteral("/bad\uFFFD\uFFFD.png"))) << doc.GetTitle().toStdString();
    // QTemporaryDir would lose the name's bytes and leave the file behind.
    unlink(name.constData());
}

TEST_F(ImgEditDocTest, NewContentsAskBeforeDroppingUnsavedAnnotations)
{
    g_MyWorkOptions.autoSaveChanges = 0;
    const std::vector<uint32_t> p = pixels(4, 4);
    // One row: why the contents are replaced, what the user answers, how often the question must
    // come, and whether the old contents must end up on disk.
    struct Case {
        CImgEditDoc::Replace reason;
        bool answer;
        int asked;
        bool saved;
    };
    int n = 0;
    // Only the replacement by new contents asks. The other two reasons skip the question even for
    // a modified document, so the prepared answer of true leads to no save there.
    for (const Case& c : {Case{CImgEditDoc::Replace::NewContents, true, 1, true},
                          Case{CImgEditDoc::Replace::NewContents, false, 1, false},
                          Case{CImgEditDoc::Replace::WorkImageRoundTrip, true, 0, false},
                          Case{CImgEditDoc::Replace::AfterSavePrompt, true, 0, false}}) {
        SCOPED_TRACE(n);
        // A separate file for each round, or the one saved in the first round would make the later
        // existence checks meaningless.
        const QString target = path(QStringLiteral("case%1.qvd").arg(n++));
        ASSERT_EQ(doc.NewFromPixels(p.data(), 4, 4, "Shot", 96), 1);
        doc.SetPathName(target);
        doc.GetObjects().Add(MakeShape({1, 1, 3, 3}));
        doc.SetModifiedFlag();
        // Cleared after the set-up, so that only the replacement below is counted.
        host.confirmations = 0;
        host.confirmAnswer = c.answer;
        // Answering no drops the annotations but does not cancel: the call returns 1 in all four
        // rounds.
        ASSERT_EQ(doc.NewFromPixels(p.data(), 4, 4, "Next", 96, c.reason), 1);
        EXPECT_EQ(host.confirmations, c.asked);
        EXPECT_EQ(QFile::exists(target), c.saved);
        EXPECT_EQ(doc.GetObjects().GetSize(), 2) << "the new contents always come";
    }
}

TEST_F(ImgEditDocTest, CanvasFollowsTheObjects)
{
    ASSERT_EQ(doc.NewFromPixels(nullptr, 50, 40, "New", 72), 1);
    EXPECT_FALSE(doc.m_canvasFollowsObjects) << "File New gives a lone canvas that keeps its size";
    EXPECT_EQ(doc.GetObjects().GetSize(), 1);
    EXPECT_EQ(doc.GetCanvasSize(), (platform::Size{50, 40}));

    const std::vector<uint32_t> p = pixels(30, 20);
    ASSERT_EQ(doc.NewFromPixels(p.data(), 30, 20, "Shot", 72), 1);
    doc.GetObjects().Add(MakeShape({-5, 10, 40, 25}));
    // The canvas grows to the union of its 30 by 20 picture and the shape: x from -5 to 40 gives
    // 45, y from 0 to 25 gives 25. The origin moves to -5 to match.
    EXPECT_EQ(doc.GetCanvasSize(), (platform::Size{45, 25}));
    EXPECT_EQ(doc.GetCanvasOrigin(), (platform::Point{-5, 0}));
    EXPECT_TRUE(doc.HasAnnotations());
    EXPECT_TRUE(doc.CanMergeObjects());
}

TEST_F(ImgEditDocTest, FactoriesMakeShapesLinesAndNumberedLabels)
{
    const std::vector<uint32_t> p = pixels(20, 10);
    ASSERT_EQ(doc.NewFromPixels(p.data(), 20, 10, "Shot", 96), 1);
    g_AnnotationToolState.drawLineColor = platform::RGB(0, 0, 200);
    g_AnnotationToolState.drawLineWidth = 2;
    g_AnnotationToolState.drawLineStyle = 5;
    g_AnnotationToolState.fontColor = platform::RGB(10, 20, 30);
    g_AnnotationToolState.labelLineColor = platform::RGB(40, 50, 60);
    g_AnnotationToolState.labelLineWidth = 4;
    g_AnnotationSettings.labelStyle = 3;
    g_AnnotationSettings.labelSize = 31;
    doc.m_firstLabelNumber = 5;

    // Types 3 and 4 give the same pair of classes, so neither class name tells them apart. The
    // rows are in the order the objects are added, which the lookup after the loop relies on.
    struct Case {
        int type;
        const char* object;
        const char* outline;
    } const cases[] = {
        {0, "CLineDrawing", "CLineDrawingOutline"},       {1, "CDrawings", "CRectangleDrawingOutline"},
        {2, "CDrawings", "CRoundRectDrawingOutline"},     {3, "CDrawings", "CEllipseDrawingOutline"},
        {4, "CDrawings", "CEllipseDrawingOutline"},       {6, "CDrawings", "CBracketDrawingOutline"},
        {7, "CDrawings", "CSquareBracketDrawingOutline"},
    };
    for (const Case& c : cases) {
        CDrawable* made = doc.NewDrawing(c.type);
        ASSERT_NE(made, nullptr) << c.type;
        EXPECT_EQ(doc.GetObjects().GetAt(doc.GetObjects().GetSize() - 1), made);
        EXPECT_EQ(made->GetRuntimeClass()->name, c.object);
        EXPECT_EQ(made->GetOutline()->GetRuntimeClass()->name, c.outline);
        EXPECT_EQ(made->GetOutline()->GetLineColor(), platform::RGB(0, 0, 200));
        // The tool's width 2 becomes an outline width of 3, whereas the label's line width of 4 is
        // taken over unchanged further down.
        EXPECT_EQ(made->GetOutline()->GetLineWidth(), 3);
        EXPECT_FALSE(made->IsSelected());
    }
    // Seven drawings were added, so the seventh from the end is the first row's line.
    auto* firstLine = doc.GetObjects().GetAt(doc.GetObjects().GetSize() - 7);
    EXPECT_EQ(dynamic_cast<CDrawingObject&>(*firstLine).DrawingOutline()->GetLineEndStyle(), 5);

    CDrawable* first = doc.NewLabel(100, 80);
    CDrawable* second = doc.NewLabel(140, 80);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A label's number is the first number plus the labels made before it: 5 + 0, then 5 + 1.
    EXPECT_EQ(dynamic_cast<CLabel&>(*first).GetNumber(), 5);
    EXPECT_EQ(dynamic_cast<CLabel&>(*second).GetNumber(), 6);
    EXPECT_EQ(doc.m_labelsMade, 2);
    EXPECT_TRUE(first->IsShadowOn());
    // The point given is the centre. Half of the size 31, rounded down, is 15, so 100, 80 yields
    // 85 to 115 across and 65 to 95 down.
    EXPECT_EQ(first->GetOutlineRect(), (platform::Rect{85, 65, 115, 95}));
    EXPECT_EQ(dynamic_cast<CLabel&>(*first).GetTextColor(), platform::RGB(10, 20, 30));
    EXPECT_EQ(first->GetOutline()->GetLineColor(), platform::RGB(40, 50, 60));
    EXPECT_EQ(first->GetOutline()->GetLineWidth(), 4);
    EXPECT_EQ(dynamic_cast<CLabelOutline&>(*first->GetOutline()).GetLabelStyle(), 3);

    g_AnnotationToolState.labelShadow = 0;
    EXPECT_FALSE(doc.NewLabel(0, 0)->IsShadowOn());
}

TEST_F(ImgEditDocTest, ShapesLinesAndLabelsSurviveAQvdFile)
{
    const std::vector<uint32_t> p = pixels(20, 10);
    ASSERT_EQ(doc.NewFromPixels(p.data(), 20, 10, "Shot", 96), 1);
    g_AnnotationToolState.drawLineStyle = 7;
    g_AnnotationToolState.fontColor = platform::RGB(1, 2, 3);
    for (const int type : {0, 1, 2, 3, 4, 6, 7}) {
        CDrawable* made = doc.NewDrawing(type);
        // The type goes into the rectangle, so an object restored with another's geometry is
        // noticed. The drag below then moves handle 12, which leaves the line ending at 41, 16,
        // above the top of 20 set here.
        made->SetOutlineRect({10 + type, 20, 60, 90 + type});
        int32_t dx = 30;
        int32_t dy = -5;
        made->GetOutline()->BeginResize(12);
        made->GetOutline()->DragBy(dx, dy, 12);
    }
    // Index 3 is the drawing of type 1: canvas, picture and line come before it.
    dynamic_cast<CDrawings&>(*doc.GetObjects().GetAt(3)).SetExtraValue(41);
    g_AnnotationSettings.labelStyle = 5;
    g_AnnotationSettings.labelSize = 33;
    doc.NewLabel(7, 9);
    // A colour other than the tool's font colour, so the reread label must have got it from the
    // file.
    doc.NewLabel(70, 90)->SetTextColor(platform::RGB(4, 5, 6));
    ASSERT_TRUE(doc.OnSaveDocument(path("shapes.qvd")));

    // Back to the defaults, so that the 5 and 33 expected below can only have come from the file.
    g_AnnotationSettings = AnnotationSettings();
    CImgEditDoc reread;
    FakeDocumentView v;
    reread.SetView(&v);
    ASSERT_TRUE(reread.OnOpenDocument(path("shapes.qvd")));
    EXPECT_EQ(g_AnnotationSettings.labelStyle, 5);
    EXPECT_EQ(g_AnnotationSettings.labelSize, 33);
    EXPECT_EQ(reread.m_labelsMade, 2);
    ASSERT_EQ(reread.GetObjects().GetSize(), doc.GetObjects().GetSize());
    // Starts after the canvas and the picture, which stand at 0 and 1 in both documents.
    for (int i = 2; i < doc.GetObjects().GetSize(); ++i) {
        const CDrawable& saved = *doc.GetObjects().GetAt(i);
        const CDrawable& read = *reread.GetObjects().GetAt(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(read.GetRuntimeClass(), saved.GetRuntimeClass());
        EXPECT_EQ(read.GetOutline()->GetRuntimeClass(), saved.GetOutline()->GetRuntimeClass());
        EXPECT_FALSE(read.GetOutline()->Differs(*saved.GetOutline()));
        EXPECT_EQ(read.GetPosition(), saved.GetPosition());
        EXPECT_EQ(read.IsShadowOn(), saved.IsShadowOn());
        EXPECT_EQ(dynamic_cast<const CDrawingObject&>(read).GetTextColor(),
                  dynamic_cast<const CDrawingObject&>(saved).GetTextColor());
        if (const auto* label = dynamic_cast<const CLabel*>(&saved)) {
            EXPECT_EQ(dynamic_cast<const CLabel&>(read).GetNumber(), label->GetNumber());
        }
        if (const auto* shape = dynamic_cast<const CDrawings*>(&saved)) {
            EXPECT_EQ(dynamic_cast<const CDrawings&>(read).GetExtraValue(), shape->GetExtraValue());
        }
    }
    const auto& line = dynamic_cast<const CLineDrawingOutline&>(*reread.GetObjects().GetAt(2)->GetOutline());
    EXPECT_EQ(line.End(), (platform::Point{41, 16}));
    EXPECT_EQ(line.GetLineEndStyle(), 7);
    EXPECT_EQ(dynamic_cast<const CDrawings&>(*reread.GetObjects().GetAt(3)).GetExtraValue(), 41);
}

namespace {

// A canvas without a picture (so no compressed pixels) and annotations that
// carry a lock and shadows away from the defaults.
void BuildLockedAndShadowedDocument(CImgEditDoc& doc)
{
    // The order of the calls below is part of the file, because objects are saved in list order,
    // and so are the label count and the numbers.
    ASSERT_EQ(doc.NewFromPixels(nullptr, 200, 150, "Marked", 96), 1);
    ShadowRecord shadow;
    shadow.opacity = 0.4f;
    shadow.distance = 9;
    shadow.size = 2;
    shadow.angle = 1.25f;
    shadow.flag = false;
    CDrawable* box = doc.NewDrawing(1);
    box->SetOutlineRect({10, 20, 90, 70});
    box->SetShadowOn(true);
    box->SetShadow(shadow);
    CDrawable* line = doc.NewDrawing(0);
    line->SetOutlineRect({30, 40, 120, 100});
    line->SetLocked(true);
    // The label already has its shadow on by default. It shares the box's record apart from the
    // distance, so box and label stay distinguishable.
    CDrawable* label = doc.NewLabel(150, 110);
    label->SetLocked(true);
    shadow.distance = 3;
    label->SetShadow(shadow);
}

}  // namespace

// The fixture was saved before copies kept their lock and shadow: the file
// form of an object is the same, and a document of copies is the document.
TEST_F(ImgEditDocTest, CopiesOfObjectsSaveTheBytesOfTheOriginals)
{
    QFile fixture(QStringLiteral(QV_TEST_DATA_DIR "/locked-and-shadowed.qvd"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray saved = fixture.readAll();

    BuildLockedAndShadowedDocument(doc);
    // The bytes include the global label settings and the view's scroll origin, so this match
    // relies on the defaults from SetUp and on a view left at 0, 0.
    EXPECT_EQ(store(doc), saved);

    // Pasted into a fresh canvas of the same size: every object is a copy.
    CImgEditDoc pasted;
    FakeDocumentView pastedView;
    pasted.SetView(&pastedView);
    ASSERT_EQ(pasted.NewFromPixels(nullptr, 200, 150, "Pasted", 96), 1);
    // The canvas is not doubled: the target keeps its own and receives the annotations at offset
    // 0, 0. Since the bytes must match, the copies have to carry lock, shadow and position as
    // well. The titles differ between the documents, so they are not part of the file.
    pasted.InsertObjects(doc, 0, 0);
    // The header stores this counter at byte 24, so it has to agree with the source for the
    // streams to be equal.
    pasted.m_labelsMade = doc.m_labelsMade;
    EXPECT_EQ(store(pasted), saved);
}
