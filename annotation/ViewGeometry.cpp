/*
 * Plain arithmetic on sizes, zooms and rows, with no state kept between calls. A zoom comes from
 * FitZoom or the step functions, and LayoutCanvas turns it into the canvas's place and the scroll
 * extent. ExtendBand is the one function that changes its argument: the caller passes the same
 * band in again and renders only the rows returned.
 */
#include "annotation/ViewGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kBandRows = 200;
// Room left around a fitted canvas for the ruler and the handles.
constexpr int32_t kFitReserve = kRulerMargin + 12;
// Room beyond the canvas for the handles on its right and bottom edges.
constexpr int32_t kScrollSlack = 6;

// Steps are finer below full size. 1.0 itself takes the larger step, so it goes to 1.1 or 0.9.
float ZoomStep(float zoom)
{
    return zoom < 1.0f ? 0.05f : 0.1f;
}

int32_t GridRow(int32_t row)
{
    // Integer division truncates toward zero, so a negative row off the grid needs one more step
    // to round down: -50 gives quotient 0, then -1, hence -200, while -200 stays and 250 gives
    // 200.
    const int32_t quotient = row / kBandRows;
    const bool roundDown = row % kBandRows != 0 && row < 0;
    return (roundDown ? quotient - 1 : quotient) * kBandRows;
}

int32_t CentredOrigin(int32_t client, float zoomed, int32_t margin)
{
    if (static_cast<float>(client) <= zoomed)
        return margin;
    // Half of the space left after the margin goes before the canvas: client 500, zoomed 300 and
    // margin 15 give 15 + (185 >> 1) = 107.
    return margin + (static_cast<int32_t>(static_cast<float>(client - margin) - zoomed) >> 1);
}

}  // namespace

float ClampZoom(float zoom)
{
    return zoom < kMinZoom ? kMinZoom : zoom;
}

float ZoomedIn(float zoom)
{
    return std::min(zoom + ZoomStep(zoom), kMaxStepZoom);
}

float ZoomedOut(float zoom)
{
    return std::max(zoom - ZoomStep(zoom), kMinStepZoom);
}

platform::Size AtLeastOnePixel(platform::Size size)
{
    return {std::max(size.cx, 1), std::max(size.cy, 1)};
}

float FitZoom(platform::Size client, platform::Size canvas)
{
    const platform::Size area = AtLeastOnePixel(canvas);
    const float byHeight = static_cast<float>(client.cy - kFitReserve) / static_cast<float>(area.cy);
    const float byWidth = static_cast<float>(client.cx - kFitReserve) / static_cast<float>(area.cx);
    // The smaller ratio lets both sides fit. A client area no larger than the reserve gives zero
    // or less, which the clamp raises to the floor.
    return ClampZoom(std::min(byHeight, byWidth));
}

platform::Size ZoomedSize(platform::Size canvas, float zoom)
{
    // Fractions are cut off before the floor applies: 3 x 10 at zoom 0.25 gives 0 x 2, then 1 x 2.
    return AtLeastOnePixel({static_cast<int32_t>(static_cast<float>(canvas.cx) * zoom),
                            static_cast<int32_t>(static_cast<float>(canvas.cy) * zoom)});
}

ViewLayout LayoutCanvas(platform::Size client, platform::Size canvas, float zoom, bool rulerShown)
{
    const int32_t margin = rulerShown ? kRulerMargin : 0;
    const float zoomedWidth = static_cast<float>(canvas.cx) * zoom;
    const float zoomedHeight = static_cast<float>(canvas.cy) * zoom;
    ViewLayout layout;
    layout.canvasOrigin = {CentredOrigin(client.cx, zoomedWidth, margin),
                           CentredOrigin(client.cy, zoomedHeight, margin)};
    // The origin counts toward the extent, so a zoomed width of 1000 that starts at 15 needs 1021.
    layout.scrollSize = {static_cast<int32_t>(zoomedWidth + static_cast<float>(layout.canvasOrigin.x + kScrollSlack)),
                         static_cast<int32_t>(zoomedHeight + static_cast<float>(layout.canvasOrigin.y + kScrollSlack))};
    return layout;
}

RulerScale RulerScaleFor(float s)
{
    RulerScale scale;
    // At 96 pixels per inch, 16 is halved once to 8. At 10 it is halved four times to 1, and
    // labels stand 2 inches apart.
    scale.divisionsPerInch = s >= 256.0f ? 32 : 16;
    for (const float below : {128.0f, 64.0f, 32.0f, 16.0f})
        if (s < below)
            scale.divisionsPerInch /= 2;
    for (const float below : {16.0f, 8.0f, 4.0f, 2.0f, 1.0f})
        if (s < below)
            scale.inchesPerLabel *= 2;
    return scale;
}

std::optional<RowRange> ExtendBand(RowBand& band, int32_t visibleTop, int32_t visibleBottom)
{
    if (band.empty()) {
        // One grid step is added at each end, so rows 250 to 700 give the band 0 to 800.
        band = {GridRow(visibleTop) - kBandRows, GridRow(visibleBottom) + kBandRows};
        return RowRange{band.top, band.bottom};
    }
    // If the band is 0 to 800 and row 900 comes into view, the bottom grows to 1000 and rows 800
    // to 1000 are returned.
    if (band.bottom < visibleBottom) {
        const int32_t oldBottom = band.bottom;
        band.bottom = GridRow(visibleBottom) + kBandRows;
        return RowRange{oldBottom, band.bottom};
    }
    if (visibleTop >= band.top)
        return std::nullopt;
    const int32_t oldTop = band.top;
    band.top = GridRow(visibleTop) - kBandRows;
    return RowRange{band.top, oldTop};
}
