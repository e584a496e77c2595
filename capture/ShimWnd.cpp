/*
 * Keeps one white override-redirect window to lay below a window being grabbed; the free functions
 * act on the single global instance.
 */
#include "capture/ShimWnd.h"

#include "capture/CompositionQueries.h"

ShimWnd g_ShimWnd;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

ShimWnd::~ShimWnd() = default;

void ShimWnd::Show(platform::WindowId window) noexcept
{
    try {
        if (!IsCompositionEnabled())
            return;
        platform::Rect rect;
        if (!GetExtendedFrameBounds(window, rect))
            return;
        // Created only after both checks pass, so Id stays 0 until a first window with known
        // bounds is shown under composition.
        if (!m_window)
            m_window = std::make_unique<platform::OverrideRedirectWindow>(platform::X11Connection::shared(), kWhite);
        m_window->showBelow(window, rect);
    } catch (...) {
        // A grab without its backdrop still shows the window.
    }
}

void ShimWnd::Hide() noexcept
{
    if (m_window)
        m_window->hide();
}

platform::WindowId ShimWnd::Id() const
{
    return m_window ? m_window->id() : 0;
}

void ShowShimWindow(platform::WindowId window) noexcept
{
    g_ShimWnd.Show(window);
}

void HideShimWindow() noexcept
{
    g_ShimWnd.Hide();
}
