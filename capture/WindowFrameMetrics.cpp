/*
 * Derives border and caption height from two rectangles, which must share one coordinate system.
 */
#include "capture/WindowFrameMetrics.h"

#include <algorithm>

int GetWindowFrameHeight(const platform::Rect& frame, const platform::Rect& client)
{
    return std::max(client.left - frame.left, 0);
}

int GetCaptionHeight(const platform::Rect& frame, const platform::Rect& client)
{
    // Frame corner 0,0 and client corner 4,28 give a border of 4 and a caption of 24.
    return std::max(client.top - frame.top - GetWindowFrameHeight(frame, client), 0);
}

bool IsVisualThemeActive()
{
    return false;
}
