/*
 * Checks drawings made from a shape code: which outline class a code gives, where the shape is
 * hit, how its handles resize it, what it paints and how it is stored. Shape builds a drawing in a
 * given box, Resize runs one drag step on its outline, and Render with Painted turns drawing into
 * questions about single pixels. The coordinates in the tables follow from the boxes and the line
 * width, so changing either means working them out again.
 */
#include "annotation/BracketDrawingOutline.h"
#include "annotation/Drawings.h"
#include "annotation/EllipseDrawingOutline.h"
#include "annotation/HitCodes.h"
#include "annotation/RectangleDrawingOutline.h"
#include "annotation/RoundRectDrawingOutline.h"
#include "annotation/SquareBracketDrawingOutline.h"
#include "annotation/tests/TestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

using platform::Archive;
using platform::Point;
using platform::Rect;

namespace {

std::unique_ptr<CDrawings> Shape(int code, const Rect& rect)
{
    DrawingStyle style;
    // Red without any blue, so the test of tracked shapes can tell this pen from its blue band pen
    // by colour channel.
    style.lineColor = platform::RGB(200, 0, 0);
    style.lineWidth = 3;
    auto shape = std::make_unique<CDrawings>(style, code);
    shape->SetOutlineRect(rect);
    return shape;
}

CDrawingObjectOutline& OutlineOf(CDrawings& shape)
{
    // The shape must have an outline. The constructor gives it one for each code tried in the
    // first test, unknown codes included.
    return *shape.DrawingOutline();
}

// The box after a drag, with the movement the outline reports as really taken.
struct Step {
    Rect rect;
    int32_t dx;
    int32_t dy;
};

Step Resize(CDrawingObjectOutline& outline, int hitCode, int32_t dx, int32_t dy)
{
    outline.BeginResize(hitCode);
    // DragBy takes the movement by reference and may change it, as a circle does. The values
    // returned below are therefore the applied step, not the requested one.
    outline.DragBy(dx, dy, hitCode);
    return {outline.GetRect(), dx, dy};
}

QImage Render(const COutline& outline)
{
    QImage image(160, 160, QImage::Format_ARGB32);
    // Starts fully transparent, so alpha alone tells whether a pixel was drawn on. QImage does not
    // clear its memory by itself.
    image.fill(0u);
    QPainter painter(&image);
    outline.DrawStyled(painter, 0, 0, 1.0f);
    return image;
}

bool Painted(const QImage& image, Point p)
{
    // Alpha must exceed 100 of 255, so a faintly covered edge pixel counts as unpainted.
    return qAlpha(image.pixel(p.x, p.y)) > 100;
}

}  // namespace

TEST(Drawings, ShapeCodesChooseTheOutlineAndUnknownCodesMakeARectangle)
{
    struct Case {
        int code;
        const char* outline;
    } const cases[] = {
        {CDrawings::ShapeRectangle, "CRectangleDrawingOutline"},
        {CDrawings::ShapeRoundRect, "CRoundRectDrawingOutline"},
        {CDrawings::ShapeEllipse, "CEllipseDrawingOutline"},
        {CDrawings::ShapeCircle, "CEllipseDrawingOutline"},
        {CDrawings::ShapeCurlyBracket, "CBracketDrawingOutline"},
        {CDrawings::ShapeSquareBracket, "CSquareBracketDrawingOutline"},
        {8, "CRectangleDrawingOutline"},
        {-1, "CRectangleDrawingOutline"},
    };
    // The colours all differ, so a swapped field would show. Text colour and line end are set to
    // non-zero values because the drawing is expected not to take them over.
    DrawingStyle style;
    style.lineColor = platform::RGB(1, 2, 3);
    style.fillColor1 = platform::RGB(4, 5, 6);
    style.fillColor2 = platform::RGB(7, 8, 9);
    style.textColor = platform::RGB(10, 11, 12);
    style.lineWidth = 6;
    style.lineEndStyle = 5;
    for (const Case& c : cases) {
        CDrawings shape(style, c.code);
        // A null outline has to stop the test here, since the next line dereferences it.
        ASSERT_NE(shape.DrawingOutline(), nullptr) << c.code;
        const CDrawingObjectOutline& outline = *shape.DrawingOutline();
        EXPECT_EQ(outline.GetRuntimeClass()->name, c.outline) << c.code;
        EXPECT_EQ(outline.GetLineColor(), style.lineColor);
        EXPECT_EQ(outline.GetFillColor1(), style.fillColor1);
        EXPECT_EQ(outline.GetFillColor2(), style.fillColor2);
        EXPECT_EQ(outline.GetLineWidth(), 6);
        EXPECT_EQ(outline.GetLineEndStyle(), 0) << "shapes have no line ends";
        EXPECT_EQ(shape.GetTextColor(), 0u);
        EXPECT_EQ(shape.GetExtraValue(), 0);
    }
    // Circle and ellipse share one outline class and differ only in this flag. The temporary
    // drawing owns the outline and lives until the end of the full expression, so the reference
    // holds for the call.
    EXPECT_TRUE(
        dynamic_cast<CEllipseDrawingOutline&>(*CDrawings(style, CDrawings::ShapeCircle).DrawingOutline()).IsCircle());
    EXPECT_FALSE(
        dynamic_cast<CEllipseDrawingOutline&>(*CDrawings(style, CDrawings::ShapeEllipse).DrawingOutline()).IsCircle());
}

TEST(Drawings, UnfilledShapesAreHitInsideTheirBoxButAnEllipseOnlyInsideItself)
{
    const Rect box{100, 100, 200, 160};
    // The ellipse has its centre at (150, 130) and radii 50 and 30. For (110, 140) the sum is 0.64
    // + 0.11, below 1 and so inside; for (102, 102) it is 0.92 + 0.87, outside. Once selected, the
    // whole box and a margin around it count: (205, 105) still moves the shape, while (209, 105)
    // misses it. A corner handle goes before moving, as (96, 96) shows.
    struct Case {
        int code;
        Point pt;
        bool selected;
        int hit;
    } const cases[] = {
        {CDrawings::ShapeRectangle, {150, 130}, false, HitMove},
        {CDrawings::ShapeRoundRect, {150, 130}, false, HitMove},
        {CDrawings::ShapeCurlyBracket, {150, 130}, false, HitMove},
        {CDrawings::ShapeSquareBracket, {150, 130}, false, HitMove},
        {CDrawings::ShapeRectangle, {102, 102}, false, HitMove},
        {CDrawings::ShapeRectangle, {95, 95}, false, HitNothing},
        {CDrawings::ShapeRectangle, {95, 110}, true, HitMove},
        {CDrawings::ShapeRectangle, {96, 96}, true, HitTopLeft},
        {CDrawings::ShapeEllipse, {150, 130}, false, HitMove},
        {CDrawings::ShapeEllipse, {110, 140}, false, HitMove},
        {CDrawings::ShapeEllipse, {102, 102}, false, HitNothing},
        {CDrawings::ShapeEllipse, {198, 158}, false, HitNothing},
        {CDrawings::ShapeEllipse, {102, 102}, true, HitMove},
        {CDrawings::ShapeEllipse, {205, 105}, true, HitMove},
        {CDrawings::ShapeEllipse, {150, 130}, true, HitMove},
        {CDrawings::ShapeEllipse, {96, 96}, true, HitTopLeft},
        {CDrawings::ShapeEllipse, {209, 105}, true, HitNothing},
    };
    for (const Case& c : cases) {
        auto shape = Shape(c.code, box);
        // Selection has to be set before the hit test, because the same point can give another
        // result: (102, 102) misses an unselected ellipse and moves a selected one.
        shape->Select(c.selected, 0);
        EXPECT_EQ(shape->HitTest(c.pt), c.hit)
            << "shape " << c.code << " at " << c.pt.x << "," << c.pt.y << " selected " << c.selected;
    }
}

TEST(Drawings, CircleCornersMoveDiagonallyBySmallerStep)
{
    const Rect start{100, 100, 200, 200};
    // At a corner the step is the smaller of the two distances, taken on both axes. If one
    // movement would grow the circle and the other shrink it, shrinking wins: (10, -4) at the
    // bottom right gives (-4, -4), and (10, 4) at the top right gives (-4, 4), which lowers the
    // top and pulls in the right side.
    struct Case {
        const char* what;
        int hit;
        int32_t dx, dy;
        Step expected;
    } const cases[] = {
        {"grows", HitBottomRight, 10, 4, {{100, 100, 204, 204}, 4, 4}},
        {"shrinks", HitBottomRight, -10, -4, {{100, 100, 196, 196}, -4, -4}},
        {"narrowing wins", HitBottomRight, -3, 8, {{100, 100, 197, 197}, -3, -3}},
        {"exception", HitBottomRight, 10, -4, {{100, 100, 196, 196}, -4, -4}},
        {"grows", HitTopRight, 10, -4, {{100, 96, 204, 200}, 4, -4}},
        {"exception", HitTopRight, 10, 4, {{100, 104, 196, 200}, -4, 4}},
        {"grows", HitBottomLeft, -10, 4, {{96, 100, 200, 204}, -4, 4}},
        {"exception", HitBottomLeft, -10, -4, {{104, 100, 200, 196}, 4, -4}},
        {"grows", HitTopLeft, -10, -4, {{96, 96, 200, 200}, -4, -4}},
        {"exception", HitTopLeft, -10, 4, {{104, 104, 200, 200}, 4, 4}},
        {"right side", HitRight, 10, 7, {{100, 100, 210, 210}, 10, 0}},
        {"left side", HitLeft, 10, 7, {{110, 100, 200, 190}, 10, 0}},
        {"bottom side", HitBottom, 3, 10, {{100, 100, 210, 210}, 0, 10}},
        {"top side", HitTop, 3, -10, {{100, 90, 210, 200}, 0, -10}},
        {"creation drag", HitCreate, 30, 12, {{100, 100, 212, 212}, 12, 12}},
    };
    // A side handle uses only its own axis and reports 0 for the other. The box stays square
    // because a second edge follows: the bottom for the left and right handles, the right edge for
    // the top and bottom ones. Creation behaves like the bottom right corner, so (30, 12) becomes
    // (12, 12).
    for (const Case& c : cases) {
        // Each case needs a new circle, since the drag changes the outline it works on.
        auto circle = Shape(CDrawings::ShapeCircle, start);
        const Step step = Resize(OutlineOf(*circle), c.hit, c.dx, c.dy);
        EXPECT_EQ(step.rect, c.expected.rect) << c.what << " handle " << c.hit;
        EXPECT_EQ(step.dx, c.expected.dx) << c.what << " handle " << c.hit;
        EXPECT_EQ(step.dy, c.expected.dy) << c.what << " handle " << c.hit;
    }
    // Without the circle flag the box follows the pointer on both axes.
    auto ellipse = Shape(CDrawings::ShapeEllipse, start);
    const Step free = Resize(OutlineOf(*ellipse), HitBottomRight, 10, 4);
    EXPECT_EQ(free.rect, (Rect{100, 100, 210, 204}));
    EXPECT_EQ(free.dx, 10);
    EXPECT_EQ(free.dy, 4);
}

TEST(Drawings, FlippingABracketTurnsItsTip)
{
    // Orientation changes when a dragged edge crosses the opposite one. The box is 40 wide, so -60
    // on the right edge crosses the left edge, but 30 on the left edge stops at 130, short of 140.
    // A flip turns 1 into 0, and 0 or 7 into 1. Crossing on both axes cancels out, and 7 is kept
    // when nothing flips.
    struct Case {
        int32_t orientation;
        int hit;
        int32_t dx, dy;
        int32_t expected;
    } const cases[] = {
        {1, HitRight, -60, 0, 0},  // across the left edge
        {0, HitRight, -60, 0, 1},
        {1, HitRight, 10, 0, 1},            // no flip
        {1, HitLeft, 30, 0, 1},             // up to the right edge, not across
        {1, HitBottomRight, -60, -150, 1},  // both pairs flip
        {7, HitBottom, 0, -150, 1},
        {7, HitBottom, 0, 10, 7},
    };
    for (const int code : {CDrawings::ShapeCurlyBracket, CDrawings::ShapeSquareBracket})
        for (const Case& c : cases) {
            auto bracket = Shape(code, {100, 100, 140, 200});
            // The cast to a reference throws if the outline is of another class. It works for both
            // codes because the square bracket's outline is a kind of bracket outline.
            auto& outline = dynamic_cast<CBracketDrawingOutline&>(OutlineOf(*bracket));
            outline.SetOrientation(c.orientation);
            Resize(outline, c.hit, c.dx, c.dy);
            EXPECT_EQ(outline.GetOrientation(), c.expected)
                << "shape " << code << " from " << c.orientation << " handle " << c.hit << " by " << c.dx;
        }
    auto bracket = Shape(CDrawings::ShapeCurlyBracket, {100, 100, 140, 200});
    Resize(OutlineOf(*bracket), HitRight, -60, 0);
    // The right edge goes from 140 to 80, past the left edge at 100. The two are then swapped, so
    // left stays below right.
    EXPECT_EQ(bracket->GetOutline()->GetRect(), (Rect{80, 100, 100, 200}));
}

TEST(Drawings, RoundedCornersAreAQuarterOfTheShorterSide)
{
    CRoundRectDrawingOutline outline;
    outline.SetRect({0, 0, 40, 100});
    // The shorter side is 40, and a quarter of it is 10. The argument scales the result, so 2
    // gives 20.
    EXPECT_EQ(outline.CornerSize(1.0f), 10);
    EXPECT_EQ(outline.CornerSize(2.0f), 20);
    outline.SetRect({0, 0, 100, 40});
    EXPECT_EQ(outline.CornerSize(1.0f), 10);

    // At 120 by 80 the corner size is 20, which leaves (21, 21) well outside the arc, while the
    // middles of the top and left edges lie on the line.
    outline.SetRect({20, 20, 140, 100});
    outline.SetLineWidth(2);
    const QImage image = Render(outline);
    EXPECT_TRUE(Painted(image, {80, 20}));
    EXPECT_TRUE(Painted(image, {20, 60}));
    EXPECT_FALSE(Painted(image, {21, 21})) << "the corner is cut off";
    EXPECT_FALSE(Painted(image, {80, 60})) << "shapes are not filled";
}

TEST(Drawings, BracketsPutTheirTipOppositeTheirEnds)
{
    // Each shape's tip, one of its ends, and the middle of the side where
    // the tip would be for the other orientation.
    struct Case {
        // A tall box has its tip at the right for orientation 1 and at the left for 0; a wide one
        // has it at the bottom for 1 and at the top for 0. Square brackets are probed 5 inside the
        // box edges on that axis, at 45 and 75 for a box from 40 to 80.
        int code;
        Rect box;
        int32_t orientation;
        Point tip;
        Point end;
        Point notTip;
    } const cases[] = {
        {CDrawings::ShapeCurlyBracket, {40, 10, 80, 150}, 1, {79, 80}, {40, 10}, {41, 80}},
        {CDrawings::ShapeCurlyBracket, {40, 10, 80, 150}, 0, {41, 80}, {80, 10}, {79, 80}},
        // A square box is drawn as a wide one.
        {CDrawings::ShapeCurlyBracket, {10, 10, 150, 150}, 1, {80, 149}, {10, 10}, {80, 11}},
        {CDrawings::ShapeCurlyBracket, {10, 40, 150, 80}, 0, {80, 41}, {10, 79}, {80, 79}},
        {CDrawings::ShapeSquareBracket, {40, 10, 80, 150}, 1, {75, 80}, {45, 10}, {45, 80}},
        {CDrawings::ShapeSquareBracket, {40, 10, 80, 150}, 0, {45, 80}, {75, 150}, {75, 80}},
        {CDrawings::ShapeSquareBracket, {10, 40, 150, 80}, 1, {80, 75}, {10, 45}, {80, 45}},
        {CDrawings::ShapeSquareBracket, {10, 40, 150, 80}, 0, {80, 45}, {150, 75}, {80, 75}},
    };
    for (const Case& c : cases) {
        auto bracket = Shape(c.code, c.box);
        dynamic_cast<CBracketDrawingOutline&>(OutlineOf(*bracket)).SetOrientation(c.orientation);
        const QImage image = Render(*bracket->GetOutline());
        const std::string what = "shape " + std::to_string(c.code) + " orientation " + std::to_string(c.orientation) +
                                 " box " + std::to_string(c.box.left) + "," + std::to_string(c.box.top);
        EXPECT_TRUE(Painted(image, c.tip)) << what;
        EXPECT_TRUE(Painted(image, c.end)) << what;
        // This check tells the orientations apart: a plain frame around the box could satisfy the
        // two before it.
        EXPECT_FALSE(Painted(image, c.notTip)) << what;
    }
}

TEST(Drawings, TrackedShapesDrawOnlyWithTheBandPen)
{
    for (const int code : {CDrawings::ShapeRectangle, CDrawings::ShapeRoundRect, CDrawings::ShapeEllipse,
                           CDrawings::ShapeCurlyBracket, CDrawings::ShapeSquareBracket}) {
        auto shape = Shape(code, {20, 20, 140, 100});
        // Tracking is switched on in a clone, so the shape's own outline keeps its normal drawing.
        auto copy = shape->GetOutline()->Clone();
        copy->SetTracking(true);
        QImage image(160, 160, QImage::Format_ARGB32);
        image.fill(0u);
        {
            // The inner block ends the painter before the pixels are read below.
            QPainter painter(&image);
            // A pen of width 0 is one pixel wide at any scale. The outline is expected to draw
            // with this pen rather than set its own.
            painter.setPen(QPen(Qt::blue, 0));
            copy->DrawStyled(painter, 0, 0, 1.0f);
        }
        int red = 0;
        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Each comparison adds 0 or 1, so these are counts of pixels with any red or any
                // blue.
                red += qRed(image.pixel(x, y)) > 0;
                blue += qBlue(image.pixel(x, y)) > 0;
            }
        // No red means the shape's own line was not drawn; the blue count shows that the test did
        // not pass on an empty image.
        EXPECT_EQ(red, 0) << code;
        EXPECT_GT(blue, 0) << code;
    }
}

TEST(Drawings, UndeleteSelectsAsTold)
{
    auto shape = Shape(CDrawings::ShapeRectangle, {0, 0, 10, 10});
    shape->MarkDeleted(true);
    shape->Undelete(1);
    EXPECT_FALSE(shape->IsDeleted());
    EXPECT_TRUE(shape->IsSelected());
    // The shape is no longer deleted by now, yet the argument still decides the selection.
    shape->Undelete(0);
    EXPECT_FALSE(shape->IsSelected());
}

TEST(Drawings, RecordsCarryTheirFlagsAndOldBracketsPointRightOrDown)
{
    CDrawings shape(DrawingStyle{}, CDrawings::ShapeCurlyBracket);
    shape.SetOutlineRect({1, 2, 30, 40});
    shape.SetExtraValue(-77);
    shape.SetTextColor(platform::RGB(9, 8, 7));
    // Old records load with orientation 1, so storing 0 makes a lost flag visible.
    dynamic_cast<CBracketDrawingOutline&>(*shape.DrawingOutline()).SetOrientation(0);
    Archive out;
    out.writeObject(&shape);

    Archive in(out.bytes());
    in.setDocumentVersion(7);
    // The archive checks the object against CDrawable, while the result is handed over as
    // CDrawings.
    auto read = in.readOwned<CDrawings>(QV_RUNTIME_CLASS(CDrawable));
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(read->GetExtraValue(), -77);
    EXPECT_EQ(read->GetTextColor(), platform::RGB(9, 8, 7));
    EXPECT_FALSE(read->GetOutline()->Differs(*shape.GetOutline()));
    EXPECT_EQ(dynamic_cast<CBracketDrawingOutline&>(*read->DrawingOutline()).GetOrientation(), 0);

    // Version 4 wrote the outline without the flag.
    CBracketDrawingOutline outline;
    outline.SetOrientation(0);
    Archive flagged;
    flagged.writeObject(&outline);
    for (const uint32_t version : {3u, 4u}) {
        // The orientation is the last field, 4 bytes long, so cutting it off gives the older
        // layout.
        Archive old(flagged.bytes().chopped(4));
        old.setDocumentVersion(version);
        auto loaded = old.readOwned<CBracketDrawingOutline>(QV_RUNTIME_CLASS(COutline));
        EXPECT_EQ(old.remaining(), 0u) << version;
        // Orientation 1 puts the tip at the right of a tall box and at the bottom of a wide one.
        EXPECT_EQ(loaded->GetOrientation(), 1) << version;
    }

    // The circle flag has to survive storing as well, or a circle would come back as a free
    // ellipse.
    CEllipseDrawingOutline circle(true);
    Archive circleOut;
    circleOut.writeObject(&circle);
    Archive circleIn(circleOut.bytes());
    circleIn.setDocumentVersion(7);
    EXPECT_TRUE(circleIn.readOwned<CEllipseDrawingOutline>(QV_RUNTIME_CLASS(COutline))->IsCircle());
}
