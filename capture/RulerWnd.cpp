/*
 * Keeps a ruler window along the work area's top and left edges in step with the active window. A
 * timer calls Follow, which picks the window to measure, stores its placement and passes the
 * fade's answer to Apply; paintEvent then draws from the stored placement, the resolution and
 * g_nRulerMode. The window is not shown by CreateRuler but by the first tick that finds a changed
 * placement. Mouse handlers only restart the fade, switch the scale, activate the ruler or read
 * the work area again.
 */
#include "capture/RulerWnd.h"

#include "capture/RulerPainterCanvas.h"

#include "platform/x11/DesktopGeometry.h"
#include "platform/x11/WindowQueries.h"
#include "settings/SettingsLoader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace {

bool IsMaximized(platform::X11Connection& x, platform::WindowId window)
{
    const std::vector<unsigned long> states = x.property32(window, "_NET_WM_STATE", XA_ATOM, 64);
    auto holds = [&](const char* name) {
        return std::find(states.begin(), states.end(), x.atom(name)) != states.end();
    };
    // A window maximized in one direction only still has edges worth measuring, so both states are
    // required.
    return holds("_NET_WM_STATE_MAXIMIZED_VERT") && holds("_NET_WM_STATE_MAXIMIZED_HORZ");
}

// Asks for no taskbar entry and no place in the pager before the window is
// mapped: the window manager reads the state then and drops it when the
// window is withdrawn. Qt merges its own states (below the others) into
// these as it maps the window.
void SkipTaskbarAndPager(platform::X11Connection& x, platform::WindowId window)
{
    std::vector<unsigned long> states = x.property32(window, "_NET_WM_STATE", XA_ATOM, 64);
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
        if (std::find(states.begin(), states.end(), x.atom(name)) == states.end())
            states.push_back(x.atom(name));
    // The data is passed as unsigned long because Xlib takes format 32 properties as an array of
    // longs, even where a long has 64 bits.
    XChangeProperty(x.display(), window, x.atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), int(states.size()));
    // Qt maps the window on a connection of its own: the state must be there first.
    XSync(x.display(), False);
}

}  // namespace

CRulerWnd::CRulerWnd() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint)
{
    setObjectName(QStringLiteral("Zelmo.RulerWnd"));
    setWindowTitle(QStringLiteral("Zelmo.RulerWnd"));
    // Showing the ruler must not take the activation from the window it measures.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
}

void CRulerWnd::SetResolution(int dpi)
{
    m_nResolution = RulerResolution(dpi);
    update();
}

bool CRulerWnd::CreateRuler()
{
    platform::X11Connection& x = platform::X11Connection::shared();
    if (!x.isOpen())
        return false;
    m_rcWork = platform::WorkArea(x);
    setGeometry(m_rcWork.left, m_rcWork.top, m_rcWork.width(), m_rcWork.height());
    // Only the two strips belong to the window; the rest of the work area stays visible and open
    // to clicks.
    setMask(QRegion(0, 0, m_rcWork.width(), kThickness) + QRegion(0, 0, kThickness, m_rcWork.height()));
    setWindowOpacity(1.0);
    // With 5 added each tick, the 755 at which the fade hides the ruler takes 151 ticks, about 5.3
    // seconds of stillness.
    m_timer.start(kTimerMs, this);
    return true;
}

void CRulerWnd::DestroyRuler()
{
    m_timer.stop();
    hide();
    // Forgetting the placement makes the first tick after the next CreateRuler count as a change,
    // which shows the ruler again.
    m_followed = 0;
    m_placement = {};
    m_fade = RulerFade();
}

void CRulerWnd::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId())
        Follow();
    else
        QWidget::timerEvent(event);
}

void CRulerWnd::Follow()
{
    platform::X11Connection& x = platform::X11Connection::shared();
    platform::WindowId active = platform::ActiveWindow(x);
    // A left click makes the ruler itself the active window; it then goes on measuring the window
    // it followed before.
    if (active && isVisible() && platform::TopLevelOf(x, active) == platform::TopLevelOf(x, winId()))
        active = m_followed;
    std::optional<platform::Rect> frame = active ? platform::FrameRect(x, active) : std::nullopt;
    // A window over the whole work area is no window to measure.
    if (frame && frame->left - 1 <= m_rcWork.left && frame->top - 1 <= m_rcWork.top &&
        frame->right + 1 > m_rcWork.right && frame->bottom + 1 > m_rcWork.bottom) {
        // The last followed window stands in, and its frame is read anew because it may have moved
        // or closed since.
        active = m_followed;
        frame = active ? platform::FrameRect(x, active) : std::nullopt;
    }
    // With nothing to measure the ruler stays as it is and the fade does not advance.
    if (!active || !frame)
        return;
    m_followed = active;
    if (IsMaximized(x, active)) {
        hide();
        return;
    }
    const RulerPlacement placement{frame->left - m_rcWork.left, frame->width(), frame->top - m_rcWork.top,
                                   frame->height()};
    // Compared before the new placement is stored, or no change would ever show.
    const bool changed = placement != m_placement;
    m_placement = placement;
    Apply(m_fade.Tick(changed));
    if (changed)
        update();
}

void CRulerWnd::Apply(const RulerFade::Step& step)
{
    // Opacity is set before the window is shown, so a ruler that faded out does not reappear at
    // its last faint alpha.
    if (step.alpha)
        setWindowOpacity(*step.alpha / 255.0);
    if (step.show && !isVisible()) {
        SkipTaskbarAndPager(platform::X11Connection::shared(), winId());
        show();
    }
    if (step.hide)
        hide();
}

void CRulerWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    RulerPainterCanvas canvas(painter, palette(), kThickness);
    const QSize work(m_rcWork.width(), m_rcWork.height());
    // The pixel scale needs no resolution; a mode outside 0 to 2 draws nothing.
    switch (g_nRulerMode) {
    case 0:
        DrawRulerPixels(canvas, work, kThickness, m_placement);
        break;
    case 1:
        DrawRulerInches(canvas, work, kThickness, m_nResolution, m_placement);
        break;
    case 2:
        DrawRulerCentimetres(canvas, work, kThickness, m_nResolution, m_placement);
        break;
    default:
        break;
    }
}

void CRulerWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        activateWindow();
}

void CRulerWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return;
    // The scales go round as 0, 1, 2, 0; a mode outside that range is left alone.
    if (g_nRulerMode >= 0 && g_nRulerMode <= 2)
        g_nRulerMode = (g_nRulerMode + 1) % 3;
    m_fade.Restart();
    update();
}

void CRulerWnd::mouseMoveEvent(QMouseEvent*)
{
    m_fade.Restart();
}

void CRulerWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Later ticks measure from this new origin, so a moved work area shows up as a changed
    // placement.
    m_rcWork = platform::WorkArea(platform::X11Connection::shared());
    move(m_rcWork.left, m_rcWork.top);
}
