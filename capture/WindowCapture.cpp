#include "capture/Capture.h"

#include "capture/CaptureDib.h"
#include "capture/CaptureMode.h"
#include "capture/CaptureState.h"
#include "capture/CompositionQueries.h"
#include "capture/GrabSources.h"
#include "capture/ShimWnd.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/XImage.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/WindowStack.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"

#include <algorithm>
#include <array>
#include <optional>

using platform::Point;
using platform::Rect;
using platform::WindowId;

namespace {

constexpr platform::COLORREF kWhite = 0xFFFFFF;
constexpr platform::COLORREF kBlack = 0x000000;
// The border scan keeps this far inside the window's rectangle.
constexpr int kBorderInset = 5;

Rect moved(Rect rect, Point by)
{
    rect.offset(by.x, by.y);
    return rect;
}

Point negated(Point p)
{
    return {-p.x, -p.y};
}

// The window's region in screen coordinates: its shape, or its whole frame
// rectangle when it has none.
std::vector<Rect> windowRegion(WindowId window, const Rect& frame)
{
    auto shape = platform::WindowShape(platform::X11Connection::shared(), window);
    if (!shape)
        return {frame};
    return *shape;
}

// A window's rectangle and region, in the picture's coordinates, painted
// black in the mask; only the part inside `clip` (the window's rectangle as
// captured) counts.
void markWindowInMask(XImage& mask, WindowId window, const Rect& frame, const Rect& clip, Point screenToPicture)
{
    const Rect clipInPicture = moved(clip, screenToPicture);
    for (const Rect& part : windowRegion(window, frame))
        FillDibRect(mask, moved(part, screenToPicture).intersected(clipInPicture), kBlack);
}

// Copies a screen rectangle (screen coordinates) into the picture from the
// screen or, for the object grab, from the frozen screen; false when the
// screen cannot be grabbed.
bool copySource(const GrabSources& sources, XImage& picture, const Rect& screenRect, Point screenToPicture)
{
    const Point to = moved(screenRect, screenToPicture).topLeft();
    if (g_nCaptureMode == CAPTURE_OBJECT) {
        if (const QImage* frozen = sources.FrozenScreen())
            CopyImageIntoDib(picture, *frozen, moved(screenRect, negated(VirtualScreenOrigin())), to);
        return true;
    }
    return CopyScreenIntoDib(picture, screenRect, to);
}

// A grab that got no pixels is no picture: the white it was filled with
// must not reach the destinations as if it were the window.
void dropUngrabbedPicture(XImage& picture)
{
    picture.FreeDIB();
    picture.m_nErrorId = IDS_SCREEN_GRAB_UNAVAILABLE;
}

// Where a composited frame's anti-aliased corner lies over the white shim,
// the mask leaves the corner's outside white.
struct CornerCheck {
    bool right;
    bool bottom;
    std::array<platform::COLORREF, 3> expected;  // the pixels next to the corner, outward first
};

constexpr CornerCheck kCornerChecks[] = {
    {false, false, {0xC6C6C6, 0xB4B4B4, 0xA1A1A1}},
    {true, false, {0xB3B3B3, 0xA6A6A6, 0x979797}},
    {false, true, {0xA8A8A8, 0x979797, 0x878787}},
    {true, true, {0x8A8A8A, 0x7E7E7E, 0x727272}},
};

void whitenRoundedCorners(XImage& picture, XImage& mask, const Rect& screenRect)
{
    const int w = picture.m_nWidth, h = picture.m_nHeight;
    if (w < 5 || h < 5)
        return;
    const platform::WindowStack stack = platform::WindowStack::capture(platform::X11Connection::shared());
    constexpr int kRowWidths[] = {5, 3, 2, 1, 1};
    for (const CornerCheck& corner : kCornerChecks) {
        // The top-left corner is always checked; the others only where
        // another window shows at the corner point.
        if (corner.right || corner.bottom) {
            const Point at{corner.right ? screenRect.right : screenRect.left,
                           corner.bottom ? screenRect.bottom : screenRect.top};
            if (stack.clientAt(at) == g_hTargetWnd)
                continue;
        }
        const int y = corner.bottom ? h - 1 : 0;
        bool matches = true;
        for (int i = 0; i < 3 && matches; ++i)
            matches = picture.GetPixel(corner.right ? w - 1 - i : i, y) == corner.expected[size_t(i)];
        if (!matches)
            continue;
        for (int row = 0; row < 5; ++row) {
            const int width = kRowWidths[row];
            const int top = corner.bottom ? h - 1 - row : row;
            const int left = corner.right ? w - width : 0;
            FillDibRect(mask, {left, top, left + width, top + 1}, kWhite);
        }
    }
}

}  // namespace

void ComputeWindowCaptureRect()
{
    Rect frame;
    GetExtendedFrameBounds(g_hTargetWnd, frame);
    const Rect client = platform::ClientRect(platform::X11Connection::shared(), g_hTargetWnd).value_or(Rect{});
    if (!g_CaptureSettings.client) {
        g_rcCapture = frame;
        g_rcBlankClient = client;
    } else {
        g_rcCapture = g_CaptureSettings.wndFrame ? frame : client;
    }
}

void ClampCaptureRect()
{
    const Rect screen = g_DisplayMetrics.virtualScreen;
    Rect& r = g_rcCapture;
    r.left = std::max(r.left, screen.left);
    r.top = std::max(r.top, screen.top);
    r.right = std::min(r.right, screen.right);
    r.bottom = std::min(r.bottom, screen.bottom);
    // Wholly outside: an empty rectangle, and the grab makes nothing.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    r.offset(-screen.left, -screen.top);
}

WindowId FindWindowOverlappingBorder(WindowId window)
{
    Rect frame;
    if (!GetExtendedFrameBounds(window, frame) || frame.isEmpty())
        return 0;
    const std::vector<Rect> region = windowRegion(window, frame);
    Rect bounds;
    for (const Rect& part : region)
        bounds = bounds.united(part);
    const int xLeft = std::max(bounds.left, frame.left + kBorderInset);
    const int yTop = std::max(bounds.top, frame.top + kBorderInset);
    const int yBottom = std::min(bounds.bottom, frame.bottom - kBorderInset);
    const int xRight = std::min(frame.right - kBorderInset, bounds.right) - 1;

    const platform::WindowStack stack = platform::WindowStack::capture(platform::X11Connection::shared());
    const auto overlapping = [&](Point p) -> WindowId {
        if (std::none_of(region.begin(), region.end(), [p](const Rect& r) { return r.contains(p); }))
            return 0;
        const WindowId found = stack.clientAt(p);
        return found != 0 && found != window ? found : 0;
    };
    for (const int x : {xRight, xLeft})
        for (int y = frame.top; y < frame.bottom; ++y)
            if (const WindowId found = overlapping({x, y}))
                return found;
    for (const int y : {yBottom - 1, yTop})
        for (int x = frame.left; x < frame.right; ++x)
            if (const WindowId found = overlapping({x, y}))
                return found;
    return 0;
}

void GrabWindowImage(const GrabSources& sources)
{
    const Point origin = VirtualScreenOrigin();
    // The target's own rectangle, in the frozen-screen coordinates g_rcCapture has now.
    const Rect own = g_rcCapture;
    std::vector<WindowId> windows{g_hTargetWnd};
    std::vector<Rect> rects{own};

    if (g_CaptureSettings.overlayWindow) {
        Rect frame;
        GetExtendedFrameBounds(g_hTargetWnd, frame);
        frame = moved(frame, negated(origin));
        // Only the whole window looks for neighbours, not a part or an item of it.
        if (frame == own) {
            WindowId next = g_hTargetWnd;
            for (int i = 0; i < 2; ++i) {
                next = FindWindowOverlappingBorder(next);
                Rect bounds;
                if (next == 0 || !GetExtendedFrameBounds(next, bounds))
                    break;
                // Only what the screen shows of a neighbour partly off it.
                const Rect screen = g_DisplayMetrics.virtualScreen;
                bounds = moved(bounds, negated(origin)).intersected({0, 0, screen.width(), screen.height()});
                g_rcCapture = g_rcCapture.united(bounds);
                windows.push_back(next);
                rects.push_back(bounds);
            }
        }
    }

    if (!PrepareCaptureBuffers(g_rcCapture.width(), g_rcCapture.height()))
        return;
    XImage& picture = *g_pCaptureImage;
    XImage& mask = *g_pCaptureMask;
    const Rect whole{0, 0, g_rcCapture.width(), g_rcCapture.height()};
    FillDibRect(picture, whole, kWhite);
    FillDibRect(mask, whole, kWhite);
    // Screen coordinates to picture coordinates.
    const Point screenToPicture{-origin.x - g_rcCapture.left, -origin.y - g_rcCapture.top};

    if (windows.size() > 1) {
        for (size_t i = 0; i < windows.size(); ++i) {
            const Rect screenRect = moved(rects[i], origin);
            if (!copySource(sources, picture, screenRect, screenToPicture)) {
                dropUngrabbedPicture(picture);
                return;
            }
            markWindowInMask(mask, windows[i], screenRect, screenRect, screenToPicture);
        }
    } else {
        const Rect screenRect = moved(own, origin);
        ShowShimWindow(g_hTargetWnd);
        const bool grabbed = copySource(sources, picture, screenRect, screenToPicture);
        HideShimWindow();
        if (!grabbed) {
            dropUngrabbedPicture(picture);
            return;
        }
        Rect frame;
        if (!GetExtendedFrameBounds(g_hTargetWnd, frame))
            frame = screenRect;
        markWindowInMask(mask, g_hTargetWnd, frame, screenRect, screenToPicture);
        if (IsCompositionEnabled())
            whitenRoundedCorners(picture, mask, screenRect);
    }

    DrawCursorIntoCapture(picture);
    if (!g_CaptureSettings.client)
        BlankClientArea(picture);
    // The focus goes back to where the request found it; a window that still
    // has it is left alone, since activating raises it.
    platform::X11Connection& x = platform::X11Connection::shared();
    if (g_hForegroundWnd != 0 && platform::ActiveWindow(x) != g_hForegroundWnd)
        platform::RequestActivation(x, g_hForegroundWnd);
}

void BlankClientArea(XImage& picture)
{
    const Point origin = VirtualScreenOrigin();
    FillDibRect(picture, moved(g_rcBlankClient, {-origin.x - g_rcCapture.left, -origin.y - g_rcCapture.top}), kWhite);
}
