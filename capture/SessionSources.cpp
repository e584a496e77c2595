/*
 * Answers a session shot's questions from the live X11 desktop by forwarding each call. The window
 * queries go through one shared X connection, the screen rectangle comes from the shared grabber,
 * and copying and the flash use the capture helpers.
 */
#include "capture/SessionSources.h"

#include "capture/CaptureCompletion.h"
#include "capture/CaptureDib.h"
#include "platform/x11/ScreenGrabber.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/WindowStack.h"

namespace {

platform::X11Connection& display()
{
    return platform::X11Connection::shared();
}

class LiveDesktop final : public SessionSources {
public:
    platform::Rect ScreenRect() const override { return platform::ScreenGrabber::shared().screenRect(); }
    bool CopyScreen(XImage& picture, const platform::Rect& from, platform::Point to) const override
    {
        return CopyScreenIntoDib(picture, from, to);
    }
    platform::WindowId ActiveWindow() const override { return platform::ActiveWindow(display()); }
    bool IsMinimized(platform::WindowId window) const override
    {
        return platform::IsWindowMinimized(display(), window);
    }
    std::optional<platform::Rect> FrameRect(platform::WindowId window) const override
    {
        return platform::FrameRect(display(), window);
    }
    platform::WindowId WindowAt(platform::Point point) const override
    {
        return platform::WindowAtPoint(display(), point);
    }
    void ShowEffect(int visualEffect) const override { StartCaptureEffect(visualEffect); }
};

}  // namespace

const SessionSources& LiveSessionSources()
{
    // Built on the first call and kept until exit, so callers may hold the reference; it has no
    // data members, so shots share no state through it.
    static const LiveDesktop sources;
    return sources;
}
