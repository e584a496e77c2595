#pragma once

#include "capture/EffectPatterns.h"
#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <memory>

// The capture flash: a top-most window over the whole virtual screen that
// shows a frozen copy of it, so the patterns never touch the real windows.
// The window manager never sees it and it never takes the focus: the window
// the user works in, or the editor coming forward, stays active through the
// flash. It draws through an X connection of its own, so Create on one
// thread and Play and Destroy on another is fine, as long as the two never
// overlap. Lives for one effect: Create, one Play, Destroy.
class CaptureEffectWindow {
public:
    CaptureEffectWindow();
    ~CaptureEffectWindow();

    CaptureEffectWindow(const CaptureEffectWindow&) = delete;
    CaptureEffectWindow& operator=(const CaptureEffectWindow&) = delete;

    // Freezes the virtual screen and shows it; false when the display or the
    // frozen copy cannot be had (no window is made then).
    bool Create();
    // The pattern of the VisualEffect value over the rectangle in the effect
    // window's coordinates (the virtual screen's top-left corner is 0, 0);
    // other values play nothing.
    void Play(int visualEffect, const platform::Rect& rect);
    void Destroy();

    // 0 when there is no window.
    platform::WindowId Id() const { return m_window; }

private:
    class Surface;

    std::unique_ptr<platform::X11Connection> m_x;
    platform::WindowId m_window = 0;
    std::unique_ptr<Surface> m_surface;
};
