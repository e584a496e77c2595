/*
 * Derives the border from the window's published frame extents, asked for over the shared X11
 * connection on each call.
 */
#include "capture/WindowCaption.h"

#include "platform/x11/FrameExtents.h"

bool IsVisualThemeActive()
{
    return false;
}

int GetWindowFrameHeight(platform::WindowId window)
{
    const auto extents = platform::WindowFrameExtents(platform::X11Connection::shared(), window);
    return extents ? platform::CaptionMetricsOf(*extents).border : 0;
}
