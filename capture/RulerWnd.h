#pragma once

#include "capture/RulerFade.h"
#include "capture/RulerScales.h"
#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <QBasicTimer>
#include <QWidget>

// The capture ruler: a frameless window of ours kept below the other
// windows, covering the work area but shaped to its two 10-pixel strips,
// which measure the active window in the scale of g_nRulerMode. It fades
// away while that window stays still (only under a compositor: without one
// it never fades, but still hides) and comes back when the placement
// changes.
class CRulerWnd final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThickness = 10;
    static constexpr int kTimerMs = 35;

    CRulerWnd();

    void SetResolution(int dpi);
    // Takes the work area and starts following; false without a display.
    bool CreateRuler();
    void DestroyRuler();

    // The followed window's placement in the work area, as the strips show it.
    const RulerPlacement& Placement() const { return m_placement; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Follow();
    void Apply(const RulerFade::Step& step);

    platform::Rect m_rcWork;
    RulerPlacement m_placement;
    platform::WindowId m_followed = 0;
    int m_nResolution = 96;
    RulerFade m_fade;
    QBasicTimer m_timer;
};
