#pragma once

#include "platform/core/Wire.h"
#include "platform/x11/X11Connection.h"

#include <cstdint>

// The snapshot buttons: the strip of capture buttons over other programs'
// windows with its clock stamp, and the tray icon they hide with them for a
// capture. The Null strip shows nothing, owns no window and builds nothing.
class SnapshotButtons {
public:
    virtual ~SnapshotButtons() = default;

    // Hidden (with the tray icon) for a capture when the settings say so.
    virtual void HideForCapture() = 0;
    // The tray icon, taken away for the grab, comes back.
    virtual void ShowTrayIcon() = 0;
    virtual void Refresh(bool showNonStandard) = 0;
    // The pictures and the strip made afresh from the settings: after they
    // were read or changed, and after the desktop's colours changed.
    virtual void Rebuild() = 0;
    // Hidden until the next refresh finds a host (the main frame goes).
    virtual void Hide() = 0;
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

// Answers "no strip": tests derive from it to watch a few calls.
class NullSnapshotButtons : public SnapshotButtons {
public:
    void HideForCapture() override {}
    void ShowTrayIcon() override {}
    void Refresh(bool) override {}
    void Rebuild() override {}
    void Hide() override {}
    void SetPressed(bool) override {}
    int32_t HotMode() override { return 0; }
    bool IsButtonWindow(platform::WindowId) override { return false; }
    platform::WindowId HostWindow() override { return 0; }
    int StripWidth() override { return 0; }
    bool ClockStampShown() override { return false; }
    void DeleteImages() override {}
};

extern platform::Wire<SnapshotButtons> g_SnapshotButtons;
