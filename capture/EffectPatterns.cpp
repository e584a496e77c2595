/*
 * Draws flash patterns by inverting thin lines on a surface and then undoing them.
 * PlayCaptureEffect picks one of four players by number; the player inverts its lines step by
 * step, presenting after each step, holds, and goes back over the same lines in reverse order.
 * Restoring rests on parity: a line has to be inverted an even number of times over both phases,
 * so a change to one phase needs its match in the other.
 */
#include "capture/EffectPatterns.h"

#include <vector>

using platform::Rect;

namespace {

// A one-pixel-wide outline; the corners are x, top, r and b themselves (all
// inside).
struct Ring {
    int x, top, r, b;
};

void invertRing(EffectSurface& surface, const Ring& ring)
{
    // The columns take the corners and the rows stop short of them, since a corner inverted twice
    // would show no change.
    surface.invert({ring.x, ring.top, ring.x + 1, ring.b + 1});
    surface.invert({ring.r, ring.top, ring.r + 1, ring.b + 1});
    surface.invert({ring.x + 1, ring.top, ring.r, ring.top + 1});
    surface.invert({ring.x + 1, ring.b, ring.r, ring.b + 1});
}

void invertColumnPair(EffectSurface& surface, const Rect& rect, int right, int left)
{
    surface.invert({right, rect.top, right + 1, rect.bottom});
    surface.invert({left, rect.top, left + 1, rect.bottom});
}

void invertRowPair(EffectSurface& surface, const Rect& rect, int lower, int upper)
{
    surface.invert({rect.left, lower, rect.right, lower + 1});
    surface.invert({rect.left, upper, rect.right, upper + 1});
}

}  // namespace

void PlayCaptureEffect(EffectSurface& surface, int effect, const Rect& rect)
{
    switch (effect) {
    case 1:
        PlayRingsInward(surface, rect);
        break;
    case 2:
        PlayRingsOutward(surface, rect);
        break;
    case 3:
        PlayVerticalShutter(surface, rect);
        break;
    case 4:
        PlayHorizontalShutter(surface, rect);
        break;
    default:
        break;
    }
}

void PlayVerticalShutter(EffectSurface& surface, const Rect& rect)
{
    // A rectangle from 0 to 10 has its middle at 5: the pairs are 5 and 4, 6 and 3, out to 9 and
    // 0, five in all.
    const int middle = rect.left + (rect.right - rect.left) / 2;
    int pairs = 0;
    for (int k = 0; middle + k < rect.right; ++k, ++pairs) {
        invertColumnPair(surface, rect, middle + k, middle - 1 - k);
        surface.present();
    }
    surface.hold();
    for (int k = pairs - 1; k >= 0; --k) {
        invertColumnPair(surface, rect, middle + k, middle - 1 - k);
        surface.present();
    }
}

void PlayHorizontalShutter(EffectSurface& surface, const Rect& rect)
{
    const int middle = rect.top + (rect.bottom - rect.top) / 2;
    int pairs = 0;
    for (int k = 0; middle + k < rect.bottom; ++k, ++pairs) {
        // Five times, so the row flickers before it settles inverted.
        for (int i = 0; i < 5; ++i)
            invertRowPair(surface, rect, middle + k, middle - 1 - k);
        surface.present();
    }
    surface.hold();
    for (int k = pairs - 1; k >= 0; --k) {
        // Once here after five times above makes six, so the rows end as they began.
        invertRowPair(surface, rect, middle + k, middle - 1 - k);
        surface.present();
    }
}

void PlayRingsInward(EffectSurface& surface, Rect rect)
{
    // An empty rectangle draws nothing but still takes the pause.
    if (rect.isEmpty()) {
        surface.hold();
        return;
    }
    // Ring corners are inclusive, so an odd difference lets the sides end as neighbours: 0 to 10
    // becomes 0 to 9 and shrinks to 4 and 5. With an even one they could meet in a single column,
    // inverted twice and so left unchanged.
    if ((rect.right - rect.left) % 2 == 0)
        --rect.right;
    if ((rect.bottom - rect.top) % 2 == 0)
        --rect.bottom;
    std::vector<Ring> rings;
    Ring ring{rect.left, rect.top, rect.right, rect.bottom};
    for (;;) {
        // Three times, net once.
        for (int i = 0; i < 3; ++i)
            invertRing(surface, ring);
        surface.present();
        rings.push_back(ring);
        if (ring.r - 1 < ring.x + 1 || ring.b - 1 < ring.top + 1)
            break;
        ring = {ring.x + 1, ring.top + 1, ring.r - 1, ring.b - 1};
    }
    surface.hold();
    for (auto it = rings.rbegin(); it != rings.rend(); ++it) {
        // The fourth inversion of the ring, after three on the way in.
        invertRing(surface, *it);
        surface.present();
    }
}

void PlayRingsOutward(EffectSurface& surface, const Rect& rect)
{
    if (rect.isEmpty()) {
        surface.hold();
        return;
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    Ring ring;
    if (width < height) {
        const int d = width / 2;
        // The first ring is two columns wide and keeps the extra height between its ends: 10 by 20
        // at the origin gives columns 4 and 5, rows 4 to 16.
        ring = {rect.left + d - 1, rect.top + d - 1, rect.left + d, rect.bottom - d + 1};
    } else {
        const int d = height / 2;
        ring = {rect.left + d - 1, rect.top + d - 1, rect.right - d + 1, rect.top + d};
    }
    std::vector<Ring> rings;
    for (;;) {
        invertRing(surface, ring);
        surface.present();
        rings.push_back(ring);
        if (ring.r >= rect.right - 1 || ring.b >= rect.bottom - 1)
            break;
        ring = {ring.x - 1, ring.top - 1, ring.r + 1, ring.b + 1};
    }
    surface.hold();
    for (auto it = rings.rbegin(); it != rings.rend(); ++it) {
        invertRing(surface, *it);
        surface.present();
    }
}
