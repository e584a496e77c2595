/*
 * Takes one session shot, of the screen or of the active window, into a picture. Both entry points
 * first set the shared g_rcCapture, and one helper then sizes, fills and draws the picture from
 * it, so the rectangle has to be right before that helper runs. Neither reports an error: a failed
 * grab shows only as a picture without a DIB. A window shot ends by whitening top corners that
 * belong to another window.
 */
#include "capture/Capture.h"
#include "capture/CaptureDib.h"
#include "capture/CaptureSession.h"
#include "capture/CaptureState.h"
#include "capture/SessionSources.h"
#include "imaging/XImage.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"

#include <ctime>

using platform::Point;
using platform::Rect;

namespace {

constexpr platform::COLORREF kWhite = 0xFFFFFF;

// g_rcCapture into a white picture of its size: only the part on the screen
// is grabbed, so nothing off the screen turns black. A grab that fails leaves
// no picture, and the shot's save fails.
void grabCaptureRect(XImage& picture, const SessionSources& sources)
{
    const Rect onScreen = g_rcCapture.intersected(sources.ScreenRect());
    const bool whole = onScreen == g_rcCapture;
    if (!AllocateCaptureDib(picture, g_rcCapture.width(), g_rcCapture.height(), whole))
        return;
    picture.m_tTime = time(nullptr);
    // A copy of the whole area covers every pixel, so only a partly visible one needs the white
    // ground.
    if (!whole)
        FillDibRect(picture, {0, 0, picture.m_nWidth, picture.m_nHeight}, kWhite);
    // A frame starting at x = -20 on a screen starting at 0 gives to.x = 20: the visible part
    // keeps its place and 20 white columns stay on its left.
    const Point to{onScreen.left - g_rcCapture.left, onScreen.top - g_rcCapture.top};
    if (!onScreen.isEmpty() && !sources.CopyScreen(picture, onScreen, to)) {
        picture.FreeDIB();
        return;
    }
    DrawCursorIntoCapture(picture);
}

void setWhite(XImage& picture, int x, int y)
{
    FillDibRect(picture, {x, y, x + 1, y + 1}, kWhite);
}

}  // namespace

void GrabSessionScreen(XImage& picture, const SessionSources& sources)
{
    g_rcCapture = g_CaptureSettings.autoScreen ? g_DisplayMetrics.virtualScreen : g_CaptureSettings.screenArea;
    grabCaptureRect(picture, sources);
}

void GrabSessionWindow(XImage& picture, const SessionSources& sources)
{
    const platform::WindowId window = sources.ActiveWindow();
    const std::optional<Rect> frame =
        window != 0 && !sources.IsMinimized(window) ? sources.FrameRect(window) : std::nullopt;
    if (!frame || frame->isEmpty()) {
        // Nothing of a window on the screen: the shot takes the screen, as a
        // Window Capture of a minimised window does.
        g_rcCapture = g_DisplayMetrics.virtualScreen;
        grabCaptureRect(picture, sources);
        return;
    }
    g_hTargetWnd = window;
    g_rcCapture = *frame;
    grabCaptureRect(picture, sources);
    if (!picture.HasDIB())
        return;
    if (sources.WindowAt(frame->topLeft()) != window)
        MarkSessionCornerLeft(picture, 0, 0);
    // The right edge is exclusive, so the last column of the frame is right - 1.
    if (sources.WindowAt({frame->right - 1, frame->top}) != window)
        MarkSessionCornerRight(picture, picture.m_nWidth, 0);
}

void MarkSessionCornerLeft(XImage& picture, int x, int y)
{
    if (!g_CaptureSettings.wndFrame)
        return;
    // The white pixels form a wedge of 5, 3, 2, 1 and 1 per row, counted from the top.
    for (int i = 0; i <= 4; ++i)
        setWhite(picture, x, y + i);
    for (int i = 1; i <= 4; ++i)
        setWhite(picture, x + i, y);
    setWhite(picture, x + 1, y + 1);
    setWhite(picture, x + 1, y + 2);
    setWhite(picture, x + 2, y + 1);
}

void MarkSessionCornerRight(XImage& picture, int right, int y)
{
    if (!g_CaptureSettings.wndFrame)
        return;
    // For a right of 100 the mirrored wedge starts in column 99.
    const int x = right - 1;
    for (int i = 0; i <= 4; ++i)
        setWhite(picture, x - i, y);
    for (int i = 1; i <= 4; ++i)
        setWhite(picture, x, y + i);
    setWhite(picture, x - 1, y + 1);
    setWhite(picture, x - 2, y + 1);
    setWhite(picture, x - 1, y + 2);
}
