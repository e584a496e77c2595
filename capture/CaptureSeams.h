#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <QImage>

#include <functional>
#include <vector>

// What the grabs need of parts built elsewhere: the cover window's frozen
// screen and freehand outline, the completion, the menu grab and the message
// pump. The cover window's and the completion's entries are in place from
// the start; tests put their own in place. An empty seam stands for "not
// there": no frozen screen, no points, a completion that only ends the busy
// state, no menu window, no pumping.
struct CaptureSeams {
    // The whole virtual screen as the cover window froze it (Format_RGB32);
    // null when there is none.
    std::function<const QImage*()> frozenScreen;
    // The freehand outline in frozen-screen coordinates, in drawing order.
    std::function<std::vector<platform::Point>()> freehandPoints;
    // Finishes the picture in the capture buffers and sends it on; clears
    // g_bGrabBusy and g_bCapturePending.
    std::function<int()> completeCapture;
    // The menu grab with background erasing, and the menu window it grabs.
    std::function<void()> grabMenuWindows;
    std::function<platform::WindowId()> menuWindow;
    // Dispatches the messages waiting for the user-interface thread.
    std::function<void()> pumpMessages;
};

CaptureSeams& GetCaptureSeams();
