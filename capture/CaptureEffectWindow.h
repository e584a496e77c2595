#pragma once

#include "capture/EffectPatterns.h"
#include "platform/core/Geometry.h"

#include <QImage>
#include <QWidget>

#include <memory>

// The capture flash: a frameless top-most window over the whole virtual
// screen that shows a frozen copy of it, so the patterns never touch the real
// windows. It bypasses the window manager and never takes activation: the
// window the user works in stays active through the flash. Lives for one
// effect: Create, one Play, Destroy.
class CaptureEffectWindow {
public:
    CaptureEffectWindow();
    ~CaptureEffectWindow();

    CaptureEffectWindow(const CaptureEffectWindow&) = delete;
    CaptureEffectWindow& operator=(const CaptureEffectWindow&) = delete;

    // Freezes the virtual screen and shows it; false when the screen cannot be
    // grabbed (no window is made then).
    bool Create();
    // The rectangle in the effect window's coordinates (the virtual screen's
    // top-left corner is 0, 0).
    void PlayRingsInward(const platform::Rect& rect);
    void PlayRingsOutward(const platform::Rect& rect);
    void PlayVerticalShutter(const platform::Rect& rect);
    void PlayHorizontalShutter(const platform::Rect& rect);
    void Destroy();

    QWidget* window() const { return m_window.get(); }

private:
    class Surface;
    EffectSurface* surface();

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Surface> m_surface;
};
