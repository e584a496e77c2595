/*
 * Builds a scrolling capture from the user's own scrolling. The start takes a first tile and probe
 * strips; each later call measures how far the content has moved from those strips, grabs that
 * band and takes new strips for the next measurement. The finish stitches the tiles. Horizontal
 * scrolling branches off at the start and at each tile, and meets the vertical path again at the
 * finish.
 */
#include "capture/InteractiveCapture.h"

#include "capture/CaptureState.h"
#include "capture/DocumentCapture.h"
#include "capture/ScreenRectSource.h"
#include "capture/ScrollCaptureArea.h"
#include "capture/ScrollCaptureState.h"
#include "capture/ScrollEnvironment.h"
#include "capture/ScrollOffset.h"
#include "capture/ScrollTiles.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/XImage.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"

namespace {

constexpr int kRetryAfterMs = 500;

bool horizontal()
{
    return g_CaptureSettings.direction == 1;
}

int searchGuarded(const ScreenRectSource& screen)
{
    // While this is set, a further call for a vertical tile returns at once.
    g_ScrollCapture.busy = true;
    const int offset = SearchScrollOffset(screen);
    g_ScrollCapture.busy = false;
    return offset;
}

}  // namespace

void PrepareClickScroll(ScrollEnvironment& environment)
{
    ScrollCaptureState& s = g_ScrollCapture;
    // The target is classified as for a Document Capture, so that an earlier
    // capture's class, bar and method do not steer the strips and the search.
    environment.LocateTarget(0);
    s.scrollMethod = ChooseScrollMethod(environment);
    ComputeScrollCaptureRect(14, environment.Screen());
    BeginScrollTiles();
    g_bClickScrollRunning = true;
    // Worked out from the area's height, so the area must be computed first.
    s.margin = ComputeScrollMargin(g_rcCapture.height(), s.scrollBarWidth, true);
}

void StartInteractiveCapture(ScrollEnvironment& environment, const GrabSources& sources)
{
    if (horizontal()) {
        StartHorizontalClickScroll(environment, sources);
        return;
    }
    ScrollCaptureState& s = g_ScrollCapture;
    PrepareClickScroll(environment);
    if (!ScrollAreaUsable()) {
        g_bClickScrollRunning = false;
        CaptureTargetWindowInstead(environment, sources);
        return;
    }
    // The first tile leaves out the margin: a height of 600 with a margin of 40 gives 560.
    if (!GrabVerticalTile(g_rcCapture.height() - s.margin, s.margin, environment.Screen())) {
        FailFirstScrollTile();
        return;
    }
    LayOutProbeStrips();
    s.expectedStep = 0;
    s.busy = false;
    GrabProbeStrips(environment.Screen());
}

void AddInteractiveCaptureTile(ScrollEnvironment& environment, const GrabSources& sources)
{
    if (horizontal()) {
        AddHorizontalClickScrollTile(environment, sources);
        return;
    }
    ScrollCaptureState& s = g_ScrollCapture;
    if (s.busy)
        return;
    const ScreenRectSource& screen = environment.Screen();
    int offset = searchGuarded(screen);
    if (offset <= 4) {
        // The content may still be moving after the click.
        environment.Wait(kRetryAfterMs + 1);
        offset = searchGuarded(screen);
        // After the wait even a small offset counts: 3 is retried, and a second 3 is grabbed. With
        // 0 or less the old strips stay, so the next release measures from the same place.
        if (offset <= 0)
            return;
    }
    // A tile that can't be grabbed ends the capture, which is then stitched from what it has.
    if (GrabVerticalTile(BandHeightWithinArea(offset), s.margin, screen))
        GrabProbeStrips(screen);
    else
        FinishInteractiveCapture(environment, sources);
}

void FinishInteractiveCapture(ScrollEnvironment& environment, const GrabSources& sources)
{
    g_bClickScrollRunning = false;
    FreeProbeStrips();
    const ScreenRectSource& screen = environment.Screen();
    CompleteScrollCapture(horizontal() ? StitchHorizontalTiles(screen) : StitchScrollTiles(true, screen), sources);
}
