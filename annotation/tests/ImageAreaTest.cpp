#include "annotation/AlphaImage.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/tests/TestSupport.h"
#include "imaging/ArgbComposite.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Rect;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// A layer whose pixel (x, y) is pixelAt(x, y).
template <typename PixelAt>
std::unique_ptr<CAlphaImage> MakeLayer(int width, int height, PixelAt pixelAt)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = pixelAt(x, y);
    auto layer = std::make_unique<CAlphaImage>();
    EXPECT_EQ(layer->CreateFromPixels(pixels.data(), width, height), 1);
    return layer;
}

uint32_t Checker(int x, int y)
{
    return (x + y) % 2 ? kWhite : kBlack;
}

uint32_t PixelOf(const CDDBImage& layer, int x, int y)
{
    return layer.GetImage().pixel(x, y);
}

// The places where two pictures of one size differ.
std::vector<QPoint> Differences(const QImage& a, const QImage& b)
{
    std::vector<QPoint> places;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                places.emplace_back(x, y);
    return places;
}

bool Inside(const QPoint& p, const Rect& r)
{
    return r.contains({p.x(), p.y()});
}

class ImageAreaTest : public ::testing::Test {
protected:
    CImgEditDoc doc;
};

TEST_F(ImageAreaTest, EraseMakesExactlyTheClippedRectangleTransparentBlack)
{
    struct Case {
        Rect rect;
        Rect changed;  // what becomes 0, after clipping
    };
    const Case cases[] = {
        {{10, 10, 20, 20}, {10, 10, 20, 20}},
        {{-5, -8, 3, 4}, {0, 0, 3, 4}},            // cut at the left and top
        {{95, 90, 130, 140}, {95, 90, 100, 100}},  // cut at the right and bottom
        {{100, 0, 120, 10}, {}},                   // wholly outside
        {{-20, -20, 0, 0}, {}},
        {{30, 30, 30, 50}, {}},  // empty
    };
    for (const Case& c : cases) {
        auto layer = MakeLayer(100, 100, [](int, int) { return 0xFF2060A0u; });
        const QImage before = layer->GetImage().copy();
        doc.EraseImageArea(layer.get(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        const std::vector<QPoint> changed = Differences(before, layer->GetImage());
        EXPECT_EQ(int(changed.size()), c.changed.width() * c.changed.height()) << c.rect.left << "," << c.rect.top;
        for (const QPoint& p : changed) {
            EXPECT_TRUE(Inside(p, c.changed));
            EXPECT_EQ(PixelOf(*layer, p.x(), p.y()), 0u);
        }
    }
}

TEST_F(ImageAreaTest, BlurStaysInsideTheRectangleAndRepeatsItsEdges)
{
    // Black inside the rectangle, white around it: a blur that reached
    // outside would grey the rectangle's edges.
    const Rect r{40, 30, 60, 50};
    auto framed = MakeLayer(100, 80, [&](int x, int y) { return r.contains({x, y}) ? kBlack : kWhite; });
    const QImage before = framed->GetImage().copy();
    doc.BlurImageArea(framed.get(), r.left, r.top, r.right, r.bottom, 5);
    EXPECT_TRUE(Differences(before, framed->GetImage()).empty());

    // A checkerboard changes everywhere inside and nowhere outside.
    auto checker = MakeLayer(100, 80, Checker);
    const QImage plain = checker->GetImage().copy();
    doc.BlurImageArea(checker.get(), -10, 70, 30, 95, 5);
    const std::vector<QPoint> changed = Differences(plain, checker->GetImage());
    EXPECT_EQ(changed.size(), size_t(30 * 10));
    for (const QPoint& p : changed)
        EXPECT_TRUE(Inside(p, {0, 70, 30, 80}));

    doc.BlurImageArea(checker.get(), 100, 0, 140, 20, 5);
    doc.BlurImageArea(checker.get(), 0, -30, 50, 0, 5);
    EXPECT_EQ(Differences(plain, checker->GetImage()).size(), changed.size());
}

TEST_F(ImageAreaTest, HighlightTintsInsideAndOutsideAndBlursOnlyWithARadius)
{
    const Rect r{20, 10, 40, 30};
    const uint32_t inside = 0x80FFFF00u;
    const uint32_t outside = 0x60000080u;
    for (const int radius : {0, 3}) {
        auto layer = MakeLayer(60, 40, Checker);
        doc.HighlightImageArea(layer.get(), r.left, r.top, r.right, r.bottom, radius, inside, outside);
        int outsideTintedOnly = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const uint32_t tinted = CompositeARGB(r.contains({x, y}) ? inside : outside, Checker(x, y));
                if (r.contains({x, y}))
                    EXPECT_EQ(PixelOf(*layer, x, y), tinted) << x << "," << y;
                else if (PixelOf(*layer, x, y) == tinted)
                    ++outsideTintedOnly;
            }
        // Radius 0 tints every outside pixel by itself; a blur mixes them.
        EXPECT_EQ(outsideTintedOnly == 60 * 40 - 20 * 20, radius == 0) << "radius " << radius;
    }

    // Wholly outside: the tint still covers the layer, nothing is put back.
    auto layer = MakeLayer(60, 40, Checker);
    doc.HighlightImageArea(layer.get(), 70, 0, 90, 10, 0, inside, outside);
    EXPECT_EQ(PixelOf(*layer, 25, 15), CompositeARGB(outside, Checker(25, 15)));
}

TEST_F(ImageAreaTest, ObjectsOtherThanPictureLayersStayAsTheyAre)
{
    auto shape = MakeShape({0, 0, 50, 50});
    doc.BlurImageArea(shape.get(), 0, 0, 50, 50, 5);
    doc.EraseImageArea(shape.get(), 0, 0, 50, 50);
    doc.HighlightImageArea(shape.get(), 0, 0, 50, 50, 2, 0x80FFFF00u, 0x40000000u);
    doc.BlurImageArea(nullptr, 0, 0, 50, 50, 5);
    EXPECT_EQ(shape->GetOutlineRect(), (Rect{0, 0, 50, 50}));
}

// Distinct pictures of one size, each made fresh.
std::unique_ptr<CAlphaImage> NumberedLayer(uint32_t n)
{
    return MakeLayer(100, 100, [n](int, int) { return 0xFF000000u | n; });
}

TEST(ImageUndoMemory, StacksDropTheOldestStatesBeyondTheirPixelBudget)
{
    constexpr int64_t kLayerBytes = 100 * 100 * 4;
    CDrawableStack stack(200, 2 * kLayerBytes + kLayerBytes / 2);
    for (uint32_t n = 0; n < 10; ++n)
        stack.Push(NumberedLayer(n));
    // Two whole pictures fit below the newest one.
    EXPECT_EQ(stack.GetCount(), 3);
    EXPECT_EQ(stack.HeldPixelBytes(), 3 * kLayerBytes);

    // States that share one picture weigh it once.
    CDrawableStack shared(200, kLayerBytes);
    auto layer = NumberedLayer(7);
    for (int i = 0; i < 50; ++i)
        shared.Push(layer->Clone());
    EXPECT_EQ(shared.GetCount(), 50);
    EXPECT_EQ(shared.HeldPixelBytes(), kLayerBytes);

    // A state larger than the budget is still kept when newest.
    CDrawableStack tight(200, kLayerBytes / 2);
    tight.Push(NumberedLayer(1));
    tight.Push(NumberedLayer(2));
    EXPECT_EQ(tight.GetCount(), 1);
}

}  // namespace
