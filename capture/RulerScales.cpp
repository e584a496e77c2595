/*
 * Draws the ruler in one of three scales as a series of canvas calls. Each draw function lays the
 * strips and highlights with Frame, runs the same scale code over a top and a left Strip, and ends
 * with Finish, which must come last because it covers what the two strips left in their shared
 * corner. Positions count along a strip from the work area's corner, offsets from the followed
 * window's edge. Ticks run the whole strip, labels only along the window's own extent.
 */
#include "capture/RulerScales.h"

#include <algorithm>

namespace {

// One strip: along the top (positions are x) or down the left (y).
struct Strip {
    bool top;
    int length;
    // Where the followed window begins along the strip; negative when it starts before the work
    // area.
    int edge;
    int extent;
};

// Ticks end one pixel short of t, which leaves that row or column to the edge line. With t = 10 a
// long tick covers 7 and 8, a short one only 8.
void Tick(RulerCanvas& canvas, const Strip& strip, int t, int position, bool longTick)
{
    const int from = longTick ? 3 * t / 4 : 7 * t / 8;
    const int size = t - 1 - from;
    canvas.Tick(strip.top ? QRect(position, from, 1, size) : QRect(from, position, size, 1), strip.top);
}

void Frame(RulerCanvas& canvas, QSize work, int t, const RulerPlacement& placement)
{
    canvas.FillRect({0, 0, work.width(), t}, RulerCanvas::Fill::Strip);
    canvas.FillRect({placement.x, 0, placement.width, t}, RulerCanvas::Fill::Highlight);
    canvas.FillRect({0, 0, t, work.height()}, RulerCanvas::Fill::Strip);
    canvas.FillRect({0, placement.y, t, placement.height}, RulerCanvas::Fill::Highlight);
}

void Finish(RulerCanvas& canvas, QSize work, int t)
{
    canvas.FillRect({0, 0, t, t}, RulerCanvas::Fill::Strip);
    canvas.Line({0, t - 1, work.width(), 1});
    canvas.Line({t - 1, 0, 1, work.height()});
}

Strip TopStrip(QSize work, const RulerPlacement& placement)
{
    return {true, work.width(), placement.x, placement.width};
}

Strip LeftStrip(QSize work, const RulerPlacement& placement)
{
    return {false, work.height(), placement.y, placement.height};
}

// Label steps double for each of these thresholds the scale falls below.
template <typename Number>
int LabelStep(Number unitPixels)
{
    // At 96 pixels a unit the step stays 1; at 3 pixels it falls below 16, 8 and 4, so the step is
    // 8.
    int step = 1;
    for (int below : {16, 8, 4, 2, 1})
        if (unitPixels < below)
            step *= 2;
    return step;
}

// The inch and centimetre labels: whole units, the unit's name at 0 on the top.
void UnitLabel(RulerCanvas& canvas, const Strip& strip, int t, int position, int units, const char* unit)
{
    const QString text =
        units == 0 ? (strip.top ? QString::fromLatin1(unit) : QStringLiteral("0")) : QString::number(units);
    canvas.Label(strip.top ? QRect(position, 0, 50, t) : QRect(0, position, t, t), text, false);
}

void InchStrip(RulerCanvas& canvas, const Strip& strip, int t, int d)
{
    // s is the number of ticks to an inch. At 96 dpi it goes from 16 to 8, a tick every 12 pixels;
    // below 16 dpi it ends at 1, never 0, so the divisions by s hold.
    int s = d >= 256 ? 32 : 16;
    for (int below : {128, 64, 32, 16})
        if (d < below)
            s /= 2;
    const int m = LabelStep(d);
    // Starts at the first tick that lies on the strip: with the edge at 100 and 96 dpi, k begins
    // at -8, which is position 4.
    for (int k = -(strip.edge * s / d);; ++k) {
        // Each offset is worked out from k afresh, so rounding does not add up along the strip.
        const int offset = k * d / s;
        const int position = strip.edge + offset;
        if (position >= strip.length)
            break;
        if (k % (m * s) == 0) {
            Tick(canvas, strip, t, position, true);
            if (offset >= 0 && offset < strip.extent)
                UnitLabel(canvas, strip, t, position, k / s, "in.");
        } else if (s >= 2 && k % (m * s / 2) == 0) {
            Tick(canvas, strip, t, position, true);
        } else if (k % m == 0) {
            Tick(canvas, strip, t, position, false);
        }
    }
}

void CentimetreStrip(RulerCanvas& canvas, const Strip& strip, int t, int d)
{
    const float c = float(d) / 2.54f;
    // Ticks stand 2 mm apart, or 1 mm from 256 pixels a centimetre on. At 96 dpi c is about 37.8,
    // so k = 3 lands at offset 22 and k = 5 at 37, the 1 cm label.
    const int q = c < 256 ? 5 : 10;
    const int m = LabelStep(c);
    for (int k = -int(float(strip.edge * q) / c);; ++k) {
        const int offset = int(c * float(k) / float(q));
        const int position = strip.edge + offset;
        if (position >= strip.length)
            break;
        if (k % (m * q) == 0) {
            Tick(canvas, strip, t, position, true);
            if (offset >= 0 && offset < strip.extent)
                UnitLabel(canvas, strip, t, position, k / q, "cm");
        } else if (k % m == 0) {
            Tick(canvas, strip, t, position, false);
        }
    }
}

}  // namespace

int RulerResolution(int dpi)
{
    // The lower bound of 1 also keeps the inch and centimetre scales from dividing by zero.
    return std::clamp(dpi, 1, 15000);
}

void DrawRulerPixels(RulerCanvas& canvas, QSize work, int t, const RulerPlacement& placement)
{
    Frame(canvas, work, t, placement);
    for (const Strip& strip : {TopStrip(work, placement), LeftStrip(work, placement)}) {
        for (int position = 0; position < strip.length; ++position) {
            // Negative before the window's edge; the remainder is still 0 at multiples of 50 and
            // 10 there, so ticks go on in both directions.
            const int p = position - strip.edge;
            if (p % 50 == 0) {
                Tick(canvas, strip, t, position, true);
                if (p < 0 || p >= strip.extent)
                    continue;
                if (strip.top)
                    canvas.Label({position, 0, 20, t}, p == 0 ? QStringLiteral("pix.") : QString::number(p), false);
                else
                    canvas.Label({t, position, 0, 10}, QString::number(p), true);
            } else if (p % 10 == 0) {
                Tick(canvas, strip, t, position, false);
            }
        }
    }
    Finish(canvas, work, t);
}

void DrawRulerInches(RulerCanvas& canvas, QSize work, int t, int dpi, const RulerPlacement& placement)
{
    Frame(canvas, work, t, placement);
    const int d = RulerResolution(dpi);
    InchStrip(canvas, TopStrip(work, placement), t, d);
    InchStrip(canvas, LeftStrip(work, placement), t, d);
    Finish(canvas, work, t);
}

void DrawRulerCentimetres(RulerCanvas& canvas, QSize work, int t, int dpi, const RulerPlacement& placement)
{
    Frame(canvas, work, t, placement);
    const int d = RulerResolution(dpi);
    CentimetreStrip(canvas, TopStrip(work, placement), t, d);
    CentimetreStrip(canvas, LeftStrip(work, placement), t, d);
    Finish(canvas, work, t);
}
