/*
 * Checks a canvas by exact numbers: its rectangles, hit codes, saved record, undo and rendered
 * pixels. Creating, resizing, refreshing and loading a canvas write the process-wide g_rcCanvas,
 * so some tests clear it first to prove that the call under test sets it. The rendering tests put
 * the canvas first in a CDrawableArray and the layers after it, then flatten the list and compare
 * pixels with values worked out by hand. The list takes ownership, so a test that needs an object
 * later keeps a reference or goes through the list.
 */
#include "annotation/AlphaImage.h"
#include "annotation/Canvas.h"
#include "annotation/tests/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using platform::Archive;
using platform::Point;
using platform::Rect;

namespace {

// The canvas starts at (0, 0), so its right and bottom edges equal the given size. A failed Create
// is reported here but the canvas is still returned, as EXPECT does not stop the test.
std::unique_ptr<CCanvas> MakeCanvas(platform::Size size, CDrawableArray* list = nullptr)
{
    auto canvas = std::make_unique<CCanvas>();
    EXPECT_EQ(canvas->Create(size, list), 1);
    return canvas;
}

// Joins the rows into one vector in which pixel (x, y) has index y * width + x; the expected
// arrays below use the same indexing. The image must hold 32 bits a pixel, because the rows are
// read as uint32_t.
std::vector<uint32_t> Pixels(const QImage& image)
{
    std::vector<uint32_t> out;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        out.insert(out.end(), row, row + image.width());
    }
    return out;
}

}  // namespace

// The handles are 5 pixels square and touch the canvas edges. The right one starts 10 above the
// middle of the height: 40 / 2 - 10 = 10, which gives {15, 10, 20, 15}.
TEST(Canvas, CreateAndResizeSetHandlesAndTheProcessWideRectangle)
{
    FakeView view;
    auto canvas = MakeCanvas({15, 40});
    EXPECT_EQ(g_rcCanvas, (Rect{0, 0, 15, 40}));
    EXPECT_EQ(canvas->GetRightHandle(), (Rect{15, 10, 20, 15}));
    EXPECT_EQ(canvas->GetCornerHandle(), (Rect{15, 40, 20, 45}));
    // 15 / 2 - 10: the bottom handle starts left of the canvas.
    EXPECT_EQ(canvas->GetBottomHandle(), (Rect{-3, 40, 2, 45}));

    canvas->MoveTo(10, 20);
    canvas->SetSize({30, 10});
    EXPECT_EQ(g_rcCanvas, (Rect{10, 20, 40, 30}));
    EXPECT_EQ(canvas->GetCornerHandle(), (Rect{40, 30, 45, 35}));
    // The area to repaint runs 7 pixels past the right and bottom edges, 40 + 7 and 30 + 7, which
    // takes in the 5-pixel handles with 2 to spare.
    EXPECT_EQ(canvas->GetInvalidRect(), (Rect{10, 20, 47, 37}));

    canvas->SetView(&view);
    // Clearing the rectangle proves that Refresh writes it again from the canvas's own position
    // and size, and does not just leave the value from SetSize.
    g_rcCanvas = {};
    EXPECT_EQ(canvas->Refresh(0, 0), 1);
    EXPECT_EQ(g_rcCanvas, (Rect{10, 20, 40, 30}));
    EXPECT_EQ(view.layouts, 1);
}

// A handle's extent in document units is 5 divided by the zoom, so it looks the same size on
// screen. At zoom 2 that is 2.5, so 101 hits the corner and 102 misses; at zoom 0.5 it is 10, so
// 109 hits and 110 misses. Codes 4, 5 and 6 are the right, corner and bottom handles, 19 is the
// canvas itself and 0 is a miss.
TEST(Canvas, HandlesCoverFiveScreenPixelsAtAnyZoom)
{
    FakeView view;
    CCanvas canvas;
    canvas.Create({100, 100}, nullptr);
    canvas.SetView(&view);
    struct Case {
        float zoom;
        Point pt;
        int code;
    } const cases[] = {
        {1.0f, {104, 104}, 5}, {1.0f, {105, 105}, 0}, {1.0f, {102, 42}, 4}, {1.0f, {42, 102}, 6},
        {2.0f, {101, 101}, 5}, {2.0f, {102, 101}, 0}, {2.0f, {100, 41}, 4}, {2.0f, {100, 42}, 0},
        {0.5f, {109, 109}, 5}, {0.5f, {110, 109}, 0}, {0.5f, {49, 104}, 6}, {0.5f, {99, 99}, 19},
        {1.0f, {0, 0}, 19},    {1.0f, {100, 50}, 0},
    };
    for (const Case& c : cases) {
        // The canvas was given the view's address, so the next HitTest sees the new zoom without
        // another call.
        view.zoom = c.zoom;
        EXPECT_EQ(canvas.HitTest(c.pt), c.code) << c.zoom << " " << c.pt.x << "," << c.pt.y;
    }
}

TEST(Canvas, ResizeHandlesArePaintedUnscaledWhereTheViewMapsThem)
{
    auto canvas = MakeCanvas({20, 20});
    canvas->SetHandleColor(platform::RGB(0, 0, 255));
    FakeView view;
    view.zoom = 2.0f;
    view.origin = {3, 3};
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(0u);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        canvas->DrawResizeHandles(painter, view);
    }
    // The corner handle's top-left (20, 20) lands at (43, 43): a black frame round a blue inside.
    EXPECT_EQ(image.pixel(43, 43), 0xFF000000u);
    // The far corner of the handle is 43 + 4 = 47, so it is 5 pixels wide although the zoom is 2.
    // A scaled handle would be 10 wide and would also cover (48, 48), which must stay transparent.
    EXPECT_EQ(image.pixel(47, 47), 0xFF000000u);
    EXPECT_EQ(image.pixel(45, 45), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(48, 48), 0u);
}

TEST(Canvas, RecordRoundTripsAndSetsTheCanvasRectangle)
{
    auto canvas = MakeCanvas({40, 30});
    canvas->SetBackgroundColor(0x123456);
    canvas->SetHandleColor(0x654321);
    Archive out;
    // Writer and reader are set to the same document version, so the record is read back in the
    // layout in which it was written.
    out.setDocumentVersion(7);
    out.writeObject(canvas.get());
    // Without this the rectangle left by MakeCanvas would satisfy the check below even if loading
    // did not set it.
    g_rcCanvas = {};

    Archive in(out.bytes());
    in.setDocumentVersion(7);
    auto copy = in.readOwned<CCanvas>(QV_RUNTIME_CLASS(CDrawable));
    EXPECT_EQ(g_rcCanvas, (Rect{0, 0, 40, 30}));
    EXPECT_EQ(copy->GetBackgroundColor(), 0x123456u);
    EXPECT_EQ(copy->GetHandleColor(), 0x654321u);
    EXPECT_EQ(copy->GetCornerHandle(), canvas->GetCornerHandle());
    EXPECT_EQ(copy->GetBottomHandle(), canvas->GetBottomHandle());
}

TEST(Canvas, UndoRestoresSizeAndColour)
{
    auto canvas = MakeCanvas({40, 30});
    // The state must be pushed before the changes, since Undo goes back to what was current at the
    // push. Size and colour return together, and the handles follow the restored size.
    canvas->PushUndoState();
    canvas->SetSize({80, 60});
    canvas->SetBackgroundColor(0x00FF00);
    canvas->Undo();
    EXPECT_EQ(canvas->GetOutlineRect(), (Rect{0, 0, 40, 30}));
    EXPECT_EQ(canvas->GetBackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(canvas->GetCornerHandle(), (Rect{40, 30, 45, 35}));
    // The single pushed state is used up by the one Undo.
    EXPECT_TRUE(canvas->UndoStack().IsEmpty());
}

// Canvas 8 x 4 in RGB(10, 20, 30); a picture of two pixels at (1, 1) at half
// opacity; above it a one-pixel plain layer at (5, 1) whose shadow (distance
// 1 to the right, no blur, opacity 0.5) lies in its effect margin.
TEST(Canvas, RenderObjectsGivesExactBytesForAReferenceScene)
{
    // The order of adding is the order of stacking: canvas, then picture, then dot. GetAt(2) below
    // therefore means the dot.
    CDrawableArray list;
    auto canvas = MakeCanvas({8, 4}, &list);
    canvas->SetBackgroundColor(platform::RGB(10, 20, 30));
    // The reference is taken before the pointer moves into the list. It stays valid because the
    // canvas object itself does not move.
    CCanvas& c = *canvas;
    list.Add(std::move(canvas));

    auto picture = std::make_unique<CAlphaImage>();
    const uint32_t two[2] = {0xFFC86432, 0x80FF0000};
    ASSERT_EQ(picture->CreateFromPixels(two, 2, 1), 1);
    picture->MoveToPoint({1, 1});
    picture->SetOpacity(0.5f);
    picture->SetLocked(true);
    list.Add(std::move(picture));

    auto dot = std::make_unique<CDDBImage>();
    QImage green(1, 1, QImage::Format_ARGB32);
    green.fill(0xFF00FF00u);
    ASSERT_EQ(dot->CreateFromBitmap(green), 1);
    dot->MoveToPoint({5, 1});
    dot->SetShadowOn(true);
    dot->SetShadow({0.5f, 1, 0, 0, 0.0f, true});
    list.Add(std::move(dot));

    const uint32_t bg = 0xFF0A141E;
    // Starts as plain background; the four pixels that differ all lie in row 1, hence the 8 + x
    // indices.
    std::vector<uint32_t> expected(8 * 4, bg);
    // 200, 100, 50 weighted 127 over the background weighted 128, >> 8.
    expected[8 + 1] = 0xFF683B27;
    // Alpha 128 at opacity 0.5 weighs 64 (the background 191).
    expected[8 + 2] = 0xFF470E16;
    // An opaque pixel at full opacity is copied, not blended: 255 * 255 >> 8 would give 254, while
    // the expected green is exactly 0xFF.
    expected[8 + 5] = 0xFF00FF00;
    // The shadow: black at alpha 127 over the background.
    expected[8 + 6] = 0xFF050A0F;

    const QImage flat = c.RenderToBitmap(list, 0, 0, 8, 4);
    ASSERT_FALSE(flat.isNull());
    EXPECT_EQ(Pixels(flat), expected);
    // The 1 x 1 dot gets one pixel of room on each side for a shadow at distance 1 without blur,
    // so 1 + 2 = 3 both ways.
    EXPECT_EQ(list.GetAt(2)->EffectImage().size(), QSize(3, 3));

    // A band: only rows 1 and 2 are filled and blended; origin moves the document.
    QImage band(8, 4, QImage::Format_ARGB32);
    // This filler occurs nowhere in the scene, so rows 0 and 3 show whether the render wrote
    // outside its band.
    band.fill(0x11111111u);
    c.RenderObjects(band, list, -1, 0, 1, 3);
    std::vector<uint32_t> banded(8 * 4, 0x11111111u);
    // Indices 8 to 23 are rows 1 and 2. Column 7 lies past the right edge of the canvas once it is
    // shifted left by one, yet it is background too, because the fill covers the whole width of
    // the band.
    for (int i = 8; i < 24; ++i)
        banded[size_t(i)] = bg;
    // With origin x at -1, document column 1 lands in image column 0, so each expected pixel moves
    // one index down.
    banded[8 + 0] = expected[8 + 1];
    banded[8 + 1] = expected[8 + 2];
    banded[8 + 4] = expected[8 + 5];
    banded[8 + 5] = expected[8 + 6];
    EXPECT_EQ(Pixels(band), banded);

    // A document flattened from (4, 0) shows the plain layer at its left.
    const QImage part = c.RenderToBitmap(list, 4, 0, 3, 2);
    // Image columns 0 to 2 are document columns 4 to 6. Row 1 thus holds background, the dot from
    // column 5 and its shadow from column 6.
    EXPECT_EQ(Pixels(part), (std::vector<uint32_t>{bg, bg, bg, bg, 0xFF00FF00, 0xFF050A0F}));
}

TEST(Canvas, EffectImageOfACanvasIsOpaqueWhereItPainted)
{
    auto canvas = MakeCanvas({4, 2});
    canvas->SetBackgroundColor(platform::RGB(0xCC, 0xCC, 0xCC));
    // The canvas serves both as the object rendered and as the canvas rendered on. Its effect
    // image has a margin of 10 on each side: 4 + 20 by 2 + 20.
    canvas->RenderEffectImage(*canvas);
    const QImage& effect = canvas->EffectImage();
    ASSERT_EQ(effect.size(), QSize(24, 22));
    EXPECT_FALSE(canvas->IsEffectStale());
    // The canvas fills at the origin it is given: the margin's top-left corner.
    EXPECT_EQ(effect.pixel(10, 10), 0xFFCCCCCCu);
    // The last canvas pixel, at 10 + 3 and 10 + 1. One column further right is margin and stays
    // transparent.
    EXPECT_EQ(effect.pixel(13, 11), 0xFFCCCCCCu);
    EXPECT_EQ(effect.pixel(14, 11), 0u);
    EXPECT_EQ(effect.pixel(0, 0), 0u);
}

TEST(Canvas, EffectImagesKeepOnlyWhatCanShowOnTheCanvas)
{
    CDrawableArray list;
    auto canvas = MakeCanvas({4, 4}, &list);
    CCanvas& c = *canvas;
    list.Add(std::move(canvas));

    // A layer reaching 3 pixels left of the canvas, its shadow 2 to the right.
    auto layer = std::make_unique<CAlphaImage>();
    // The 16 pixels get different colours, so a shift by one column would show. The largest step,
    // 15 * 0x0A0B0C, stays below 24 bits and leaves the alpha byte at 0xFF.
    std::vector<uint32_t> pixels(8 * 2);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | uint32_t(i * 0x0A0B0C);
    ASSERT_EQ(layer->CreateFromPixels(pixels.data(), 8, 2), 1);
    layer->MoveToPoint({-3, 1});
    layer->SetShadowOn(true);
    layer->SetShadow({1.0f, 2, 0, 0, 0.0f, true});
    list.Add(std::move(layer));
    // A box no picture could fill, as a damaged file might give; its one
    // segment lies far off the canvas.
    auto huge = MakeShape({-2000000000, -2000000000, 2000000000, 2000000000});
    // The box is 4000000000 wide, more than an int32_t can hold, so its effect image has to be cut
    // to the canvas before a width is taken from it.
    huge->GetOutline()->GetSegment(0) = CSegment(-2000000000, 0, -1999999999, 0);
    list.Add(std::move(huge));

    // Rendering builds the effect images whose sizes are checked next. The layer covers x -3 to 5,
    // or -5 to 7 with its shadow room; cut to the canvas plus 2, that is -2 to 6, hence 8 wide.
    // Its height, -1 to 5, needs no cut.
    const QImage flat = c.RenderToBitmap(list, 0, 0, 4, 4);
    // The layer's area, 2 pixels of shadow room round it, is cut at 2 left of the canvas.
    EXPECT_EQ(list.GetAt(1)->EffectImage().size(), QSize(8, 6));
    // The canvas is 4 x 4 with a margin of 10 on each side, so the huge box is held to 24 x 24.
    EXPECT_EQ(list.GetAt(2)->EffectImage().size(), QSize(24, 24));
    // The layer starts at x -3, so canvas column x shows its column x + 3; row 1 of the canvas is
    // the layer's row 0.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(flat.pixel(x, 1), pixels[size_t(x) + 3]) << x;
}

// A document that is one opaque picture on its canvas is flattened to that
// picture's own pixels; anything that would make the render differ (or
// might) leaves the render to do it.
TEST(Canvas, APictureShownAloneIsExactlyWhatTheRenderGivesBack)
{
    constexpr int kWidth = 13, kHeight = 7;
    struct Case {
        const char* name;
        // Alters the finished one-picture scene in one respect. The lambdas capture nothing, so
        // what they change has to come in as arguments.
        std::function<void(CDrawableArray&, CCanvas&, CDrawable&)> change;
        Rect rendered;
        bool alone;
    };
    const Rect whole{0, 0, kWidth, kHeight};
    const auto nothing = [](CDrawableArray&, CCanvas&, CDrawable&) {};
    const Case cases[] = {
        {"as captured", nothing, whole, true},
        {"one pixel not opaque",
         [](CDrawableArray&, CCanvas&, CDrawable& d) {
             // (12, 6) is the last pixel of the 13 x 7 picture and alpha 0xFE is one short of
             // opaque, so the test for opacity has to reach the end of the pixels and accept
             // nothing below 0xFF.
             static_cast<CDDBImage&>(d).EditPixels().setPixel(12, 6, 0xFE102030u);
         },
         whole, false},
        {"half opacity", [](CDrawableArray&, CCanvas&, CDrawable& d) { d.SetOpacity(0.5f); }, whole, false},
        {"shadow", [](CDrawableArray&, CCanvas&, CDrawable& d) { d.SetShadowOn(true); }, whole, false},
        {"moved", [](CDrawableArray&, CCanvas&, CDrawable& d) { d.MoveTo(1, 0); }, whole, false},
        {"thick outline", [](CDrawableArray&, CCanvas&, CDrawable& d) { d.SetLineWidth(3); }, whole, false},
        {"larger canvas",
         [](CDrawableArray&, CCanvas& c, CDrawable&) {
             c.SetSize({kWidth + 1, kHeight});
         },
         whole, false},
        {"another layer",
         [](CDrawableArray& list, CCanvas&, CDrawable&) {
             auto patch = std::make_unique<CDDBImage>();
             QImage red(2, 2, QImage::Format_ARGB32);
             red.fill(0x80FF0000u);
             patch->CreateFromBitmap(red);
             list.Add(std::move(patch));
         },
         whole, false},
        {"part of the picture", nothing, Rect{1, 0, kWidth, kHeight}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawableArray list;
        auto canvas = MakeCanvas({kWidth, kHeight}, &list);
        CCanvas& canvasRef = *canvas;
        list.Add(std::move(canvas));
        // The multiplier spreads the index over the colour bits. Whatever reaches the top byte,
        // the OR leaves alpha at 0xFF, so the picture starts out opaque in each case.
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
        auto picture = std::make_unique<CAlphaImage>();
        ASSERT_EQ(picture->CreateFromPixels(pixels.data(), kWidth, kHeight), 1);
        CDrawable& pictureRef = *picture;
        list.Add(std::move(picture));
        // Runs once canvas and picture are both in the list and before anything is asked, so the
        // change is the sole difference from the plain case.
        c.change(list, canvasRef, pictureRef);

        const Rect& r = c.rendered;
        const QImage* alone = canvasRef.PictureShownAlone(list, r.left, r.top, r.width(), r.height());
        EXPECT_EQ(alone != nullptr, c.alone);
        if (alone) {
            // A returned picture stands in for the render, so its pixels have to match the render
            // of the same area bit for bit.
            EXPECT_EQ(Pixels(*alone), Pixels(canvasRef.RenderToBitmap(list, r.left, r.top, r.width(), r.height())));
        }
    }
}
