#include "capture/RulerFade.h"
#include "capture/RulerPainterCanvas.h"
#include "capture/RulerScales.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

constexpr int kT = 10;

// Writes down what a scale draws: ticks by strip and position, labels by
// position with their text.
class RecordingCanvas final : public RulerCanvas {
public:
    void FillRect(const QRect&, Fill) override {}
    void Line(const QRect&) override {}
    void Tick(const QRect& rect, bool topStrip) override
    {
        // A long tick starts three quarters into the strip, 2 pixels long; a short one is 1 pixel.
        if (topStrip)
            topTicks[rect.x()] = rect == QRect(rect.x(), 7, 1, 2) ? 'L' : rect == QRect(rect.x(), 8, 1, 1) ? 'S' : '?';
        else
            leftTicks[rect.y()] = rect == QRect(7, rect.y(), 2, 1) ? 'L' : rect == QRect(8, rect.y(), 1, 1) ? 'S' : '?';
    }
    void Label(const QRect& rect, const QString& text, bool) override
    {
        // Labels along the top are wider than the strip is thick.
        if (rect.width() > kT)
            topLabels[rect.x()] = text;
        else
            leftLabels[rect.y()] = text;
    }
    // Positions of the ticks of one kind.
    static std::vector<int> Of(const std::map<int, char>& ticks, char kind)
    {
        std::vector<int> positions;
        for (const auto& [position, k] : ticks)
            if (k == kind)
                positions.push_back(position);
        return positions;
    }

    std::map<int, char> topTicks;
    std::map<int, char> leftTicks;
    std::map<int, QString> topLabels;
    std::map<int, QString> leftLabels;
};

// A work area 400 x 300; the followed window at (120, 60), 130 x 100.
const QSize kWork(400, 300);
const RulerPlacement kWindow{120, 130, 60, 100};

TEST(RulerScales, PixelsTickEveryTenLongEveryFiftyAndLabelOnlyInsideTheWindow)
{
    RecordingCanvas canvas;
    DrawRulerPixels(canvas, kWork, kT, kWindow);
    EXPECT_EQ(RecordingCanvas::Of(canvas.topTicks, 'L'), (std::vector<int>{20, 70, 120, 170, 220, 270, 320, 370}));
    EXPECT_EQ(canvas.topTicks.size(), 40u);
    EXPECT_EQ(canvas.topTicks.at(130), 'S');
    EXPECT_EQ(canvas.topLabels, (std::map<int, QString>{{120, "pix."}, {170, "50"}, {220, "100"}}));
    EXPECT_EQ(RecordingCanvas::Of(canvas.leftTicks, 'L'), (std::vector<int>{10, 60, 110, 160, 210, 260}));
    EXPECT_EQ(canvas.leftLabels, (std::map<int, QString>{{60, "0"}, {110, "50"}}));
}

TEST(RulerScales, InchesAt96DpiTickEveryEighthLongEachHalfAndLabelEachInch)
{
    RecordingCanvas canvas;
    DrawRulerInches(canvas, kWork, kT, 96, {0, 300, 0, 200});
    for (const auto& [position, kind] : canvas.topTicks) {
        EXPECT_EQ(position % 12, 0) << position;
        EXPECT_EQ(kind, position % 48 == 0 ? 'L' : 'S') << position;
    }
    EXPECT_EQ(canvas.topTicks.size(), 34u);
    EXPECT_EQ(canvas.topLabels, (std::map<int, QString>{{0, "in."}, {96, "1"}, {192, "2"}, {288, "3"}}));
    EXPECT_EQ(canvas.leftLabels, (std::map<int, QString>{{0, "0"}, {96, "1"}, {192, "2"}}));
}

TEST(RulerScales, InchesAtEveryResolutionLabelWholeInchesFromTheWindowsEdge)
{
    struct Case {
        int dpi;
        int tickSpacing;  // pixels between ticks, where they are even
        int labelEvery;   // pixels between labels
    };
    // Below 16 dpi whole inches only, ticked and labelled every 16 inches at
    // 1 dpi and every 2 at 15; from 16 dpi a label each inch, with halves at
    // 16, eighths at 64 and 32nds at 256.
    const Case cases[] = {{1, 16, 16}, {15, 30, 30}, {16, 8, 16}, {64, 8, 64}, {256, 8, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        RecordingCanvas canvas;
        DrawRulerInches(canvas, {1000, 300}, kT, c.dpi, {100, 600, 0, 100});
        ASSERT_FALSE(canvas.topLabels.empty());
        EXPECT_EQ(canvas.topLabels.begin()->first, 100);
        EXPECT_EQ(canvas.topLabels.begin()->second, "in.");
        int expected = 100;
        for (const auto& [position, text] : canvas.topLabels) {
            EXPECT_EQ(position, expected);
            expected += c.labelEvery;
        }
        EXPECT_LT(expected - c.labelEvery, 700);
        EXPECT_GE(expected, 700);
        EXPECT_TRUE(canvas.topTicks.count(100 + c.tickSpacing)) << "no tick at " << 100 + c.tickSpacing;
    }
}

TEST(RulerScales, CentimetresAt96DpiLabelEachCentimetre)
{
    RecordingCanvas canvas;
    DrawRulerCentimetres(canvas, kWork, kT, 96, {0, 200, 0, 100});
    // 37.8 pixels a centimetre, five ticks to it.
    EXPECT_EQ(canvas.topLabels,
              (std::map<int, QString>{{0, "cm"}, {37, "1"}, {75, "2"}, {113, "3"}, {151, "4"}, {188, "5"}}));
    EXPECT_EQ(RecordingCanvas::Of(canvas.topTicks, 'S').front(), 7);
    EXPECT_EQ(canvas.leftLabels.at(0), "0");
}

TEST(RulerScales, AResolutionBelowOneStillDrawsAScale)
{
    EXPECT_EQ(RulerResolution(0), 1);
    EXPECT_EQ(RulerResolution(-5), 1);
    EXPECT_EQ(RulerResolution(20000), 15000);
    RecordingCanvas inches, centimetres;
    DrawRulerInches(inches, kWork, kT, 0, kWindow);
    DrawRulerCentimetres(centimetres, kWork, kT, 0, kWindow);
    EXPECT_EQ(inches.topLabels.at(120), "in.");
    EXPECT_EQ(centimetres.topLabels.at(120), "cm");
}

TEST(RulerFade, KeepsItsLookThenFadesByFivesAndHidesAt755)
{
    RulerFade fade;
    RulerFade::Step step = fade.Tick(true);
    EXPECT_TRUE(step.show);
    EXPECT_FALSE(step.alpha);
    std::vector<int> alphas;
    int ticks = 0;
    for (; ticks < 200; ++ticks) {
        const int counter = fade.Counter();
        step = fade.Tick(false);
        EXPECT_TRUE(counter >= 535 || !step.alpha) << counter;
        if (step.alpha)
            alphas.push_back(*step.alpha);
        if (step.hide)
            break;
    }
    EXPECT_EQ(fade.Counter(), 755);
    ASSERT_EQ(alphas.size(), 44u);
    EXPECT_EQ(alphas.front(), 220);
    EXPECT_EQ(alphas.back(), 5);
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_EQ(alphas[i - 1] - alphas[i], 5);

    step = fade.Tick(true);
    EXPECT_TRUE(step.show);
    EXPECT_EQ(step.alpha, 255);
    EXPECT_EQ(fade.Counter(), 0);
}

TEST(RulerFade, AMouseMoveRestartsTheCountWithoutChangingTheAlpha)
{
    RulerFade fade;
    fade.Tick(true);
    while (fade.Counter() < 600)
        fade.Tick(false);
    fade.Restart();
    const RulerFade::Step step = fade.Tick(false);
    EXPECT_FALSE(step.alpha);
    EXPECT_FALSE(step.show);
    EXPECT_EQ(fade.Counter(), 5);
}

// The pixel scale's labels down the left strip are turned to run downwards
// inside the strip, from their position on.
TEST(RulerScales, TurnedLabelsRunDownInsideTheLeftStrip)
{
    QPalette palette;
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::Highlight, Qt::yellow);
    palette.setColor(QPalette::Dark, Qt::gray);
    palette.setColor(QPalette::ButtonText, Qt::black);
    QImage picture(200, 300, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    {
        QPainter painter(&picture);
        RulerPainterCanvas canvas(painter, palette, kT);
        DrawRulerPixels(canvas, picture.size(), kT, {60, 100, 40, 200});
    }
    // Nothing but the strips is painted.
    for (int y = kT; y < picture.height(); ++y)
        for (int x = kT; x < picture.width(); ++x)
            ASSERT_EQ(picture.pixel(x, y), QColor(Qt::magenta).rgb()) << x << "," << y;
    // The label "100" at 140: dark ink in the strip, taller than wide, below 140.
    QRect ink;
    for (int y = 130; y < 175; ++y)
        for (int x = 0; x < kT; ++x)
            if (qGray(picture.pixel(x, y)) < 100)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty()) << "no label in the strip";
    EXPECT_GE(ink.top(), 139);
    EXPECT_GT(ink.height(), 2 * ink.width());
}

}  // namespace
