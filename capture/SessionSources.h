#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <optional>

class XImage;

// What a session shot reads of the desktop, and the flash it shows: the live
// X11 desktop in the program, the screen and the windows from memory in a
// test.
class SessionSources {
public:
    virtual ~SessionSources() = default;

    // The screen in root coordinates: what can be grabbed.
    virtual platform::Rect ScreenRect() const = 0;
    // Copies a rectangle that lies wholly on the screen into the picture at
    // `to`; false when the screen cannot be grabbed.
    virtual bool CopyScreen(XImage& picture, const platform::Rect& from, platform::Point to) const = 0;
    // The active window; 0 when the desktop has the focus.
    virtual platform::WindowId ActiveWindow() const = 0;
    virtual bool IsMinimized(platform::WindowId window) const = 0;
    // The window with its window-manager frame; nullopt when it is gone.
    virtual std::optional<platform::Rect> FrameRect(platform::WindowId window) const = 0;
    // The window whose shape holds the point; 0 over the bare root.
    virtual platform::WindowId WindowAt(platform::Point point) const = 0;
    // Starts the capture flash of the VisualEffect value over g_rcCapture;
    // the shot is saved while it plays.
    virtual void ShowEffect(int visualEffect) const = 0;
};

// The display the program runs on.
const SessionSources& LiveSessionSources();
