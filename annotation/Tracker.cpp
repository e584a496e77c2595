/*
 * Runs a mouse drag over a set of outlines without a blocking loop. Track clones the outlines and
 * installs an event filter; each move event goes through Step, which drags the clones. A left
 * release applies the summed movement to the real outlines, and both release and cancel end in
 * Finish, which frees the clones and calls the callback. The host pointer doubles as the flag for
 * a running drag.
 */
#include "annotation/Tracker.h"

#include "annotation/Outline.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

// How far the view scrolls per pointer event outside it.
constexpr int32_t kAutoScrollStep = 5;

// A position equal to the extent is already outside: for a width of 100 the inside runs from 0 to
// 99.
int32_t ScrollTowards(int32_t pos, int32_t extent)
{
    if (pos < 0)
        return -kAutoScrollStep;
    if (pos >= extent)
        return kAutoScrollStep;
    return 0;
}

platform::Point ClientPoint(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

}  // namespace

void SetTrackingAll(const COutlines& outlines, bool tracking)
{
    for (COutline* outline : outlines)
        outline->SetTracking(tracking);
}

void DragAll(const COutlines& outlines, int32_t& dx, int32_t& dy, int hitCode)
{
    for (COutline* outline : outlines) {
        // Tested before DragBy, since that call may change the step. Hit code 0 never sets the
        // moved flag.
        if (hitCode != 0 && (dx != 0 || dy != 0))
            outline->SetMoved(true);
        outline->DragBy(dx, dy, hitCode);
    }
}

void DrawAll(const COutlines& outlines, QPainter& painter, int32_t dx, int32_t dy, float zoom)
{
    for (const COutline* outline : outlines)
        outline->DrawStyled(painter, dx, dy, zoom);
}

CTracker::~CTracker()
{
    // Destroying a running tracker still calls the callback with false, so whatever the callback
    // uses must be alive then.
    Cancel();
}

int CTracker::Track(TrackerHost& host, const COutlines& outlines, int32_t x, int32_t y, int hitCode,
                    FinishedFn finished)
{
    QWidget* widget = host.TrackingWidget();
    if (IsTracking() || !widget)
        return 0;
    // Taking the mouse from another widget would break that widget's own drag.
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && grabber != widget)
        return 0;

    m_host = &host;
    m_widget = widget;
    m_targets = outlines;
    m_hitCode = hitCode;
    m_finished = std::move(finished);
    for (const COutline* outline : m_targets) {
        m_copies.push_back(outline->Clone());
        // The raw pointers stay valid while m_copies grows, because only the owning pointers move,
        // not the outlines.
        m_working.push_back(m_copies.back().get());
    }
    // Kept in document coordinates, so scrolling during the drag does not shift the starting
    // point.
    m_reference = host.TrackingClientToDocument({x, y});
    m_applied = {};
    // The tracking flag sits on the clones during the run, so they draw as the band while the
    // originals do not.
    SetTrackingAll(m_working, true);
    SetTrackingAll(m_targets, false);

    m_widget->installEventFilter(this);
    m_widget->grabMouse();
    m_widget->grabKeyboard();
    return 1;
}

void CTracker::Cancel()
{
    if (IsTracking())
        Finish(false);
}

void CTracker::DrawBand(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    if (!IsTracking())
        return;
    painter.save();
    // Width 0 makes a cosmetic pen, one pixel wide at any painter scale.
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    DrawAll(m_working, painter, dx, dy, zoom);
    painter.restore();
}

bool CTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Finish(false);
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            Finish(false);
            return true;
        }
        return false;
    case QEvent::MouseMove:
        Step(ClientPoint(static_cast<QMouseEvent*>(event)), false);
        return true;
    case QEvent::MouseButtonRelease:
        // Releasing another button does not end the drag.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        Step(ClientPoint(static_cast<QMouseEvent*>(event)), true);
        return true;
    // A widget that goes away can no longer finish the drag, so it is cancelled; the event itself
    // still reaches the widget.
    case QEvent::Hide:
    case QEvent::Destroy:
        Finish(false);
        return false;
    default:
        return false;
    }
}

void CTracker::AutoScroll(platform::Point client)
{
    const int32_t dx = ScrollTowards(client.x, m_widget->width());
    const int32_t dy = ScrollTowards(client.y, m_widget->height());
    if (dx != 0 || dy != 0)
        m_host->TrackingScrollBy(dx, dy);
}

void CTracker::Step(platform::Point client, bool release)
{
    // Scrolling comes first so that the conversion below uses the new scroll position.
    AutoScroll(client);
    const platform::Point doc = m_host->TrackingClientToDocument(client);
    // The step is what remains of the total movement. With reference 100, 20 applied and the
    // pointer at 130 it is 10; if an outline cuts that to 8, the missing 2 is offered again on the
    // next event.
    int32_t dx = doc.x - m_reference.x - m_applied.x;
    int32_t dy = doc.y - m_reference.y - m_applied.y;
    DragAll(m_working, dx, dy, m_hitCode);
    m_applied.x += dx;
    m_applied.y += dy;
    if (!release) {
        m_widget->update();
        return;
    }
    // DragAll may change its arguments, so it gets copies of the totals.
    int32_t totalX = m_applied.x;
    int32_t totalY = m_applied.y;
    // The originals are flagged as tracked during the drag, as the clones were, so both take the
    // step in the same state.
    SetTrackingAll(m_targets, true);
    DragAll(m_targets, totalX, totalY, m_hitCode);
    SetTrackingAll(m_targets, false);
    Finish(true);
}

// Needs a running drag, since the widget is used unchecked. All state is cleared before the
// callback, which therefore sees the tracker idle and may start a new run.
void CTracker::Finish(bool applied)
{
    QWidget* widget = m_widget;
    widget->removeEventFilter(this);
    widget->releaseKeyboard();
    widget->releaseMouse();
    SetTrackingAll(m_working, false);
    m_working.clear();
    m_copies.clear();
    m_targets.clear();
    m_host = nullptr;
    m_widget = nullptr;
    widget->update();
    FinishedFn finished;
    // Moved out first, so that a run started inside the callback can store its own without being
    // overwritten.
    finished.swap(m_finished);
    if (finished)
        finished(applied);
}

// All callers share this one tracker, so only one drag can run through it at a time.
CTracker& ViewTracker()
{
    static CTracker tracker;
    return tracker;
}
