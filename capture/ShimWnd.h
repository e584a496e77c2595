#pragma once

#include "platform/x11/OverrideRedirectWindow.h"

#include <memory>

// The white backdrop laid directly below a window while it is grabbed, so a
// translucent frame shows white rather than the windows behind it. Only under
// composition; made on first use and kept, hidden, until exit. Never throws:
// without it the grab simply goes on.
class ShimWnd {
public:
    virtual ~ShimWnd();

    void Show(platform::WindowId window) noexcept;
    void Hide() noexcept;
    // The shim's own window; 0 until it was made.
    platform::WindowId Id() const;

private:
    std::unique_ptr<platform::OverrideRedirectWindow> m_window;
};

extern ShimWnd g_ShimWnd;

void ShowShimWindow(platform::WindowId window) noexcept;
void HideShimWindow() noexcept;
