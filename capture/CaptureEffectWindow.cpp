#include "capture/CaptureEffectWindow.h"

#include "platform/x11/ScreenGrabber.h"
#include "settings/DisplayMetrics.h"

#include <QPainter>

#include <chrono>
#include <thread>

using platform::Rect;

namespace {

constexpr auto kHold = std::chrono::milliseconds(351);

// Paints the frozen screen as it stands after every step.
class FrozenScreenWidget : public QWidget {
public:
    explicit FrozenScreenWidget(const QImage& screen)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus),
          m_screen(screen)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    QImage& screen() { return m_screen; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_screen);
    }

private:
    QImage m_screen;
};

}  // namespace

// Inverts on the frozen copy and pushes each step to the screen at once.
class CaptureEffectWindow::Surface : public EffectSurface {
public:
    explicit Surface(FrozenScreenWidget& widget) : m_widget(widget) {}

    void invert(const Rect& rect) override
    {
        QImage& screen = m_widget.screen();
        const Rect area = rect.intersected({0, 0, screen.width(), screen.height()});
        if (area.isEmpty())
            return;
        QPainter painter(&screen);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(area.toQRect(), Qt::black);
        m_dirty = m_dirty.united(area);
    }

    void present() override
    {
        if (m_dirty.isEmpty())
            return;
        m_widget.repaint(m_dirty.toQRect());
        m_dirty = {};
    }

    void hold() override
    {
        // No messages are handled during the flash.
        std::this_thread::sleep_for(kHold);
    }

private:
    FrozenScreenWidget& m_widget;
    Rect m_dirty;
};

CaptureEffectWindow::CaptureEffectWindow() = default;

CaptureEffectWindow::~CaptureEffectWindow()
{
    Destroy();
}

bool CaptureEffectWindow::Create()
{
    Destroy();
    const Rect screen = g_DisplayMetrics.virtualScreen;
    const QImage frozen = platform::ScreenGrabber::shared().grabToImage(screen);
    if (frozen.isNull())
        return false;
    auto widget = std::make_unique<FrozenScreenWidget>(frozen);
    widget->setGeometry(screen.toQRect());
    m_surface = std::make_unique<Surface>(*widget);
    m_window = std::move(widget);
    m_window->show();
    m_window->repaint();
    return true;
}

EffectSurface* CaptureEffectWindow::surface()
{
    return m_surface.get();
}

void CaptureEffectWindow::PlayRingsInward(const Rect& rect)
{
    if (EffectSurface* s = surface())
        ::PlayRingsInward(*s, rect);
}

void CaptureEffectWindow::PlayRingsOutward(const Rect& rect)
{
    if (EffectSurface* s = surface())
        ::PlayRingsOutward(*s, rect);
}

void CaptureEffectWindow::PlayVerticalShutter(const Rect& rect)
{
    if (EffectSurface* s = surface())
        ::PlayVerticalShutter(*s, rect);
}

void CaptureEffectWindow::PlayHorizontalShutter(const Rect& rect)
{
    if (EffectSurface* s = surface())
        ::PlayHorizontalShutter(*s, rect);
}

void CaptureEffectWindow::Destroy()
{
    m_surface.reset();
    if (m_window) {
        m_window->hide();
        m_window.reset();
    }
}
