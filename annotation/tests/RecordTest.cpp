/*
 * Builds archive bytes by hand and compares them with what the drawable and list serializers read
 * and write. DrawablePart and ShapeOutline supply a record as a given document version stores it,
 * and ReadShape puts a class tag before it and reads it as an owned object. The object-list tests
 * go through WriteList and ReadList instead. Malformed input is judged by the cause carried in the
 * ArchiveError. Reference numbers inside the byte strings depend on the order in which classes and
 * objects appear in the archive, so inserting a record shifts them.
 */
#include "annotation/AlphaImage.h"
#include "annotation/Canvas.h"
#include "annotation/RectOutline.h"
#include "annotation/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Archive;
using platform::ArchiveError;
using platform::Rect;

namespace {

// The drawable part of a record as each document version holds it.
QByteArray DrawablePart(uint32_t version, const QByteArray& outline, float opacity, int32_t distance, int32_t size,
                        float shadowOpacity, bool locked)
{
    // The box is stored as position and size: {3, 4} with 20 by 10 is the rectangle {3, 4, 23,
    // 14}, which the outline stores as corners.
    Archive ar;
    for (int32_t v : {3, 4, 20, 10})
        ar.writeI32(v);
    ar.writeBytes(outline);
    if (version >= 2) {
        ar.writeF32(opacity);
        ar.writeBool(true);   // shadow on
        ar.writeBool(false);  // flag
        ar.writeF32(0.5f);
        ar.writeF32(shadowOpacity);
        ar.writeI32(distance);
        ar.writeI32(size);
        ar.writeI32(77);
    }
    // A version 2 or 3 record ends before this flag, so the locked argument has no effect there.
    if (version >= 4)
        ar.writeBool(locked);
    return ar.bytes();
}

QByteArray ShapeOutline(uint32_t version)
{
    // One segment with its 16 coordinate bytes left at zero, 12 more zero bytes, then the
    // rectangle as four corners.
    QByteArray bytes = NewClassTag("CTestLineOutline") + LE32(1) + NewClassTag("CSegment") + QByteArray(16, '\0') +
                       QByteArray(12, '\0') + LE32(3) + LE32(4) + LE32(23) + LE32(14);
    // From version 3 on, one more 32-bit value closes the outline.
    return version >= 3 ? bytes + LE32(0) : bytes;
}

std::unique_ptr<CDrawable> ReadShape(const QByteArray& part, uint32_t version)
{
    // The version must be set before the read, because it decides which fields the reader expects.
    Archive ar(NewClassTag("CTestShape") + part);
    ar.setDocumentVersion(version);
    auto shape = ar.readOwned<CDrawable>(QV_RUNTIME_CLASS(CDrawable));
    // Nothing may be left over: a reader that skipped a field of this version could still return
    // plausible values.
    EXPECT_EQ(ar.remaining(), 0u);
    return shape;
}

}  // namespace

TEST(DrawableRecord, FieldsAppearWithTheVersionThatAddedThem)
{
    struct Case {
        uint32_t version;
        float opacity;
        bool shadowOn;
        bool locked;
    } const cases[] = {
        {0, 1.0f, false, false},  // version 0 has no shadow record, whatever the legacy block holds
        {2, 0.5f, true, false},  {3, 0.5f, true, false}, {4, 0.5f, true, true}, {7, 0.5f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The lock argument is true in every case, so version 3 reading back as unlocked shows
        // that the default applies when the field is absent.
        auto shape = ReadShape(DrawablePart(c.version, ShapeOutline(c.version), 0.5f, 6, 4, 0.3f, true), c.version);
        EXPECT_EQ(shape->GetOpacity(), c.opacity);
        EXPECT_EQ(shape->IsShadowOn(), c.shadowOn);
        EXPECT_EQ(shape->IsLocked(), c.locked);
        EXPECT_EQ(shape->GetPosition(), (platform::Point{3, 4}));
        EXPECT_EQ(shape->GetOutlineRect(), (Rect{3, 4, 23, 14}));
        // ShadowRecord lists opacity, distance and size first, while the stream stores 0.5 and the
        // shadow opacity ahead of them. Below version 2 the shadow must equal a
        // default-constructed one.
        if (c.version >= 2)
            EXPECT_EQ(shape->GetShadow(), (ShadowRecord{0.3f, 6, 4, 77, 0.5f, false}));
        else
            EXPECT_EQ(shape->GetShadow(), ShadowRecord{});
    }
}

TEST(DrawableRecord, ShadowAndOpacityFromFilesAreHeldToTheirRanges)
{
    // NaN compares false with everything, so a plain range check can let it through. It has to
    // come back as 1 for the object's opacity and as 0 for the shadow's.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both opacities are held to 0..1, and distance and size to 0..20: a distance of 500 is kept
    // as 20, and -4 as 0.
    struct Case {
        float opacity;
        int32_t distance, size;
        float shadowOpacity;
        float keptOpacity;
        int32_t keptDistance, keptSize;
        float keptShadowOpacity;
    } const cases[] = {
        {0.5f, 6, 4, 0.3f, 0.5f, 6, 4, 0.3f},
        {3.0f, 500, 1000000, 2.0f, 1.0f, 20, 20, 1.0f},
        {-1.0f, -4, -1, -0.5f, 0.0f, 0, 0, 0.0f},
        {nan, 20, 0, nan, 1.0f, 20, 0, 0.0f},
    };
    for (const Case& c : cases) {
        auto shape =
            ReadShape(DrawablePart(7, ShapeOutline(7), c.opacity, c.distance, c.size, c.shadowOpacity, false), 7);
        EXPECT_EQ(shape->GetOpacity(), c.keptOpacity);
        EXPECT_EQ(shape->GetShadow().distance, c.keptDistance);
        EXPECT_EQ(shape->GetShadow().size, c.keptSize);
        EXPECT_EQ(shape->GetShadow().opacity, c.keptShadowOpacity);
    }
}

TEST(DrawableRecord, WriterProducesEveryFieldAndReadsBack)
{
    auto shape = MakeShape({3, 4, 23, 14});
    shape->SetOpacity(0.5f);
    shape->SetShadowOn(true);
    shape->SetShadow({0.3f, 6, 4, 77, 0.5f, false});
    shape->SetLocked(true);
    Archive out;
    out.writeObject(shape.get());
    // Comparing bytes, not just a round trip, also catches a mistake that reader and writer share.
    // The archive gets no explicit version, and the expected record is that of version 7.
    EXPECT_EQ(out.bytes(),
              NewClassTag("CTestShape") +
                  DrawablePart(
                      7,
                      [] {
                          // The writer's segment carries the shape's corners.
                          Archive ar;
                          ar.writeBytes(NewClassTag("CTestLineOutline") + LE32(1) + NewClassTag("CSegment"));
                          // Twelve values: the segment's corners, three outline values, the
                          // rectangle, and the closing value that exists from version 3 on.
                          for (int32_t v : {3, 4, 23, 14, 0, 0, 0xFFFFFF, 3, 4, 23, 14, 0xFFFFFF})
                              ar.writeI32(v);
                          return ar.bytes();
                      }(),
                      0.5f, 6, 4, 0.3f, true));
}

TEST(DrawableRecord, OutlineMustBeAnOwnedOutline)
{
    using C = ArchiveError::Cause;
    // This tag takes entry 1 for the class and the object after it takes entry 2. So LE16(1) names
    // a class and LE16(2) names the shape that is still being read.
    const QByteArray shapeTag = NewClassTag("CTestShape");
    const QByteArray box = LE32(3) + LE32(4) + LE32(20) + LE32(10);
    struct Case {
        const char* name;
        QByteArray bytes;
        C cause;
    } const cases[] = {
        {"null outline", shapeTag + box + LE16(0), C::NullObject},
        // The shape is entry 2; naming it again as its own outline would give it two owners.
        {"back-reference to an owned object", shapeTag + box + LE16(2), C::BackReference},
        {"class entry as an object", shapeTag + box + LE16(1), C::WrongKind},
        {"a segment is not an outline", shapeTag + box + NewClassTag("CSegment") + QByteArray(16, '\0'), C::WrongKind},
        {"abstract outline", shapeTag + box + NewClassTag("COutline"), C::AbstractClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Archive ar(c.bytes);
        ar.setDocumentVersion(7);
        try {
            ar.readOwnedObject(QV_RUNTIME_CLASS(CDrawable));
            // Reached only when the bad record was accepted. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.cause(), c.cause) << e.what();
        }
    }
}

TEST(ObjectList, DeletedObjectsAreNotWritten)
{
    CDrawableArray list;
    auto canvas = std::make_unique<CCanvas>();
    canvas->Create({50, 40}, &list);
    list.Add(std::move(canvas));
    list.Add(MakeShape({1, 1, 5, 5}));
    list.Add(MakeShape({2, 2, 6, 6}));
    list.GetAt(2)->MarkDeleted(true);

    const QByteArray bytes = WriteList(list);
    // The count has to leave out the deleted object too: three objects in memory are written as 2.
    // A count of 3 would make the reader look for a record that is not there.
    EXPECT_EQ(bytes.left(4), LE32(2));
    CDrawableArray copy;
    ReadList(bytes, copy);
    ASSERT_EQ(copy.GetSize(), 2);
    // The order is kept, so the canvas is still first.
    EXPECT_NE(dynamic_cast<CCanvas*>(copy.GetAt(0)), nullptr);
    EXPECT_EQ(copy.GetAt(1)->GetOutlineRect(), (Rect{1, 1, 5, 5}));
}

TEST(ObjectList, LayoutMatchesTheDocumentFormat)
{
    // Canvas and one picture layer: the offsets of the format's worked
    // example, counted from the start of the object list.
    CDrawableArray list;
    auto canvas = std::make_unique<CCanvas>();
    canvas->Create({4, 3}, &list);
    list.Add(std::move(canvas));
    auto picture = std::make_unique<CAlphaImage>();
    const uint32_t pixels[12] = {};
    ASSERT_EQ(picture->CreateFromPixels(pixels, 4, 3), 1);
    list.Add(std::move(picture));

    const QByteArray b = WriteList(list);
    EXPECT_EQ(b.mid(0, 4), LE32(2));
    // A new-class tag is three 16-bit values and the name, 6 + 7 = 13 bytes here. With the 16-byte
    // box after it, the outline's tag starts at 4 + 13 + 16 = 33.
    EXPECT_EQ(b.mid(4, 13), NewClassTag("CCanvas"));
    EXPECT_EQ(b.mid(33, 18), NewClassTag("CRectOutline"));
    // After the outline's tag come its 36 bytes, the 27 bytes of opacity, shadow and lock, and 56
    // more of the canvas, which puts the picture at 170.
    EXPECT_EQ(b.mid(51 + 36 + 27 + 56, 17), NewClassTag("CAlphaImage"));
    // A class that was already named is stored as 0x8000 plus its entry. CCanvas is 1, the canvas
    // object 2 and CRectOutline 3, so the picture's outline starts with 0x8003.
    EXPECT_EQ(b.mid(203, 2), LE16(0x8003));
    // The unpacked size, 48 bytes for 4 by 3 pixels of 4 bytes, stands before the packed size.
    EXPECT_EQ(b.mid(268, 4), LE32(4 * 3 * 4));
    const uint32_t packed = Archive(b.mid(272, 4)).readU32();
    // The packed data starts at 276 and runs to the end of the list.
    EXPECT_EQ(qsizetype(276 + packed), b.size());
}

TEST(ObjectList, MalformedListsFailWithTheirCategory)
{
    using C = ArchiveError::Cause;
    const QByteArray box = LE32(0) + LE32(0) + LE32(4) + LE32(4);
    // Fields after the outline in a version 7 record: 4 bytes of opacity, two flags, 20 bytes of
    // shadow values and the lock flag make 27.
    const QByteArray rest = QByteArray(27, '\0');
    const QByteArray rectOutline = NewClassTag("CRectOutline") + LE32(0) + QByteArray(32, '\0');
    const QByteArray shape = NewClassTag("CTestShape") + box + ShapeOutline(7) + rest;
    struct Case {
        const char* name;
        QByteArray bytes;
        C cause;
        // An impossible count and an abstract class share message 61697, and the other causes in
        // the table give 61728.
        int messageId;
    } const cases[] = {
        {"negative count", LE32(0xFFFFFFFFu), C::BadRecord, 61728},
        {"count beyond the data", LE32(1000), C::ImpossibleCount, 61697},
        {"null element", LE32(2) + shape + LE16(0), C::NullObject, 61728},
        {"an outline is not a drawable", LE32(1) + rectOutline, C::WrongKind, 61728},
        {"abstract drawable", LE32(1) + NewClassTag("CDrawable"), C::AbstractClass, 61697},
        // The shape is entry 2 (its class 1): listing it twice would give it two owners.
        {"the same object twice", LE32(2) + shape + LE16(2), C::BackReference, 61728},
        {"unknown class", LE32(1) + NewClassTag("CNoSuchDrawable"), C::BadClass, 61728},
        {"schema 2", LE32(1) + LE16(0xFFFF) + LE16(2) + LE16(7) + QByteArray("CCanvas"), C::BadSchema, 61728},
        {"name over 63 bytes", LE32(1) + NewClassTag(QByteArray(64, 'C').constData()), C::BadClass, 61728},
        {"truncated record", LE32(1) + shape.chopped(1), C::EndOfFile, 61728},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawableArray list;
        try {
            // Reads as version 7 by default, so the truncated case, one byte short, lacks just the
            // lock flag.
            ReadList(c.bytes, list);
            ADD_FAILURE() << "read";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.cause(), c.cause) << e.what();
            EXPECT_EQ(e.readMessageId(), c.messageId);
        }
    }
}
