#pragma once

#include "platform/core/Wire.h"
#include "platform/x11/X11Connection.h"

#include <cstdint>

// The snapshot buttons: the strip of capture buttons over other programs'
// windows with its clock stamp, and the tray icon they hide with them for a
// capture. The Null strip shows nothing and owns no window.
class SnapshotButtons {
public:
    virtual ~SnapshotButtons() = default;

    // Hidden (with the tray icon) for a capture when the settings say so.
    virtual void HideForCapture() = 0;
    // The tray icon, taken away for the grab, comes back.
    virtual void ShowTrayIcon() = 0;
    virtual void Refresh(bool showNonStandard) = 0;
    // Drawn pressed or not.
    virtual void SetPressed(bool pressed) = 0;
    // The capture mode of the button under the pointer; 0 for none.
    virtual int32_t HotMode() = 0;
    // Whether a window is the buttons' own.
    virtual bool IsButtonWindow(platform::WindowId window) = 0;
    // The window the buttons sit on; 0 for none.
    virtual platform::WindowId HostWindow() = 0;
    // The strip's width; 0 when no button is enabled.
    virtual int StripWidth() = 0;
    // Whether the clock stamp shows the time or the date.
    virtual bool ClockStampShown() = 0;
    // At exit: the buttons' images are freed.
    virtual void DeleteImages() = 0;
};

extern platform::Wire<SnapshotButtons> g_SnapshotButtons;
