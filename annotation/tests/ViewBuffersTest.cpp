/*
 * Checks when ViewBuffers renders the document again and which part of it the zoomed image holds,
 * using the render count, the image size and single pixels. A ViewBuffers object keeps what it has
 * rendered between Update calls, so the order of the calls within a test decides the expected
 * counts.
 */
#include "annotation/Canvas.h"
#include "annotation/DrawableArray.h"
#include "annotation/ViewBuffers.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {

// A document with nothing but a canvas. The array owns the canvas; the canvas pointer stays valid
// as long as objects keeps it.
struct Document {
    explicit Document(platform::Size size)
    {
        auto c = std::make_unique<CCanvas>();
        c->Create(size, &objects);
        // Taken before the move, which leaves c null.
        canvas = c.get();
        objects.Add(std::move(c));
        rect = Rect::fromXYWH(0, 0, size.cx, size.cy);
    }
    CDrawableArray objects;
    CCanvas* canvas = nullptr;
    Rect rect;
};

}  // namespace

TEST(ViewBuffers, OnlyNewlyExposedBandsAreRendered)
{
    Document doc({800, 2000});
    ViewBuffers buffers;
    EXPECT_EQ(buffers.Update(*doc.canvas, doc.objects, doc.rect, {0, 0, 800, 450}, 1.0f), ViewBuffers::Coverage::Whole);
    EXPECT_EQ(buffers.RenderCalls(), 1);
    // This view reaches 100 rows below the first one without a render, so the first call must have
    // rendered beyond the visible 450 rows. The next view, down to 950, passes that margin and
    // costs one more.
    buffers.Update(*doc.canvas, doc.objects, doc.rect, {0, 100, 800, 550}, 1.0f);
    EXPECT_EQ(buffers.RenderCalls(), 1);
    buffers.Update(*doc.canvas, doc.objects, doc.rect, {0, 500, 800, 950}, 1.0f);
    EXPECT_EQ(buffers.RenderCalls(), 2);
    // A zoom change stretches again but renders nothing.
    buffers.Update(*doc.canvas, doc.objects, doc.rect, {0, 500, 800, 950}, 0.5f);
    EXPECT_EQ(buffers.RenderCalls(), 2);
    // Half of the whole 800 x 2000 document, not of the visible 450 rows.
    EXPECT_EQ(buffers.Zoomed().width(), 400);
    EXPECT_EQ(buffers.Zoomed().height(), 1000);
    // Neither view nor zoom changes afterwards, so the extra render comes from this call alone.
    buffers.SetDirty();
    buffers.Update(*doc.canvas, doc.objects, doc.rect, {0, 500, 800, 950}, 0.5f);
    EXPECT_EQ(buffers.RenderCalls(), 3);
}

TEST(ViewBuffers, AtZoomOneTheDocumentBufferIsShown)
{
    Document doc({300, 200});
    doc.canvas->SetBackgroundColor(platform::RGB(10, 20, 30));
    ViewBuffers buffers;
    buffers.Update(*doc.canvas, doc.objects, doc.rect, doc.rect, 1.0f);
    ASSERT_EQ(buffers.Zoomed().size(), QSize(300, 200));
    EXPECT_EQ(buffers.Zoomed().pixel(150, 199), qRgb(10, 20, 30));
}

TEST(ViewBuffers, TinyZoomStillGivesAPixel)
{
    Document doc({5, 3});
    ViewBuffers buffers;
    buffers.Update(*doc.canvas, doc.objects, doc.rect, doc.rect, 0.1f);
    // 5 x 0.1 and 3 x 0.1 are both below one pixel; each side is raised to 1 so that the image is
    // not null.
    EXPECT_EQ(buffers.Zoomed().size(), QSize(1, 1));
}

TEST(ViewBuffers, AHugeZoomedCanvasKeepsOnlyTheVisiblePart)
{
    Document doc({3000, 3000});
    doc.canvas->SetBackgroundColor(platform::RGB(200, 100, 50));
    ViewBuffers buffers;
    // The whole canvas at this zoom would be 15000 x 15000. The visible part starts at 1000 x 5 =
    // 5000 and measures 200 x 5 + 1 by 100 x 5 + 1 pixels.
    const Rect visible{1000, 1000, 1200, 1100};
    EXPECT_EQ(buffers.Update(*doc.canvas, doc.objects, doc.rect, visible, 5.0f), ViewBuffers::Coverage::VisibleOnly);
    EXPECT_EQ(buffers.ZoomedOffset(), (platform::Point{5000, 5000}));
    EXPECT_EQ(buffers.Zoomed().width(), 1001);
    EXPECT_EQ(buffers.Zoomed().height(), 501);
    EXPECT_EQ(buffers.Zoomed().pixel(500, 250), qRgb(200, 100, 50));
    // Scrolling follows with a fresh visible part.
    EXPECT_EQ(buffers.Update(*doc.canvas, doc.objects, doc.rect, {0, 0, 200, 100}, 5.0f),
              ViewBuffers::Coverage::VisibleOnly);
    EXPECT_EQ(buffers.ZoomedOffset(), (platform::Point{0, 0}));
}
