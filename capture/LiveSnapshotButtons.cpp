#include "capture/LiveSnapshotButtons.h"

#include "capture/CaptureState.h"
#include "capture/CompositionQueries.h"
#include "common/PrintImageNow.h"
#include "platform/x11/WindowHints.h"
#include "platform/x11/WindowQueries.h"
#include "settings/ClockSettings.h"
#include "settings/SnapshotButtonSettings.h"

#include <QThread>

LiveSnapshotButtons::LiveSnapshotButtons(platform::X11Connection& x, SnapshotButtonLinks links)
    : m_x(x), m_links(std::move(links)), m_wnd(x, m_links.passSnapRect)
{
}

void LiveSnapshotButtons::HideForCapture()
{
    if (!g_SnapshotButtonSettings.hideSnapshotButtons)
        return;
    m_links.removeTrayIcon();
    const bool wasShown = m_wnd.isShown();
    Hide();
    if (!wasShown || !m_x.isOpen())
        return;
    // The grab must not find the strip: the server has unmapped it once the
    // sync returns, and the windows below repaint the band it covered.
    m_x.syncWithoutErrors();
    QThread::msleep(kRepaintSettleMs);
}

void LiveSnapshotButtons::ShowTrayIcon()
{
    m_links.showTrayIcon();
}

void LiveSnapshotButtons::Refresh(bool)
{
    // A refresh that fails leaves the strip as it was; the next one tries again.
    try {
        RefreshOrThrow();
    } catch (...) {
    }
}

void LiveSnapshotButtons::RefreshOrThrow()
{
    if (!m_wnd.Create(m_composited))
        return;
    SnapshotHostFrame frame;
    const platform::WindowId host = GetSnapshotButtonHost(frame);
    if (host == 0) {
        Hide();
        return;
    }
    // A capture under way (from its request on: the strip hidden for it must
    // not come back before the grab when another window changes) or a print
    // leaves the strip as it is.
    if (g_bPrinting || g_bGrabBusy || g_bCapturePending)
        return;
    m_wnd.Place(frame, m_host.frameWindow, m_strip, m_images.strip, g_SnapshotButtonSettings.buttonMargin);
    m_lastHost = m_wnd.isShown() ? host : 0;
}

platform::WindowId LiveSnapshotButtons::GetSnapshotButtonHost(SnapshotHostFrame& frame)
{
    if (!g_SnapshotButtonsOn || !m_x.isOpen())
        return 0;
    const platform::WindowId active = platform::ActiveWindow(m_x);
    if (active == 0)
        return 0;
    if (active != m_host.window) {
        m_host = HostFacts{active, platform::TopLevelOf(m_x, active), platform::IsDesktopOrDock(m_x, active),
                           platform::WindowAllowedActions(m_x, active), platform::WindowTitle(m_x, active)};
    }
    // Four round trips a tick while the host stays: the active window, its
    // frame's place, its state and its frame extents.
    std::optional<platform::TopLevelPlacement> placement = platform::TopLevelPlacementOf(m_x, m_host.frameWindow);
    if (!placement) {
        // Reparented since it was first seen, or gone.
        m_host.frameWindow = platform::TopLevelOf(m_x, active);
        placement = platform::TopLevelPlacementOf(m_x, m_host.frameWindow);
    }
    if (!placement || !placement->viewable || m_host.desktopOrDock || platform::IsWindowHidden(m_x, active))
        return 0;
    frame.extents = platform::WindowFrameExtents(m_x, active);
    frame.actions = m_host.actions;
    frame.title = m_host.title;
    frame.frame = placement->rect;
    if (frame.extents && m_host.frameWindow == active) {
        // A window manager that draws frames without reparenting.
        frame.frame.left -= frame.extents->left;
        frame.frame.right += frame.extents->right;
        frame.frame.top -= frame.extents->top;
        frame.frame.bottom += frame.extents->bottom;
    }
    if (m_links.mainWindow && active == m_links.mainWindow())
        return active;
    const bool titleBand = frame.extents && platform::CaptionMetricsOf(*frame.extents).hasTitleBand();
    const bool closable = !m_host.actions || m_host.actions->close;
    if (titleBand && closable)
        return active;
    return g_SnapshotButtonSettings.showNonStandard ? active : 0;
}

void LiveSnapshotButtons::Rebuild()
{
    try {
        m_composited = IsCompositionEnabled();
        const SnapshotImageStyle style{m_composited, m_links.captionButton ? m_links.captionButton() : 0,
                                       m_links.skinFolder};
        CreateSnapshotButtonImages(m_images, g_SnapshotButtonSettings, style);
        BuildSnapshotButtons(m_strip, m_images, g_SnapshotButtonSettings);
    } catch (...) {
        // No exception leaves a rebuild: without pictures there is no strip.
        m_images.Delete();
        m_strip.stripWidth = 0;
        m_strip.slotList.clear();
    }
    m_wnd.Invalidate();
    if (m_strip.stripWidth == 0)
        Hide();
}

void LiveSnapshotButtons::Hide()
{
    m_wnd.Hide(m_strip);
    m_lastHost = 0;
}

void LiveSnapshotButtons::SetPressed(bool pressed)
{
    m_strip.pressed = pressed;
    m_wnd.AskPointer();
}

bool LiveSnapshotButtons::ClockStampShown()
{
    return g_ClockSettings.time != 0 || g_ClockSettings.date != 0;
}

void LiveSnapshotButtons::DeleteImages()
{
    m_images.Delete();
    m_wnd.Invalidate();
}
