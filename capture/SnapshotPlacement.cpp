/*
 * Computes the strip's top-left corner by working leftwards from the frame's right edge, past the
 * estimated caption buttons when there is a title band.
 */
#include "capture/SnapshotPlacement.h"

namespace {

// Below this the strip would touch the frame's top edge.
constexpr int kMinTopGap = 3;
// Chrome draws its own tab strip into the caption's right end.
constexpr int kChromeShift = 30;

}  // namespace

int CaptionButtonCount(const std::optional<platform::AllowedActions>& actions)
{
    if (!actions)
        return 3;
    return (actions->close ? 1 : 0) + (actions->minimize ? 1 : 0) + (actions->maximize ? 1 : 0);
}

platform::Point ComputeSnapshotPosition(const SnapshotHostFrame& host, int stripWidth, int buttonHeight,
                                        int buttonMargin)
{
    const platform::Rect& r = host.frame;
    const platform::CaptionMetrics caption =
        host.extents ? platform::CaptionMetricsOf(*host.extents) : platform::CaptionMetrics{};
    platform::Point p;
    if (caption.hasTitleBand()) {
        const int f = caption.border;
        const int c = caption.caption;
        // With right 1000, f 4, three buttons of c 24, margin 5 and strip width 100, x is 1000 - 4
        // - 72 - 5 - 100 = 819.
        p.x = r.right - f - CaptionButtonCount(host.actions) * c - buttonMargin - stripWidth;
        // Centred in the caption, but a strip taller than the caption gives a negative offset: f
        // 1, c 18 and height 22 give top - 1, which is raised to top + 3.
        p.y = std::max(r.top + f + (c - buttonHeight) / 2, r.top + kMinTopGap);
    } else {
        p.x = r.right - buttonMargin - stripWidth;
        p.y = r.top + kMinTopGap;
    }
    if (host.title.contains(QLatin1String("Google Chrome")))
        p.x -= kChromeShift;
    return p;
}
