#include "capture/Capture.h"

#include "capture/CaptureCompletion.h"
#include "capture/CaptureDib.h"
#include "capture/CaptureMode.h"
#include "capture/CapturePointerState.h"
#include "capture/CaptureState.h"
#include "capture/FreehandShape.h"
#include "capture/GrabSources.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/XImage.h"
#include "platform/x11/CursorImage.h"
#include "platform/x11/ScreenGrabber.h"
#include "settings/CaptureSettings.h"

using platform::Point;
using platform::Rect;

namespace {

constexpr platform::COLORREF kWhite = 0xFFFFFF;
constexpr platform::COLORREF kBlack = 0x000000;
constexpr int kPointerCaptureSize = 32;

}  // namespace

void GrabScreenRect()
{
    const Rect screen = platform::ScreenGrabber::shared().screenRect();
    const bool wholeOnScreen = g_rcCapture.intersected(screen) == g_rcCapture;
    // Cleared 32-bit pixels would be transparent, not the black of the
    // parts off the screen: only a grab that covers the picture makes them.
    const int pictureBits = wholeOnScreen && CaptureGoesOnlyToEditor() ? 32 : 24;
    if (!PrepareCaptureBuffers(g_rcCapture.width(), g_rcCapture.height(), wholeOnScreen, pictureBits))
        return;
    if (!CopyScreenIntoDib(*g_pCaptureImage, g_rcCapture, {0, 0})) {
        g_pCaptureImage->FreeDIB();
        g_pCaptureImage->m_nErrorId = IDS_SCREEN_GRAB_UNAVAILABLE;
        return;
    }
    // The pointer stood where the server saw it just before the grab.
    const std::optional<Point> pointer = TakeCapturePointerState();
    // The mask is black already: the whole rectangle is the shape.
    DrawCursorIntoCapture(*g_pCaptureImage, pointer);
}

void GrabFrozenRect(const GrabSources& sources)
{
    if (!PrepareCaptureBuffers(g_rcCapture.width(), g_rcCapture.height()))
        return;
    if (const QImage* frozen = sources.FrozenScreen())
        CopyImageIntoDib(*g_pCaptureImage, *frozen, g_rcCapture, {0, 0});
}

void GrabFreehandShape(const GrabSources& sources)
{
    GrabFrozenRect(sources);
    if (!g_pCaptureImage->HasDIB() || !g_pCaptureMask->HasDIB())
        return;
    const std::vector<Point> points = sources.FreehandPoints();
    const std::vector<std::vector<FreehandRowSpan>> rows = FreehandRowSpans(points, g_rcCapture);
    const int width = g_rcCapture.width();
    for (int y = 0; y < int(rows.size()); ++y) {
        // The gaps between the row's inside spans, and before and after them.
        int outsideFrom = 0;
        const auto whiten = [y](int from, int to) {
            for (XImage* image : {g_pCaptureImage.get(), g_pCaptureMask.get()})
                FillDibRect(*image, {from, y, to, y + 1}, kWhite);
        };
        for (const FreehandRowSpan& span : rows[size_t(y)]) {
            whiten(outsideFrom, span.left);
            outsideFrom = span.right + 1;
        }
        whiten(outsideFrom, width);
    }
}

void GrabPointer()
{
    platform::X11Connection& x = platform::X11Connection::shared();
    const Point at = platform::PointerPosition(x).value_or(Point{});
    // Not corrected by the hot spot: the pointer's place is the corner.
    g_rcCapture = Rect::fromXYWH(at.x, at.y, kPointerCaptureSize, kPointerCaptureSize);
    if (!PrepareCaptureBuffers(kPointerCaptureSize, kPointerCaptureSize))
        return;
    FillDibRect(*g_pCaptureImage, {0, 0, kPointerCaptureSize, kPointerCaptureSize}, kWhite);
    BlendIntoDib(*g_pCaptureImage, g_hCaptureCursor.image, {0, 0});
}

void DrawCursorIntoCapture(XImage& picture, std::optional<Point> pointerAt)
{
    if (g_hCaptureCursor.image.isNull())
        return;
    const std::optional<Point> pointer =
        pointerAt ? pointerAt : platform::PointerPosition(platform::X11Connection::shared());
    if (!pointer)
        return;
    Point at = *pointer;
    if (IsCaptureRectFrozen()) {
        const Point origin = VirtualScreenOrigin();
        at = {at.x - origin.x, at.y - origin.y};
    }
    if (!g_rcCapture.contains(at))
        return;
    // A snapshot button was clicked where the pointer stands, unless a
    // countdown gave the user time to move it.
    if (g_nCaptureTrigger == CAPTURE_TRIGGER_SNAPSHOT_BUTTON && !g_CaptureSettings.screenCountdown &&
        !g_CaptureSettings.countdownWindow)
        return;
    if (g_CaptureSettings.hideMouse || g_nCaptureMode == CAPTURE_OBJECT)
        return;
    BlendIntoDib(
        picture, g_hCaptureCursor.image,
        {at.x - g_rcCapture.left - g_hCaptureCursor.hotSpot.x, at.y - g_rcCapture.top - g_hCaptureCursor.hotSpot.y});
}
