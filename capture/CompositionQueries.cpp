/*
 * Answers two questions about the desktop over the shared X11 connection.
 */
#include "capture/CompositionQueries.h"

#include "platform/x11/Composition.h"
#include "platform/x11/WindowQueries.h"

bool IsCompositionEnabled()
{
    return platform::CompositionManagerRunning(platform::X11Connection::shared());
}

bool GetExtendedFrameBounds(platform::WindowId window, platform::Rect& rect)
{
    const auto frame = platform::FrameRect(platform::X11Connection::shared(), window);
    // Overwritten on failure too, so a caller cannot keep a default in it.
    rect = frame.value_or(platform::Rect{});
    return frame.has_value();
}
