#pragma once

#include "capture/SnapshotButtonStrip.h"
#include "capture/SnapshotPlacement.h"
#include "platform/x11/StripWindow.h"

#include <QImage>

#include <functional>
#include <memory>

// The strip's window on the host's title band. It is redrawn only when
// what it shows changed (the strip, the slot under the pointer, the pressed
// state), so a tick with nothing changed sends no pixels.
class SnapshotWnd {
public:
    using SnapRectSink = std::function<void(const platform::Rect&)>;

    SnapshotWnd(platform::X11Connection& x, SnapRectSink passSnapRect);
    ~SnapshotWnd();
    SnapshotWnd(const SnapshotWnd&) = delete;
    SnapshotWnd& operator=(const SnapshotWnd&) = delete;

    // Makes the window, with alpha when `composited`; a window of the other
    // kind goes first. False when it cannot be made.
    bool Create(bool composited);
    bool exists() const { return m_window != nullptr; }
    platform::WindowId id() const { return m_window ? m_window->id() : 0; }
    bool isShown() const { return m_window && m_window->isShown(); }
    bool hasAlpha() const { return m_window && m_window->hasAlpha(); }
    int pictureUploads() const { return m_window ? m_window->pictureUploads() : 0; }

    // The strip at its place on the host, stacked directly above the host's
    // frame (`frameWindow`, a child of the root), drawn, and its rectangle
    // handed on.
    void Place(const SnapshotHostFrame& host, platform::WindowId frameWindow, SnapshotButtonStrip& strip,
               const QImage& stripImage, int buttonMargin);
    // Hidden, with an empty rectangle handed on and no tooltip.
    void Hide(SnapshotButtonStrip& strip);
    // The next redraw asks the server where the pointer is instead of
    // trusting the window's events (a press or release just happened).
    void AskPointer() { m_askPointer = true; }
    // The strip's pictures changed: the next placement redraws.
    void Invalidate() { m_drawn = false; }

private:
    void Render(SnapshotButtonStrip& strip, const QImage& stripImage);
    void DrawHotButton(const SnapshotButtonStrip& strip);
    void ShowTooltip(const SnapshotButtonStrip& strip, platform::Point pointer);

    platform::X11Connection& m_x;
    SnapRectSink m_passSnapRect;
    std::unique_ptr<platform::StripWindow> m_window;
    QImage m_cached;
    bool m_drawn = false;
    int m_drawnHot = -1;
    bool m_drawnPressed = false;
    bool m_askPointer = false;
    QString m_tooltip;
};
