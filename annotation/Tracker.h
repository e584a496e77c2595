#pragma once

#include "annotation/OutlineTracker.h"
#include "platform/core/Geometry.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QWidget;

// What the tracker needs of the view it runs in.
class TrackerHost {
public:
    virtual ~TrackerHost() = default;
    // The widget that receives the pointer (the view's viewport).
    virtual QWidget* TrackingWidget() = 0;
    virtual platform::Point TrackingClientToDocument(platform::Point client) const = 0;
    // Scrolls by up to (dx, dy); the view clamps at its scroll limits.
    virtual void TrackingScrollBy(int32_t dx, int32_t dy) = 0;
};

void SetTrackingAll(const COutlines& outlines, bool tracking);
// Moves every outline by (dx, dy) with the hit code. An outline may change
// the step (a circle kept circular); the next outline and the caller see
// the changed step.
void DragAll(const COutlines& outlines, int32_t& dx, int32_t& dy, int hitCode);
void DrawAll(const COutlines& outlines, QPainter& painter, int32_t dx, int32_t dy, float zoom);

// Moves and resizes outlines with the mouse. Tracking is a state of the view
// rather than a loop of its own: Track takes the pointer and the keyboard,
// working copies follow each move and are drawn by the view's paint as a
// dotted band, and the release applies the whole movement to the outlines in
// one step. Esc, the right button or Cancel end it with the outlines untouched.
class CTracker : public QObject {
public:
    // Called once per run: applied is false when the drag was cancelled.
    using FinishedFn = std::function<void(bool applied)>;

    CTracker() = default;
    ~CTracker() override;

    // Starts tracking from client point (x, y); 0 when the pointer belongs
    // to another widget. The outlines must outlive the run or it must be
    // cancelled first.
    int Track(TrackerHost& host, const COutlines& outlines, int32_t x, int32_t y, int hitCode,
              FinishedFn finished = {});
    bool IsTracking() const { return m_host != nullptr; }
    bool IsTrackingFor(const TrackerHost& host) const { return m_host == &host; }
    void Cancel();
    // The band: the working copies with a dotted pen.
    void DrawBand(QPainter& painter, int32_t dx, int32_t dy, float zoom) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(platform::Point client, bool release);
    void AutoScroll(platform::Point client);
    void Finish(bool applied);

    TrackerHost* m_host = nullptr;
    QWidget* m_widget = nullptr;
    COutlines m_targets;
    std::vector<std::unique_ptr<COutline>> m_copies;
    COutlines m_working;
    int m_hitCode = 0;
    platform::Point m_reference;
    platform::Point m_applied;
    FinishedFn m_finished;
};

// The tracker that serves the view's objects and selection.
CTracker& ViewTracker();
