#include "annotation/Tracker.h"

#include "annotation/Outline.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

// How far the view scrolls per pointer event outside it.
constexpr int32_t kAutoScrollStep = 5;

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
    Cancel();
}

int CTracker::Track(TrackerHost& host, const COutlines& outlines, int32_t x, int32_t y, int hitCode,
                    FinishedFn finished)
{
    QWidget* widget = host.TrackingWidget();
    if (IsTracking() || !widget)
        return 0;
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && grabber != widget)
        return 0;

    host_ = &host;
    widget_ = widget;
    targets_ = outlines;
    hitCode_ = hitCode;
    finished_ = std::move(finished);
    for (const COutline* outline : targets_) {
        copies_.push_back(outline->Clone());
        working_.push_back(copies_.back().get());
    }
    reference_ = host.TrackingClientToDocument({x, y});
    applied_ = {};
    SetTrackingAll(working_, true);
    SetTrackingAll(targets_, false);

    widget_->installEventFilter(this);
    widget_->grabMouse();
    widget_->grabKeyboard();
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
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    DrawAll(working_, painter, dx, dy, zoom);
    painter.restore();
}

bool CTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget_)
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
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        Step(ClientPoint(static_cast<QMouseEvent*>(event)), true);
        return true;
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
    const int32_t dx = ScrollTowards(client.x, widget_->width());
    const int32_t dy = ScrollTowards(client.y, widget_->height());
    if (dx != 0 || dy != 0)
        host_->TrackingScrollBy(dx, dy);
}

void CTracker::Step(platform::Point client, bool release)
{
    AutoScroll(client);
    const platform::Point doc = host_->TrackingClientToDocument(client);
    int32_t dx = doc.x - reference_.x - applied_.x;
    int32_t dy = doc.y - reference_.y - applied_.y;
    DragAll(working_, dx, dy, hitCode_);
    applied_.x += dx;
    applied_.y += dy;
    if (!release) {
        widget_->update();
        return;
    }
    int32_t totalX = applied_.x;
    int32_t totalY = applied_.y;
    SetTrackingAll(targets_, true);
    DragAll(targets_, totalX, totalY, hitCode_);
    SetTrackingAll(targets_, false);
    Finish(true);
}

void CTracker::Finish(bool applied)
{
    QWidget* widget = widget_;
    widget->removeEventFilter(this);
    widget->releaseKeyboard();
    widget->releaseMouse();
    SetTrackingAll(working_, false);
    working_.clear();
    copies_.clear();
    targets_.clear();
    host_ = nullptr;
    widget_ = nullptr;
    widget->update();
    FinishedFn finished;
    finished.swap(finished_);
    if (finished)
        finished(applied);
}

CTracker& ViewTracker()
{
    static CTracker tracker;
    return tracker;
}
