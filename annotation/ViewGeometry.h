#pragma once

#include "platform/core/Geometry.h"

#include <optional>

// The arithmetic of the editor view: zoom steps, fit to window, where the
// canvas stands in the client area, the ruler's scale and the row bands in
// which the view's buffers are rendered on demand.

inline constexpr float kMinZoom = 0.01f;
inline constexpr float kMaxStepZoom = 5.0f;
inline constexpr float kMinStepZoom = 0.1f;
// The ruler's band along the top and left edges.
inline constexpr int32_t kRulerMargin = 15;

// Any zoom below the floor is raised to it.
float ClampZoom(float zoom);
float ZoomedIn(float zoom);
float ZoomedOut(float zoom);

// The zoom at which the canvas fits the client area with room for the ruler
// and the handles.
float FitZoom(platform::Size client, platform::Size canvas);

// Every view buffer needs at least one pixel each way; an empty canvas is
// treated as 1 x 1 so that no scale divides by zero.
platform::Size AtLeastOnePixel(platform::Size size);
platform::Size ZoomedSize(platform::Size canvas, float zoom);

struct ViewLayout {
    // Client point of the canvas's top-left before scrolling.
    platform::Point canvasOrigin;
    platform::Size scrollSize;
};
// A canvas narrower (lower) than the client area is centred in it.
ViewLayout LayoutCanvas(platform::Size client, platform::Size canvas, float zoom, bool rulerShown);

struct RulerScale {
    int divisionsPerInch = 1;
    int inchesPerLabel = 1;
};
RulerScale RulerScaleFor(float screenPixelsPerInch);

// Rows of a buffer that have been rendered, on a grid of 200 document rows.
struct RowBand {
    int32_t top = 0;
    int32_t bottom = 0;
    bool empty() const { return bottom <= top; }
};
struct RowRange {
    int32_t first = 0;
    int32_t last = 0;
};
// Grows the band so that it covers the visible rows and returns the rows
// newly taken in, or nothing when the band already covered them. Only one
// side grows per call: a paint exposes new rows on one side at a time.
std::optional<RowRange> ExtendBand(RowBand& band, int32_t visibleTop, int32_t visibleBottom);
