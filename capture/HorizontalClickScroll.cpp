/*
 * Collects a picture sideways, tile by tile, from a target that is scrolled elsewhere. Starting
 * takes the first tile and a probe, a strip near the right edge. A later call looks for how far
 * left that strip has moved and, if it has, takes that many columns as a tile and records a new
 * probe, so the next offset counts from the tile just taken. The state lives in g_ScrollCapture
 * and g_rcCapture.
 */
#include "capture/CaptureCompletion.h"
#include "capture/CaptureState.h"
#include "capture/DocumentCapture.h"
#include "capture/InteractiveCapture.h"
#include "capture/ScreenRectSource.h"
#include "capture/ScrollCaptureArea.h"
#include "capture/ScrollCaptureState.h"
#include "capture/ScrollEnvironment.h"
#include "capture/ScrollOffset.h"
#include "capture/ScrollTiles.h"
#include "capture/ShutterSound.h"
#include "imaging/XImage.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kColumnWidth = 60;
constexpr int kNarrowArea = 200;
constexpr int kColorfulStrip = 1000;
constexpr int kFlaggedMatchesOfColorfulStrip = 3;

// Whether column `column` of the strip (c pixels wide, its full height)
// equals the same column of the candidate that starts `shift` pixels into
// the row band.
bool columnEqual(const XImage& strip, const XImage& band, int shift, int column, int c)
{
    // At c = 60 a column is 180 bytes; with a shift of 450, column 2 starts at byte 360 of the
    // strip and 1710 of the band.
    const size_t bytes = size_t(c) * 3;
    for (int y = 0; y < strip.m_nHeight; ++y)
        if (std::memcmp(strip.GetDibRow(y) + size_t(column) * bytes,
                        band.GetDibRow(y) + (size_t(shift) + size_t(column) * size_t(c)) * 3, bytes) != 0)
            return false;
    return true;
}

}  // namespace

void StartHorizontalClickScroll(ScrollEnvironment& environment, const GrabSources& sources)
{
    ScrollCaptureState& s = g_ScrollCapture;
    PrepareScrollTarget(environment);
    if (!ScrollAreaUsable()) {
        g_bClickScrollRunning = false;
        CaptureTargetWindowInstead(environment, sources);
        return;
    }
    const platform::Rect area = g_rcCapture;
    const int width = area.width();
    ProbeStrip& strip = s.probes[0];
    // In an area from 0 to 900 with a margin of 50, the strip covers columns 550 to 849.
    strip.rect = {area.right - s.margin - width / 3, area.top + 25, area.right - s.margin, area.bottom - 25};
    strip.columnWidth = kColumnWidth;
    s.probeCount = 1;
    g_bClickScrollRunning = true;
    s.stitchedWidth = 0;
    if (!GrabHorizontalTile(width - s.margin, s.margin, environment.Screen())) {
        FailFirstScrollTile();
        return;
    }
    s.busy = false;
    GrabHorizontalProbe(environment);
}

void GrabHorizontalProbe(ScrollEnvironment& environment)
{
    FreeProbeStrips();
    ProbeStrip& strip = g_ScrollCapture.probes[0];
    auto image = std::make_unique<XImage>();
    if (!environment.Screen().Grab(strip.rect, *image))
        return;
    image->CountColors24();
    strip.colorCount = image->m_nColorCount;
    strip.image = std::move(image);
    ComputeColumnFlags(strip);
    // Sound and effect follow the grab, so the flash stays out of the strip. g_rcCapture is put
    // back afterwards because later searches and tiles measure from it.
    PlayShutterSound(g_CaptureSettings.soundEffect);
    const platform::Rect area = g_rcCapture;
    ShowCaptureEffect(g_CaptureSettings.visualEffect);
    g_rcCapture = area;
}

int SearchHorizontalOffset(const ScreenRectSource& screen)
{
    const ProbeStrip& strip = g_ScrollCapture.probes[0];
    if (!strip.image)
        return 0;
    const XImage& reference = *strip.image;
    const platform::Rect r = strip.rect;
    const platform::Rect& area = g_rcCapture;
    const int c = area.width() < kNarrowArea ? area.width() : kColumnWidth;
    const int stripWidth = r.width();
    const int columns = std::min(stripWidth == c ? 1 : stripWidth / c, ProbeStrip::kMaxColumns);
    if (r.left - 3 < area.left || reference.m_nWidth != stripWidth || reference.m_nHeight != r.height())
        return 0;
    // Every candidate lies in this row band: it is read once, and while the
    // screen is still, cutting the candidates from it equals grabbing each.
    XImage band;
    if (!screen.Grab({area.left, r.top, r.right - 3, r.bottom}, band) || band.m_nHeight != r.height())
        return 0;
    // Candidates run leftwards from the nearest, so the smallest matching shift wins. With the
    // strip starting at 550, a match at 430 is an offset of 120.
    for (int x = r.left - 3; x >= area.left; --x) {
        const int shift = x - area.left;
        int matched = 0, matchedFlagged = 0;
        for (int i = 0; i < columns && matched < columns; ++i) {
            // An unflagged column counts as matched without being compared. A strip with no
            // flagged column thus matches at the first candidate, 3 pixels away, and the result is
            // 0.
            if (strip.columnFlags[size_t(i)] == 0) {
                ++matched;
            } else if (columnEqual(reference, band, shift, i, c)) {
                ++matched;
                ++matchedFlagged;
            }
        }
        // Above 1000 colours, three equal flagged columns are enough even if others differ.
        if (matched >= columns ||
            (strip.colorCount > kColorfulStrip && matchedFlagged >= kFlaggedMatchesOfColorfulStrip)) {
            const int offset = r.left - x;
            return offset > 4 ? offset : 0;
        }
    }
    return 0;
}

void AddHorizontalClickScrollTile(ScrollEnvironment& environment, const GrabSources& sources)
{
    ScrollCaptureState& s = g_ScrollCapture;
    if (s.busy)
        return;
    s.busy = true;
    const int offset = SearchHorizontalOffset(environment.Screen());
    s.busy = false;
    // The old probe is kept, so the next call still measures from the last tile.
    if (offset <= 0)
        return;
    // The offset cannot exceed the strip's distance from the area's left edge, so the tile fits
    // left of the margin without clamping.
    if (GrabHorizontalTile(offset, s.margin, environment.Screen()))
        GrabHorizontalProbe(environment);
    else
        FinishInteractiveCapture(environment, sources);
}
