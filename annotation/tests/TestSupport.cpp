/*
 * Registers the test classes and supplies the builders and readers that the tests share. A static
 * object registers them during start-up, so archives can create them by name before a test runs.
 * WriteList and ReadList both call the list's Serialize, whose direction depends on how the
 * archive was made. The byte helpers encode through an Archive too, so hand-built records have its
 * byte order.
 */
#include "annotation/tests/TestSupport.h"

#include "annotation/AnnotationClasses.h"
#include "annotation/DrawingObjectOutline.h"

#include <gtest/gtest.h>

using platform::Archive;
using platform::ArchiveError;
using platform::Point;
using platform::Rect;

QV_IMPLEMENT_SERIAL(CTestLineOutline, COutline, 1)
QV_IMPLEMENT_SERIAL(CTestCalloutOutline, CTestLineOutline, 1)
QV_IMPLEMENT_SERIAL(CTestShape, CDrawable, 1)

namespace {

struct Registration {
    Registration()
    {
        RegisterAnnotationClasses();
        for (const platform::RuntimeClass* c :
             {QV_RUNTIME_CLASS(CTestLineOutline), QV_RUNTIME_CLASS(CTestCalloutOutline), QV_RUNTIME_CLASS(CTestShape)})
            platform::ClassRegistry::instance().add(*c);
    }
} registration;

}  // namespace

std::unique_ptr<COutline> CTestLineOutline::Clone() const
{
    auto copy = std::make_unique<CTestLineOutline>();
    copy->CopyFrom(*this);
    return copy;
}

std::unique_ptr<COutline> CTestCalloutOutline::Clone() const
{
    auto copy = std::make_unique<CTestCalloutOutline>();
    copy->CopyFrom(*this);
    return copy;
}

CTestShape::CTestShape() = default;

int CTestShape::HitTest(Point pt) const
{
    // The conditional binds last: 9 needs all three conditions, and a deleted or locked shape
    // gives 0 wherever the point is.
    return !IsDeleted() && !IsLocked() && GetOutlineRect().contains(pt) ? 9 : 0;
}

std::unique_ptr<CDrawable> CTestShape::Clone() const
{
    auto copy = std::make_unique<CTestShape>();
    CloneBaseInto(*copy);
    return copy;
}

CTestDrawing::CTestDrawing(const Rect& rect)
{
    auto outline = std::make_unique<CDrawingObjectOutline>();
    outline->SetRect(rect);
    SetOutline(std::move(outline));
    SetBoxFromRect(rect);
}

std::unique_ptr<CDrawable> CTestDrawing::Clone() const
{
    auto copy = std::make_unique<CTestDrawing>();
    CloneDrawingInto(*copy);
    return copy;
}

std::unique_ptr<CTestShape> MakeShape(const Rect& rect)
{
    auto shape = std::make_unique<CTestShape>();
    auto outline = std::make_unique<CTestLineOutline>();
    outline->SetRect(rect);
    // One diagonal segment, because the outline class allows exactly one.
    outline->AddSegment(CSegment(rect.left, rect.top, rect.right, rect.bottom));
    shape->SetOutline(std::move(outline));
    // Box and outline are stored separately, so both get the same rectangle.
    shape->SetBoxFromRect(rect);
    return shape;
}

Point FakeView::DocumentToClient(Point pt) const
{
    // Scaling comes before the origin is added, and the cast drops the fraction: 5 at zoom 1.5
    // gives 7.
    return {origin.x + int32_t(float(pt.x) * zoom), origin.y + int32_t(float(pt.y) * zoom)};
}

QByteArray WriteList(CDrawableArray& list)
{
    Archive ar;
    ar.setDocumentVersion(7);
    list.Serialize(ar);
    return ar.bytes();
}

void ReadList(const QByteArray& bytes, CDrawableArray& list, uint32_t version)
{
    Archive ar(bytes);
    ar.setDocumentVersion(version);
    list.Serialize(ar);
    // Leftover bytes mean that the list and the data disagree about the layout.
    EXPECT_EQ(ar.remaining(), 0u);
}

ArchiveError::Cause ListReadFailure(const QByteArray& bytes, uint32_t version)
{
    CDrawableArray list;
    try {
        ReadList(bytes, list, version);
    } catch (const ArchiveError& e) {
        return e.cause();
    }
    ADD_FAILURE() << "the list was read";
    return ArchiveError::Cause::EndOfFile;
}

QByteArray LE32(uint32_t v)
{
    Archive ar;
    ar.writeU32(v);
    return ar.bytes();
}

QByteArray LE16(uint16_t v)
{
    Archive ar;
    ar.writeU16(v);
    return ar.bytes();
}

QByteArray NewClassTag(const char* name)
{
    const QByteArray n(name);
    // For CCanvas this is 0xFFFF for a new class, schema 1, length 7 and seven letters without a
    // terminator.
    return LE16(0xFFFF) + LE16(1) + LE16(uint16_t(n.size())) + n;
}
