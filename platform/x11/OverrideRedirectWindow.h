#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

namespace platform {

// A plain window of one colour that the window manager never sees (override
// redirect): it takes no focus, has no frame and stays where it is stacked.
// Made hidden; destroyed with the object.
class OverrideRedirectWindow {
public:
    OverrideRedirectWindow(X11Connection& x, uint32_t rgb);
    ~OverrideRedirectWindow();

    OverrideRedirectWindow(const OverrideRedirectWindow&) = delete;
    OverrideRedirectWindow& operator=(const OverrideRedirectWindow&) = delete;

    WindowId id() const { return m_window; }
    // Shown over the rectangle (root coordinates) directly below the child of
    // the root that holds `window`; false when that window is gone.
    bool showBelow(WindowId window, const Rect& rect);
    void hide();

private:
    X11Connection& m_x;
    WindowId m_window = 0;
};

}  // namespace platform
