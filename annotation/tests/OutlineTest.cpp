/*
 * Checks outlines with small literal tables: archive round trips, segment counts, clamping, handle
 * drags, copying and painting. Records are written by a real outline and read back, or built byte
 * by byte so that invalid counts can reach the reader. Expected boxes and offsets assume the
 * global 100 x 100 canvas that the fixture sets before a test runs. Painting tests read pixels
 * back once the painter has been destroyed.
 */
#include "annotation/DrawableArray.h"
#include "annotation/RectOutline.h"
#include "annotation/tests/TestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

using platform::Archive;
using platform::ArchiveError;
using platform::Rect;

namespace {

class OutlineTest : public ::testing::Test {
protected:
    void SetUp() override { g_rcCanvas = {0, 0, 100, 100}; }
};

QByteArray WriteOutline(const COutline& outline)
{
    Archive ar;
    ar.writeObject(&outline);
    return ar.bytes();
}

// The version is set before the read because it decides how long the record is. The check on
// remaining bytes catches a reader that stops short of the end.
std::unique_ptr<COutline> ReadOutline(const QByteArray& bytes, uint32_t version)
{
    Archive ar(bytes);
    ar.setDocumentVersion(version);
    auto outline = ar.readOwned<COutline>(QV_RUNTIME_CLASS(COutline));
    EXPECT_EQ(ar.remaining(), 0u);
    return outline;
}

// An outline record with the given segment count, as a file would hold it.
QByteArray OutlineWithSegments(const char* className, int32_t count)
{
    // The count goes out as raw 32 bits, so -1 becomes 0xFFFFFFFF and the loop adds no segments.
    QByteArray bytes = NewClassTag(className) + LE32(uint32_t(count));
    // The first segment names its class and later ones refer back to it. Tag 0x8003 is the class
    // bit plus index 3: the outline class takes 1, the outline 2 and the segment class 3.
    for (int32_t i = 0; i < count; ++i)
        bytes += (i == 0 ? NewClassTag("CSegment") : LE16(0x8003)) + QByteArray(16, '\1');
    // The tail is 12 + 16 + 4 = 32 zero bytes, the last four being fill colour 2, which version 7
    // expects.
    return bytes + QByteArray(4 * 3 + 16 + 4, '\0');
}

}  // namespace

TEST_F(OutlineTest, RecordRoundTripsAndOlderVersionsTakeFillTwoFromFillOne)
{
    CTestLineOutline outline;
    outline.AddSegment(CSegment(1, 2, 3, 4));
    outline.SetRect({5, 6, 70, 80});
    outline.SetLineWidth(3);
    outline.SetLineColor(0x112233);
    outline.SetFillColor1(0x445566);
    outline.SetFillColor2(0x778899);
    const QByteArray bytes = WriteOutline(outline);

    auto copy = ReadOutline(bytes, 7);
    EXPECT_FALSE(copy->Differs(outline));
    EXPECT_EQ(copy->GetRuntimeClass(), QV_RUNTIME_CLASS(CTestLineOutline));

    // Before version 3 the record ends before fill colour 2.
    for (uint32_t version : {0u, 2u}) {
        // Dropping the last four bytes gives the older layout, and ReadOutline checks that exactly
        // this much is consumed.
        auto old = ReadOutline(bytes.chopped(4), version);
        EXPECT_EQ(old->GetFillColor1(), 0x445566u);
        EXPECT_EQ(old->GetFillColor2(), 0x445566u) << version;
        EXPECT_EQ(old->GetRect(), (Rect{5, 6, 70, 80}));
    }
}

TEST_F(OutlineTest, SegmentCountsOutsideTheClassRangeAreRefused)
{
    // Neighbouring counts pin the limits: a line takes 1 segment but not 0 or 2, a rectangle takes
    // 0 but not 1, and a callout takes 10 but not 9.
    struct Case {
        const char* cls;
        int32_t count;
        bool accepted;
    } const cases[] = {
        {"CTestLineOutline", 1, true},   {"CTestLineOutline", 0, false},    {"CTestLineOutline", 2, false},
        {"CTestLineOutline", -1, false}, {"CTestCalloutOutline", 10, true}, {"CTestCalloutOutline", 9, false},
        {"CRectOutline", 0, true},       {"CRectOutline", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.count));
        Archive ar(OutlineWithSegments(c.cls, c.count));
        ar.setDocumentVersion(7);
        // If a bad count is read without an exception, the EXPECT_TRUE after the read fails.
        try {
            auto outline = ar.readOwned<COutline>(QV_RUNTIME_CLASS(COutline));
            EXPECT_TRUE(c.accepted);
            EXPECT_EQ(outline->GetSegmentCount(), c.count);
        } catch (const ArchiveError& e) {
            EXPECT_FALSE(c.accepted);
            EXPECT_EQ(e.cause(), ArchiveError::Cause::BadRecord);
            EXPECT_EQ(e.readMessageId(), 61728);
        }
    }
}

TEST_F(OutlineTest, EnsureMinimumSizeKeepsTheBoxOnTheCanvas)
{
    // The minimum is 13 wide and 1 high, and the result is 1 when the box changed. A box starting
    // at 95 would have to reach 108, so it ends at the canvas edge, 100, and starts at 100 - 13 =
    // 87.
    struct Case {
        Rect before;
        Rect after;
        int result;
    } const cases[] = {
        // Narrower than 13 at the right edge: widened to the left.
        {{95, 10, 97, 20}, {87, 10, 100, 20}, 1},
        {{10, 10, 12, 20}, {10, 10, 23, 20}, 1},
        // No height at the bottom edge: grown upward.
        {{10, 100, 30, 100}, {10, 99, 30, 100}, 1},
        {{10, 40, 30, 40}, {10, 40, 30, 41}, 1},
        {{10, 10, 23, 11}, {10, 10, 23, 11}, 0},
    };
    for (const Case& c : cases) {
        CTestLineOutline outline;
        outline.SetRect(c.before);
        EXPECT_EQ(outline.EnsureMinimumSize(), c.result);
        EXPECT_EQ(outline.GetRect(), c.after);
    }
}

TEST_F(OutlineTest, ClampsKeepDecoratedBoundsInsideTheCanvas)
{
    // ClampOffset shortens the move in place, counting the line width as part of the box. Left 10
    // with width 2 gives bounds from 8, so -15 becomes -8. A box already past the left edge is not
    // pulled back: at -5, a move of -3 becomes 0, not 5.
    struct Case {
        Rect rect;
        int32_t lineWidth;
        int32_t dx, dy;
        int32_t clampedDx, clampedDy;
    } const cases[] = {
        {{10, 10, 20, 20}, 0, -15, -3, -10, -3},
        {{10, 10, 20, 20}, 2, -15, 0, -8, 0},  // the line width counts
        {{80, 80, 95, 95}, 0, 10, 10, 5, 5},
        {{80, 80, 95, 95}, 0, -100, 3, -80, 3},
        // Already partly off the canvas: leftward stops, rightward is free.
        {{-5, 10, 20, 30}, 0, -3, 0, 0, 0},
        {{-5, 10, 20, 30}, 0, 4, 0, 4, 0},
        {{10, 90, 20, 100}, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        CTestLineOutline outline;
        outline.SetRect(c.rect);
        outline.SetLineWidth(c.lineWidth);
        int32_t dx = c.dx;
        int32_t dy = c.dy;
        outline.ClampOffset(dx, dy);
        EXPECT_EQ(dx, c.clampedDx) << c.rect.left << " " << c.dx;
        EXPECT_EQ(dy, c.clampedDy) << c.rect.top << " " << c.dy;
    }
}

TEST_F(OutlineTest, CanvasOutlineCannotShrinkPastTheObjects)
{
    CDrawableArray list;
    list.Add(MakeShape({0, 0, 1, 1}));
    list.Add(MakeShape({10, 10, 150, 60}));
    CRectOutline canvasOutline({0, 0, 200, 100});
    canvasOutline.SetObjects(&list);

    // The objects reach 150 and 60, so a 200 x 100 canvas can lose at most 50 and 40.
    int32_t dx = -100;
    canvasOutline.ClampRight(dx);
    EXPECT_EQ(dx, -50);
    int32_t dy = -90;
    canvasOutline.ClampBottom(dy);
    EXPECT_EQ(dy, -40);
    dx = 30;
    canvasOutline.ClampRight(dx);
    EXPECT_EQ(dx, 30);

    // The outline refers to the list, so an object added later counts at once. It reaches 250,
    // past the canvas edge at 200, and the shrink becomes 0 rather than a growth of 50.
    list.Add(MakeShape({10, 10, 250, 60}));
    dx = -10;
    canvasOutline.ClampRight(dx);
    EXPECT_EQ(dx, 0);

    // An image's outline knows no objects and is not held.
    CRectOutline imageOutline({0, 0, 200, 100});
    dx = -150;
    imageOutline.ClampRight(dx);
    EXPECT_EQ(dx, -150);
}

TEST_F(OutlineTest, RectOutlineMovesOnlyThroughItsHandles)
{
    // The hit code picks what follows a drag of (3, 4): 4 the right edge, 6 the bottom, 5 both, 9
    // and 11 the whole box, 7 nothing.
    struct Case {
        int hitCode;
        Rect after;
    } const cases[] = {
        {4, {10, 10, 23, 20}}, {5, {10, 10, 23, 24}},  {6, {10, 10, 20, 24}},
        {9, {13, 14, 23, 24}}, {11, {13, 14, 23, 24}}, {7, {10, 10, 20, 20}},
    };
    for (const Case& c : cases) {
        CRectOutline outline({10, 10, 20, 20});
        int32_t dx = 3;
        int32_t dy = 4;
        outline.DragBy(dx, dy, c.hitCode);
        EXPECT_EQ(outline.GetRect(), c.after) << c.hitCode;
    }
    CRectOutline outline({10, 10, 20, 20});
    outline.Offset(5, 5);
    EXPECT_EQ(outline.GetRect(), (Rect{10, 10, 20, 20}));
}

TEST_F(OutlineTest, CopiesAreDeepAndComparedFieldByField)
{
    CDrawableArray list;
    CRectOutline original({1, 2, 3, 4});
    original.SetObjects(&list);
    original.SetLineWidth(2);
    auto clone = original.Clone();
    EXPECT_FALSE(clone->Differs(original));
    // The object list is shared, not copied. It lives on the stack here, so neither outline may
    // delete it.
    EXPECT_EQ(static_cast<CRectOutline&>(*clone).GetObjects(), &list);
    clone->SetFillColor2(0x123456);
    EXPECT_TRUE(clone->Differs(original));

    CTestLineOutline a;
    a.AddSegment(CSegment(0, 0, 5, 5));
    CTestLineOutline b;
    b.CopyFrom(a);
    EXPECT_FALSE(b.Differs(a));
    b.GetSegment(0).Offset(1, 0);
    EXPECT_TRUE(b.Differs(a));
    EXPECT_EQ(a.GetSegment(0), CSegment(0, 0, 5, 5));
    EXPECT_THROW(a.GetSegment(1), std::out_of_range);
    EXPECT_THROW(a.GetSegment(-1), std::out_of_range);

    // Starting to track forgets an earlier move.
    b.SetMoved(true);
    b.SetTracking(true);
    EXPECT_FALSE(b.WasMoved());
}

TEST_F(OutlineTest, BoundsAndPointsOfAnOutlineWithoutSegments)
{
    CTestLineOutline outline;
    outline.SetRect({10, 20, 30, 40});
    outline.SetLineWidth(3);
    // The bounds grow by the full line width on all sides: 10 - 3 = 7, 30 + 3 = 33.
    EXPECT_EQ(outline.GetBounds(true), (Rect{7, 17, 33, 43}));
    // The stale point shows that GetPoints replaces the contents instead of appending.
    std::vector<platform::Point> points{{1, 1}};
    outline.GetPoints(points);
    EXPECT_TRUE(points.empty());

    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(0u);
    {
        QPainter painter(&image);
        outline.DrawStyled(painter, 0, 0, 1.0f);
    }
    EXPECT_EQ(image, [] {
        QImage blank(40, 40, QImage::Format_ARGB32);
        blank.fill(0u);
        return blank;
    }());
}

TEST_F(OutlineTest, PolygonIsFilledTopToBottomWithTheGradient)
{
    CTestCalloutOutline square;
    const platform::Point corners[] = {{2, 2}, {38, 2}, {38, 38}, {2, 38}};
    // The modulo joins the last corner to the first and closes the square.
    for (int i = 0; i < 4; ++i)
        square.AddSegment(CSegment(corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y));
    square.SetFillColor1(platform::RGB(255, 0, 0));
    square.SetFillColor2(platform::RGB(0, 0, 255));

    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(0u);
    {
        QPainter painter(&image);
        square.DrawStyled(painter, 0, 0, 1.0f);
    }
    // A straight blend over y 2 to 38 is about 6% along at y 4 and 94% at y 36, so roughly 241 of
    // one colour against 14 of the other.
    const QColor top = image.pixelColor(20, 4);
    const QColor bottom = image.pixelColor(20, 36);
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.blue(), 50);
    EXPECT_GT(bottom.blue(), 200);
    EXPECT_LT(bottom.red(), 50);

    // A tracked copy shows only its shape: the inside stays untouched.
    square.SetTracking(true);
    image.fill(0u);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        square.DrawStyled(painter, 0, 0, 1.0f);
    }
    EXPECT_EQ(image.pixel(20, 20), 0u);
    EXPECT_EQ(qAlpha(image.pixel(20, 2)), 255);
}

TEST_F(OutlineTest, ZoomAndOffsetMapEveryPoint)
{
    // The scaled value is truncated before the offset is added; flooring would turn -10.5 into
    // -11.
    EXPECT_EQ(ToDevice(10, 7, 1.5f), 20);   // 10 + trunc(10.5)
    EXPECT_EQ(ToDevice(0, -7, 1.5f), -10);  // toward zero
    EXPECT_EQ(ToDevice(3, 9, 0.5f), 7);
}
