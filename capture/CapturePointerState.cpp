#include "capture/CapturePointerState.h"

#include "capture/CaptureState.h"
#include "platform/x11/PointerStateRequest.h"

#include <optional>

namespace {

std::optional<platform::PointerStateRequest>& waiting()
{
    static std::optional<platform::PointerStateRequest> request;
    return request;
}

}  // namespace

void AskCapturePointerState()
{
    if (!waiting())
        waiting().emplace(platform::X11Connection::shared());
}

std::optional<platform::Point> TakeCapturePointerState()
{
    std::optional<platform::PointerStateRequest>& request = waiting();
    if (!request)
        return std::nullopt;
    const std::optional<platform::CursorImage> cursor = request->takeCursor();
    g_hCaptureCursor = cursor.value_or(platform::CursorImage{});
    g_hForegroundWnd = request->takeActiveWindow();
    request.reset();
    if (!cursor)
        return std::nullopt;
    return cursor->pointer;
}
