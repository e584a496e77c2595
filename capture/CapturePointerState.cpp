/*
 * Holds at most one pointer request between the start of a capture and the moment its grab needs
 * the cursor. Asking replaces the request and taking empties it, so a second take without a new
 * ask leaves the globals alone.
 */
#include "capture/CapturePointerState.h"

#include "capture/CaptureState.h"
#include "platform/x11/PointerStateRequest.h"

#include <optional>

namespace {

std::optional<platform::PointerStateRequest>& waiting()
{
    // Never destroyed: answers still waiting at exit would be dropped on a
    // connection already closed.
    static auto* request = new std::optional<platform::PointerStateRequest>;
    return *request;
}

}  // namespace

void AskCapturePointerState()
{
    waiting().reset();
    waiting().emplace(platform::X11Connection::shared());
}

std::optional<platform::Point> TakeCapturePointerState()
{
    std::optional<platform::PointerStateRequest>& request = waiting();
    if (!request)
        return std::nullopt;
    const std::optional<platform::CursorImage> cursor = request->takeCursor();
    // Without a cursor answer the image is null, so the shape of an earlier capture is not drawn.
    g_hCaptureCursor = cursor.value_or(platform::CursorImage{});
    g_hForegroundWnd = request->takeActiveWindow();
    request.reset();
    if (!cursor)
        return std::nullopt;
    return cursor->pointer;
}
