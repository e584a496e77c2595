#include "capture/EffectPatterns.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using platform::Rect;

namespace {

// Draws the patterns into an image, as the effect window draws them on its
// frozen copy of the screen.
class ImageSurface : public EffectSurface {
public:
    explicit ImageSurface(QImage image) : m_image(std::move(image)) {}

    void invert(const Rect& rect) override
    {
        const Rect area = rect.intersected({0, 0, m_image.width(), m_image.height()});
        if (area.isEmpty())
            return;
        QPainter painter(&m_image);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(area.toQRect(), Qt::black);
    }
    void present() override
    {
        if (presents++ == 0)
            firstStep = m_image;
    }
    void hold() override
    {
        ++holds;
        atHold = m_image;
    }

    const QImage& image() const { return m_image; }
    int presents = 0;
    int holds = 0;
    QImage firstStep;
    QImage atHold;

private:
    QImage m_image;
};

// A frozen screen whose every pixel differs from its neighbours.
QImage frozenScreen()
{
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, (x * 7 + y * 3) & 0xFF));
    return image;
}

// The pixels that differ between the two images, as their bounding box.
Rect changedArea(const QImage& a, const QImage& b)
{
    Rect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area = area.united({x, y, x + 1, y + 1});
    return area;
}

int changedCount(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

}  // namespace

TEST(EffectPatterns, EveryPatternRestoresTheFrozenScreen)
{
    const Rect rects[] = {
        {4, 4, 24, 18},    // even width and height
        {5, 3, 20, 16},    // odd width and height
        {6, 6, 6, 20},     // no width
        {6, 6, 30, 6},     // no height
        {10, 10, 11, 11},  // one pixel
        {2, 2, 30, 5},     // wide
        {2, 2, 7, 27},     // tall
    };
    const QImage frozen = frozenScreen();
    for (int effect = 1; effect <= 4; ++effect)
        for (const Rect& rect : rects) {
            ImageSurface surface(frozen);
            PlayCaptureEffect(surface, effect, rect);
            EXPECT_EQ(surface.image(), frozen) << "effect " << effect << " rect " << rect.left << "," << rect.top;
            EXPECT_EQ(surface.holds, 1) << "effect " << effect;
        }
}

TEST(EffectPatterns, ShuttersInvertTheWholeRectangleAtTheHold)
{
    const QImage frozen = frozenScreen();
    const Rect rect{4, 4, 24, 18};
    for (int effect : {3, 4}) {
        ImageSurface surface(frozen);
        PlayCaptureEffect(surface, effect, rect);
        EXPECT_EQ(changedArea(frozen, surface.atHold), rect) << effect;
        EXPECT_EQ(changedCount(frozen, surface.atHold), rect.width() * rect.height()) << effect;
        // Pushed to the screen pair by pair, twice over.
        EXPECT_EQ(surface.presents, effect == 3 ? rect.width() : rect.height()) << effect;
    }
}

TEST(EffectPatterns, EmptyShuttersInvertNothingAndStillHold)
{
    const QImage frozen = frozenScreen();
    for (const auto& [effect, rect] : {std::pair{3, Rect{6, 6, 6, 20}}, std::pair{4, Rect{6, 6, 30, 6}}}) {
        ImageSurface surface(frozen);
        PlayCaptureEffect(surface, effect, rect);
        EXPECT_EQ(surface.presents, 0);
        EXPECT_EQ(surface.holds, 1);
        EXPECT_EQ(surface.atHold, frozen);
    }
}

TEST(EffectPatterns, RingsInwardOnAnEvenRectangleStayInsideIt)
{
    const QImage frozen = frozenScreen();
    ImageSurface surface(frozen);
    PlayRingsInward(surface, {4, 4, 24, 18});
    // Worked one pixel narrower and lower, the outermost ring runs along the
    // rectangle's own last column and row.
    EXPECT_EQ(changedArea(frozen, surface.firstStep), (Rect{4, 4, 24, 18}));
    EXPECT_NE(surface.firstStep.pixel(23, 10), frozen.pixel(23, 10));
    EXPECT_NE(surface.firstStep.pixel(10, 17), frozen.pixel(10, 17));
    EXPECT_EQ(surface.firstStep.pixel(22, 10), frozen.pixel(22, 10));
}

TEST(EffectPatterns, RingsOutwardGrowFromTheCentreLine)
{
    const QImage frozen = frozenScreen();
    {
        ImageSurface wide(frozen);
        PlayRingsOutward(wide, {2, 2, 30, 10});  // d = 4: rows 5 and 6
        const Rect first = changedArea(frozen, wide.firstStep);
        EXPECT_EQ(first.top, 5);
        EXPECT_EQ(first.bottom, 7);
        EXPECT_GT(first.width(), first.height());
    }
    {
        ImageSurface tall(frozen);
        PlayRingsOutward(tall, {2, 2, 10, 28});  // d = 4: columns 5 and 6
        const Rect first = changedArea(frozen, tall.firstStep);
        EXPECT_EQ(first.left, 5);
        EXPECT_EQ(first.right, 7);
        EXPECT_GT(first.height(), first.width());
    }
}
