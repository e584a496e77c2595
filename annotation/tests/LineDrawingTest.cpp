/*
 * Draws one horizontal line annotation from (100, 100) to (200, 100) and checks its points,
 * bounds, hit codes, band selection and pixels. DrawnLine builds the line through a creation drag,
 * LineOf reaches its line-specific outline, and Render paints that outline on a transparent image
 * at scale 1. End decorations are found by comparing a styled render with a plain one over ranges
 * of columns, so both renders need the same end points and width. The last test measures, paints
 * and clicks the menu entry for line widths.
 */
#include "annotation/HitCodes.h"
#include "annotation/LineDrawing.h"
#include "annotation/LineDrawingOutline.h"
#include "annotation/LineEnds.h"
#include "annotation/LineStyleMenuItem.h"
#include "common/CommandIds.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;

namespace {

// A line drawn with a press at (100, 100) and a drag to (200, 100).
std::unique_ptr<CLineDrawing> DrawnLine(int32_t lineEndStyle, int32_t width = 4)
{
    DrawingStyle style;
    style.lineColor = platform::RGB(0, 0, 200);
    style.lineWidth = width;
    style.lineEndStyle = lineEndStyle;
    auto line = std::make_unique<CLineDrawing>(style);
    // The seed is a one-pixel box whose right bottom corner is (100, 100). That corner, not the
    // left top one at 99, is the start the first test expects, and the drag adds (100, 0) to it
    // for the end.
    line->SetOutlineRect({99, 99, 100, 100});
    line->GetOutline()->BeginResize(HitCreate);
    int32_t dx = 100;
    int32_t dy = 0;
    line->GetOutline()->DragBy(dx, dy, HitCreate);
    return line;
}

// The reference cast throws if the outline is of another class. The result belongs to the line, so
// it must not outlive it.
const CLineDrawingOutline& LineOf(const CLineDrawing& line)
{
    return dynamic_cast<const CLineDrawingOutline&>(*line.GetOutline());
}

QImage Render(const CDrawingObjectOutline& outline)
{
    QImage image(300, 200, QImage::Format_ARGB32);
    image.fill(0u);
    QPainter painter(&image);
    outline.DrawStyled(painter, 0, 0, 1.0f);
    return image;
}

// Whether anything was painted in the columns [from, to).
bool PaintedIn(const QImage& image, const QImage& plain, int from, int to)
{
    // Colours are compared exactly, so a single faintly antialiased pixel counts as painted.
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < to; ++x)
            if (image.pixel(x, y) != plain.pixel(x, y))
                return true;
    return false;
}

}  // namespace

TEST(LineDrawing, CreationDragPlacesTheEndAndKeepsTheStart)
{
    const auto line = DrawnLine(LineEndPlain);
    const CLineDrawingOutline& outline = LineOf(*line);
    EXPECT_EQ(outline.Start(), (Point{100, 100}));
    EXPECT_EQ(outline.End(), (Point{200, 100}));
    // A line lives in its two end points alone, so the rectangle stays empty even after the drag.
    // Code that needs its extent has to use GetBounds.
    EXPECT_EQ(outline.GetRect(), Rect{});
    std::vector<Point> points;
    outline.GetPoints(points);
    // The end comes first, in the same order as the vertex hit codes: HitVertex is the end and
    // HitVertex + 1 the start.
    EXPECT_EQ(points, (std::vector<Point>{{200, 100}, {100, 100}}));
    // The line width does not widen the box; right and bottom lie outside.
    EXPECT_EQ(outline.GetBounds(true), (Rect{100, 100, 201, 101}));
}

TEST(LineDrawing, HitsNearTheSegmentAndOnItsEnds)
{
    auto line = DrawnLine(LineEndOpenArrow);
    struct Case {
        Point pt;
        bool selected;
        int hit;
    } const cases[] = {
        {{150, 97}, false, HitMove},     {{150, 96}, false, HitNothing}, {{150, 103}, false, HitMove},
        {{250, 100}, false, HitNothing}, {{205, 104}, true, HitVertex},  {{95, 96}, true, HitVertex + 1},
        {{205, 104}, false, HitNothing}, {{0, 0}, true, HitNothing},     {{150, 100}, true, HitMove},
    };
    // The body is hit up to 3 pixels from the line, so y 97 and 103 count and y 96 does not. The
    // ends reach further, to (205, 104) for the end at (200, 100), but answer only while the line
    // is selected.
    for (const Case& c : cases) {
        line->Select(c.selected, 0);
        EXPECT_EQ(line->HitTest(c.pt), c.hit) << c.pt.x << "," << c.pt.y << " selected " << c.selected;
    }
    line->MarkDeleted(true);
    EXPECT_EQ(line->HitTest({150, 100}), HitNothing);
}

TEST(LineDrawing, VertexDragsMoveOneEndAndTheBodyMovesBoth)
{
    // The line lies wholly outside this small canvas, so any clamping would alter the offset of
    // 500 used below.
    g_rcCanvas = {0, 0, 50, 50};
    auto line = DrawnLine(LineEndPlain);
    COutline& outline = *line->GetOutline();
    int32_t dx = 10;
    int32_t dy = 20;
    outline.DragBy(dx, dy, HitVertex);
    EXPECT_EQ(LineOf(*line).End(), (Point{210, 120}));
    // The same dx and dy serve again, so the expected start of (110, 120) also relies on the first
    // drag leaving them at 10 and 20.
    outline.DragBy(dx, dy, HitVertex + 1);
    EXPECT_EQ(LineOf(*line).Start(), (Point{110, 120}));
    // A line is not held inside the canvas, and its box stays empty.
    dx = 500;
    dy = 0;
    outline.ClampOffset(dx, dy);
    line->Offset(dx, dy);
    EXPECT_EQ(LineOf(*line).Start(), (Point{610, 120}));
    EXPECT_EQ(LineOf(*line).End(), (Point{710, 120}));
    EXPECT_EQ(outline.GetRect(), Rect{});
    EXPECT_EQ(outline.EnsureMinimumSize(), 0);
}

TEST(LineDrawing, RubberBandNeedsBothEndsAndNeverTakesADeletedLine)
{
    auto line = DrawnLine(LineEndPlain);
    struct Case {
        Rect band;
        int inside;
    } const cases[] = {
        {{100, 100, 201, 101}, 1}, {{0, 0, 300, 300}, 1},
        {{100, 100, 200, 101}, 0},  // right edge lies outside the band
        {{101, 0, 300, 300}, 0},   {{0, 0, 150, 300}, 0},
    };
    // The band has to hold the whole box (100, 100, 201, 101), though the edges may coincide.
    // Starting at 101 loses the start and stopping at 150 loses the end; holding just one end
    // gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(line->IsInsideRect(c.band), c.inside) << c.band.left << "," << c.band.right;
    line->MarkDeleted(true);
    EXPECT_EQ(line->IsInsideRect({0, 0, 300, 300}), 0);
}

TEST(LineDrawing, RecalcBoundsOnlySelects)
{
    auto line = DrawnLine(LineEndPlain);
    // The line is selected without a box being worked out from its points, so the width stays 0
    // although the ends are 100 pixels apart.
    line->RecalcBounds(nullptr);
    EXPECT_TRUE(line->IsSelected());
    EXPECT_EQ(line->GetWidth(), 0);
}

TEST(LineDrawing, EndsAreDecoratedByStyle)
{
    // The temporary line lives until the whole expression ends, long enough for Render to use the
    // outline it owns.
    const QImage plain = Render(LineOf(*DrawnLine(LineEndPlain)));
    struct Case {
        int32_t style;
        bool startCircle;
        bool endCircle;
        bool arrow;
        bool filled;
    } const cases[] = {
        {LineEndNone, false, false, false, false},       {LineEndPlain, false, false, false, false},
        {LineEndOpenArrow, false, false, true, false},   {LineEndCircleOpenArrow, true, false, true, false},
        {LineEndFilledArrow, false, false, true, true},  {LineEndCircleFilledArrow, true, false, true, true},
        {LineEndStartCircle, true, false, false, false}, {LineEndBothCircles, true, true, false, false},
        {LineEndEndCircle, false, true, false, false},
    };
    for (const Case& c : cases) {
        const QImage image = Render(LineOf(*DrawnLine(c.style)));
        SCOPED_TRACE(c.style);
        // A start circle of radius 5 covers columns 100 to 110, far from anything drawn at the
        // other end.
        EXPECT_EQ(PaintedIn(image, plain, 95, 120), c.startCircle);
        // An end circle lies within 10 pixels of the end; the barbs reach
        // 26 pixels back.
        EXPECT_EQ(PaintedIn(image, plain, 188, 205), c.endCircle || c.arrow);
        // The range stops before column 190, where an end circle begins, so only an arrow with its
        // barbs near column 174 can show here.
        EXPECT_EQ(PaintedIn(image, plain, 170, 186), c.arrow);
        // Inside the head, clear of the barbs and the shaft.
        EXPECT_EQ(qAlpha(image.pixel(185, 97)) > 128, c.filled);
    }
    // The circles touch their ends from inside the line: centre 5 pixels in.
    const QImage both = Render(LineOf(*DrawnLine(LineEndBothCircles)));
    // Row 96 is 4 pixels above the centre, inside the radius of 5 but clear of the 4-pixel shaft,
    // so the colour must come from the circle. The point (112, 94) is about 9 pixels from the
    // centre and stays empty.
    EXPECT_EQ(qAlpha(both.pixel(105, 96)), 255);
    EXPECT_EQ(qAlpha(both.pixel(195, 96)), 255);
    EXPECT_EQ(qAlpha(both.pixel(112, 94)), 0);
}

TEST(LineDrawing, CircleRadiusAndBarbLengthFollowTheWidth)
{
    const auto line = DrawnLine(LineEndCircleOpenArrow);
    const CLineDrawingOutline& outline = LineOf(*line);
    // Start circle of radius 5; barbs 1.66 x 4 + 21.33 back from the tip.
    EXPECT_EQ(LineEndCircle(200, 100, 100, 100, 4).width(), 10);
    const ArrowHeadPoints head = ArrowHead(100, 100, 200, 100, 4);
    // The tolerance absorbs whole-pixel coordinates: a barb at (174, 89) is 26 back and 11 up,
    // about 28.2 from the tip.
    EXPECT_NEAR(std::hypot(200.0 - head.barb1.x, 100.0 - head.barb1.y), 27.97, 1.0);
    // Only the height grows compared with a plain line. The box reaches 4 pixels, one line width,
    // beyond the barbs at y 89 and 110.
    EXPECT_EQ(outline.GetBounds(true), (Rect{100, 85, 201, 114}));
}

TEST(LineDrawing, TrackedCopyDrawsWithTheBandPen)
{
    auto line = DrawnLine(LineEndPlain);
    auto copy = line->GetOutline()->Clone();
    copy->SetTracking(true);
    QImage image(300, 200, QImage::Format_ARGB32);
    image.fill(0u);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter painter(&image);
        painter.setPen(QPen(Qt::red, 0));
        copy->DrawStyled(painter, 0, 0, 1.0f);
    }
    EXPECT_EQ(image.pixel(150, 100), qRgb(255, 0, 0));
    // Row 98 would belong to a shaft 4 pixels wide. Its being empty shows that the tracked copy
    // took the painter's thin pen and not its own width.
    EXPECT_EQ(qAlpha(image.pixel(150, 98)), 0);
}

TEST(LineStyleMenuItem, SizeAndBarFollowTheWidthAndAClickRunsTheCommand)
{
    const int textColumn = 4 * QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    // The height is the larger of line width and text height plus 4: 14 + 4 = 18 here, and 30 + 4
    // = 34 for the thick line.
    EXPECT_EQ(CLineStyleMenuItem::SizeFor(1, 14), QSize(textColumn + 50, 18));
    EXPECT_EQ(CLineStyleMenuItem::SizeFor(30, 14), QSize(textColumn + 50, 34));

    QMenu menu;
    for (const int32_t width : {1, 3, 8}) {
        auto* item =
            new CLineStyleMenuItem(width, ID_DRAWING_LINE_WIDTH, QStringLiteral("%1 pt").arg(width), width == 3, &menu);
        EXPECT_EQ(item->GetCommandId(), ID_DRAWING_LINE_WIDTH);
        EXPECT_EQ(item->IsTicked(), width == 3);
        QWidget* entry = item->requestWidget(&menu);
        ASSERT_NE(entry, nullptr);
        entry->resize(entry->sizeHint());
        QImage image(entry->size(), QImage::Format_ARGB32);
        entry->render(&image);
        // The bar's column, well inside its ends, is window-text coloured
        // exactly as many rows as the width.
        const QRgb text = entry->palette().color(QPalette::WindowText).rgb();
        const int column = entry->width() - 10;
        int rows = 0;
        // The two outer rows at top and bottom are the 4 pixels of spare height and are left out
        // of the count.
        for (int y = 2; y < image.height() - 2; ++y)
            rows += image.pixel(column, y) == text;
        EXPECT_EQ(rows, width);

        QSignalSpy triggered(item, &QAction::triggered);
        QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(10, entry->height() / 2));
        EXPECT_EQ(triggered.count(), 1);
        // Hands the widget back to its action, after which entry must not be used.
        item->releaseWidget(entry);
    }
}
