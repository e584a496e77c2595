/*
 * Scrolls a target by itself and collects its picture band by band. StartDocumentCapture takes the
 * first tile and a reference grab, resets the state in g_ScrollCapture and makes the first step,
 * so it has to run before the ticks. A tick measures how far the content moved since the
 * reference, and AppendScrollTile takes that many rows as a tile and scrolls again. The bottom
 * margin stays out of the tiles and is joined at the end when asked. A stall, a repeated band or a
 * failed tile ends the run.
 */
#include "capture/DocumentCapture.h"

#include "capture/Capture.h"
#include "capture/CaptureCompletion.h"
#include "capture/CaptureDib.h"
#include "capture/CaptureMode.h"
#include "capture/CaptureState.h"
#include "capture/GrabSources.h"
#include "capture/ScreenRectSource.h"
#include "capture/ScrollCaptureArea.h"
#include "capture/ScrollCaptureState.h"
#include "capture/ScrollEnvironment.h"
#include "capture/ScrollOffset.h"
#include "capture/ScrollTiles.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kLineSteps = 4;
constexpr int kWheelNotches = 3;
constexpr int kChromeWheelNotches = 2;
// This limit and the two below count from the last ScrollStep, and a switch of method that scrolls
// restarts that clock. A target that never moves is switched after 1000 ms and given up 4000 ms
// after its last step.
constexpr uint32_t kSwitchAfterMs = 1000;
constexpr uint32_t kStallAfterProgressMs = 2000;
constexpr uint32_t kStallWithoutProgressMs = 4000;
constexpr int kSmallAreaHeight = 500;
constexpr int kSmallAreaStepAllowance = 20;

// Codes outside 1 to 5 give 0, which startWaitingIfDelayed takes as no wait at all.
uint32_t scrollDelayMs(int32_t code)
{
    switch (code) {
    case 1:
        return 500;
    case 2:
        return 1000;
    case 3:
        return 2000;
    case 4:
        return 3000;
    case 5:
        return 4000;
    default:
        return 0;
    }
}

void startWaitingIfDelayed(ScrollEnvironment& environment)
{
    if (scrollDelayMs(g_CaptureSettings.scrollDelay) == 0)
        return;
    g_ScrollCapture.waiting = true;
    g_ScrollCapture.waitStart = environment.Now();
}

// After a second without any progress, the other way of scrolling is tried
// once: the wheel after line steps; Down keys after the wheel, for terminals
// that ignore the wheel, but only while keys cannot reach another window or
// combine with a key the user holds.
void switchScrollMethod(ScrollEnvironment& environment)
{
    ScrollCaptureState& s = g_ScrollCapture;
    // Set even when keys are not allowed and nothing is sent: there is no second try, and the
    // stall clock keeps running from the earlier step.
    s.methodSwitched = true;
    if (s.scrollMethod == 1)
        ScrollStep(2, environment);
    else if (environment.KeysAllowed())
        ScrollStep(1, environment);
}

// The area as the tick's grab saw it. The target repaints on its own time,
// so a second look at the screen after the estimate may already show
// content moved further; a band cut from the grab the offset was measured
// on always joins where the offset says.
class MeasuredArea final : public ScreenRectSource {
public:
    // Holds the grab by reference, so the grab must outlive this object.
    MeasuredArea(const XImage& grab, platform::Rect area) : m_grab(grab), m_area(area) {}

    bool Grab(const platform::Rect& rect, XImage& image) const override
    {
        // A rectangle reaching outside the area, or a grab whose size is not the area's, is
        // refused: the row copy below would read outside the grab's pixels.
        if (rect.isEmpty() || rect.intersected(m_area) != rect || m_grab.m_nWidth != m_area.width() ||
            m_grab.m_nHeight != m_area.height() || !AllocateCaptureDib(image, rect.width(), rect.height(), true))
            return false;
        const size_t bytes = size_t(rect.width()) * 3;
        const size_t skipped = size_t(rect.left - m_area.left) * 3;
        for (int y = 0; y < rect.height(); ++y)
            std::memcpy(image.GetDibRow(y), m_grab.GetDibRow(rect.top - m_area.top + y) + skipped, bytes);
        return true;
    }

private:
    const XImage& m_grab;
    platform::Rect m_area;
};

bool stillSince(const XImage& grab, const ScreenRectSource& screen)
{
    // A failed grab counts as movement, so the caller measures again.
    XImage again;
    return screen.Grab(g_rcCapture, again) && again.IsSameImage(grab);
}

}  // namespace

bool ScrollAreaUsable()
{
    const platform::Rect& area = g_rcCapture;
    // The width must exceed 50: 51 passes, 50 does not. A height above the margin leaves at least
    // one row for the tiles.
    return area.left + 25 < area.right - 25 && area.height() > g_ScrollCapture.margin;
}

void CaptureTargetWindowInstead(ScrollEnvironment& environment, const GrabSources& sources)
{
    g_rcCapture = environment.TargetWindowRect();
    g_nCaptureMode = CAPTURE_WINDOW;
    CaptureByType(sources);
}

int ChooseScrollMethod(ScrollEnvironment& environment)
{
    const ScrollCaptureState& s = g_ScrollCapture;
    const bool lineSteps =
        s.controlClass || (!s.browserClass && !environment.ForegroundTitle().left(260).contains(u"Microsoft"));
    // Without a bar to step, line steps would be Down keys, which move the
    // current item of a list rather than scroll it: the wheel goes first.
    return lineSteps && environment.HasLineStepBar() ? 1 : 2;
}

int BandHeightWithinArea(int offset)
{
    // With an area 600 high and a margin of 50, an offset of 120 stays 120 and one of 580 becomes
    // 550.
    return std::min(offset, g_rcCapture.height() - g_ScrollCapture.margin);
}

void CompleteScrollCapture(int stitched, const GrabSources& sources)
{
    if (stitched)
        sources.CompleteCapture();
    else
        EndCaptureCleanUp();
}

void FailFirstScrollTile()
{
    g_bClickScrollRunning = false;
    platform::messageBox(IDS_INSUFFICIENT_MEMORY);
    EndCaptureCleanUp();
}

void StartDocumentCapture(ScrollEnvironment& environment, const GrabSources& sources)
{
    ScrollCaptureState& s = g_ScrollCapture;
    const ScreenRectSource& screen = environment.Screen();
    PrepareScrollTarget(environment);
    if (!ScrollAreaUsable()) {
        CaptureTargetWindowInstead(environment, sources);
        return;
    }
    // The first tile is all of the area above the bottom margin; later tiles add only the rows
    // that scrolled in just above it.
    if (!GrabVerticalTile(g_rcCapture.height() - s.margin, s.margin, screen)) {
        FailFirstScrollTile();
        return;
    }
    auto reference = std::make_unique<XImage>();
    screen.Grab(g_rcCapture, *reference);
    s.reference = std::move(reference);
    LayOutProbeStrips();
    s.busy = false;
    s.waiting = false;
    // Zero means no progress yet; the first measured offset replaces it.
    s.expectedStep = 0;
    s.methodSwitched = false;
    s.lastBand.reset();
    FreeProbeStrips();
    ScrollStep(ChooseScrollMethod(environment), environment);
    startWaitingIfDelayed(environment);
    g_bAutoScrollRunning = true;
}

void ScrollStep(int method, ScrollEnvironment& environment)
{
    ScrollCaptureState& s = g_ScrollCapture;
    s.scrollMethod = method;
    // Recorded before the scroll: taken afterwards, the strips would already show the new position
    // and give nothing to measure the step against.
    GrabProbeStrips(environment.Screen());
    if (method == 2)
        environment.TurnWheel(s.chromeClass ? kChromeWheelNotches : kWheelNotches);
    else if (environment.HasLineStepBar())
        environment.StepBarDown(kLineSteps);
    else
        environment.PressDownKeys(kLineSteps);
    s.lastScrollTime = environment.Now();
}

void DocumentCaptureTick(ScrollEnvironment& environment, const GrabSources& sources)
{
    ScrollCaptureState& s = g_ScrollCapture;
    if (s.busy)
        return;
    if (s.waiting) {
        if (environment.Now() - s.waitStart > scrollDelayMs(g_CaptureSettings.scrollDelay))
            s.waiting = false;
        // The tick that ends the wait returns too, so measuring starts on the next one.
        return;
    }
    s.busy = true;
    const ScreenRectSource& screen = environment.Screen();
    auto current = std::make_unique<XImage>();
    screen.Grab(g_rcCapture, *current);
    int offset = s.reference ? EstimateScrollOffset(*s.reference, *current) : 0;
    if (offset <= 0)
        offset = s.expectedStep != 0 ? SearchScrollOffsetBounded(screen) : SearchScrollOffset(screen);
    // The target repaints on its own time: a grab taken while it is still
    // drawing mixes two positions. Progress counts only on a still picture;
    // otherwise the next tick measures again from the same reference.
    if (offset > 4 && !stillSince(*current, screen)) {
        s.busy = false;
        return;
    }
    // Replaced even when nothing moved. AppendScrollTile cuts its band from this grab, so it must
    // be in place before that call.
    s.reference = std::move(current);
    s.busy = false;

    if (offset <= 4) {
        const uint32_t sinceStep = environment.Now() - s.lastScrollTime;
        if (sinceStep > kSwitchAfterMs && s.expectedStep == 0 && !s.methodSwitched)
            switchScrollMethod(environment);
        else if (sinceStep > kStallAfterProgressMs && (s.expectedStep != 0 || sinceStep > kStallWithoutProgressMs))
            FinishDocumentCapture(true, environment, sources);
        return;
    }
    // Set once, from the first offset: 120 becomes 140 in an area 400 high and stays 120 in one
    // 600 high. Being nonzero, it then selects the bounded search and the 2000 ms stall limit, and
    // rules out a switch of method.
    if (s.expectedStep == 0)
        s.expectedStep = offset + (g_rcCapture.height() < kSmallAreaHeight ? kSmallAreaStepAllowance : 0);
    AppendScrollTile(offset, environment, sources);
    startWaitingIfDelayed(environment);
}

void AppendScrollTile(int offset, ScrollEnvironment& environment, const GrabSources& sources)
{
    ScrollCaptureState& s = g_ScrollCapture;
    if (!s.reference)
        return;
    const platform::Rect area = g_rcCapture;
    const MeasuredArea screen(*s.reference, area);
    const int height = BandHeightWithinArea(offset);
    const int bottom = area.bottom - s.margin;
    auto band = std::make_unique<XImage>();
    // For an area from 100 to 700, a margin of 50 and an offset of 120, the band is rows 530 to
    // 649.
    screen.Grab({area.left, bottom - height, area.right, bottom}, *band);
    // A band equal to the one before it is taken as the end of the content and is not added again.
    const bool repeated = s.lastBand && s.lastBand->IsSameImage(*band);
    s.lastBand.reset();
    if (repeated) {
        FinishDocumentCapture(true, environment, sources);
        return;
    }
    s.lastBand = std::move(band);
    if (GrabVerticalTile(height, s.margin, screen)) {
        ScrollStep(s.scrollMethod, environment);
        return;
    }
    // The tile could not be taken: those already held are still joined, with the bottom band.
    s.lastBand.reset();
    FreeProbeStrips();
    g_bAutoScrollRunning = false;
    CompleteScrollCapture(StitchScrollTiles(true, environment.Screen()), sources);
}

void FinishDocumentCapture(bool appendBottomBand, ScrollEnvironment& environment, const GrabSources& sources)
{
    ScrollCaptureState& s = g_ScrollCapture;
    s.lastBand.reset();
    FreeProbeStrips();
    g_bAutoScrollRunning = false;
    CompleteScrollCapture(StitchScrollTiles(appendBottomBand, environment.Screen()), sources);
}
