#include "capture/CaptureEffectWindow.h"

#include "platform/x11/OwnWindows.h"
#include "settings/DisplayMetrics.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <vector>

using platform::Rect;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kHold = std::chrono::milliseconds(351);
constexpr auto kSyncInterval = std::chrono::milliseconds(8);

}  // namespace

// The frozen screen lives in a pixmap on the server; the patterns invert it
// there and each step copies what changed onto the window. The pixmap is the
// window's whole truth: an exposure (another top-most window passing over)
// is repainted from it with the steps drawn so far.
class CaptureEffectWindow::Surface : public EffectSurface {
public:
    Surface(Display* display, Window window, Pixmap frozen, const Rect& area)
        : m_display(display), m_window(window), m_frozen(frozen), m_area(area)
    {
        XGCValues values{};
        values.graphics_exposures = False;
        m_copy = XCreateGC(display, frozen, GCGraphicsExposures, &values);
        values.function = GXinvert;
        m_invert = XCreateGC(display, frozen, GCGraphicsExposures | GCFunction, &values);
    }

    ~Surface() override
    {
        XFreeGC(m_display, m_invert);
        XFreeGC(m_display, m_copy);
        XFreePixmap(m_display, m_frozen);
    }

    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    void invert(const Rect& rect) override
    {
        const Rect area = rect.intersected(m_area);
        if (area.isEmpty())
            return;
        XFillRectangle(m_display, m_frozen, m_invert, area.left, area.top, unsigned(area.width()),
                       unsigned(area.height()));
        m_changed.push_back(area);
    }

    void present() override
    {
        for (const Rect& area : m_changed)
            copyToWindow(area);
        m_changed.clear();
        // The server draws the steps in order as they come; waiting for it
        // now and then keeps it from falling behind without a round trip
        // per step.
        const Clock::time_point now = Clock::now();
        if (now - m_lastSync >= kSyncInterval) {
            XSync(m_display, False);
            m_lastSync = now;
        }
        repaintExposures();
    }

    void hold() override
    {
        // The pause counts from the moment the screen shows every step; the
        // window stays painted through it.
        XSync(m_display, False);
        const Clock::time_point end = Clock::now() + kHold;
        for (;;) {
            repaintExposures();
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0)
                return;
            pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
            poll(&connection, 1, int(left.count()) + 1);
        }
    }

    // The frozen screen onto the whole window.
    void showAll() { copyToWindow(m_area); }

private:
    void copyToWindow(const Rect& area)
    {
        XCopyArea(m_display, m_frozen, m_window, m_copy, area.left, area.top, unsigned(area.width()),
                  unsigned(area.height()), area.left, area.top);
    }

    void repaintExposures()
    {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == Expose)
                copyToWindow(
                    Rect::fromXYWH(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height));
            // A window raised since (the editor brought forward) must not
            // hide the flash.
            else if (event.type == VisibilityNotify && event.xvisibility.state != VisibilityUnobscured)
                XRaiseWindow(m_display, m_window);
        }
        XFlush(m_display);
    }

    Display* m_display;
    Window m_window;
    Pixmap m_frozen;
    Rect m_area;
    GC m_copy = nullptr;
    GC m_invert = nullptr;
    std::vector<Rect> m_changed;
    Clock::time_point m_lastSync;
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
    if (screen.isEmpty())
        return false;
    auto x = std::make_unique<platform::X11Connection>();
    if (!x->isOpen())
        return false;
    Display* display = x->display();
    const unsigned width = unsigned(screen.width()), height = unsigned(screen.height());
    x->beginChecked();
    // The server copies the screen into the pixmap: no picture of the whole
    // screen crosses the connection.
    const Pixmap frozen =
        XCreatePixmap(display, x->root(), width, height, unsigned(DefaultDepth(display, x->screen())));
    XGCValues values{};
    values.subwindow_mode = IncludeInferiors;
    values.graphics_exposures = False;
    GC grab = XCreateGC(display, frozen, GCSubwindowMode | GCGraphicsExposures, &values);
    XCopyArea(display, x->root(), frozen, grab, screen.left, screen.top, width, height, 0, 0);
    XFreeGC(display, grab);
    // No background: until the frozen copy is drawn the window shows the
    // screen beneath, which is the same picture.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixmap = None;
    attributes.event_mask = ExposureMask | VisibilityChangeMask;
    const Window window =
        XCreateWindow(display, x->root(), screen.left, screen.top, width, height, 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixmap | CWEventMask, &attributes);
    if (!x->syncWithoutErrors()) {
        // The server could not hold the frozen copy (a huge screen).
        XDestroyWindow(display, window);
        XFreePixmap(display, frozen);
        x->syncWithoutErrors();
        return false;
    }
    char name[] = "quorvane";
    char windowClass[] = "EffectsWindow";
    XClassHint hint{name, windowClass};
    XSetClassHint(display, window, &hint);
    platform::MarkAsOwnWindow(*x, window);
    m_surface = std::make_unique<Surface>(display, window, frozen, Rect{0, 0, int(width), int(height)});
    XMapRaised(display, window);
    m_surface->showAll();
    XSync(display, False);
    m_window = window;
    m_x = std::move(x);
    return true;
}

void CaptureEffectWindow::Play(int visualEffect, const Rect& rect)
{
    if (m_surface)
        PlayCaptureEffect(*m_surface, visualEffect, rect);
}

void CaptureEffectWindow::Destroy()
{
    if (!m_x)
        return;
    Display* display = m_x->display();
    m_surface.reset();
    XUnmapWindow(display, m_window);
    XDestroyWindow(display, m_window);
    XSync(display, False);
    m_window = 0;
    m_x.reset();
}
