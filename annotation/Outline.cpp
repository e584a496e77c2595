#include "annotation/Outline.h"

#include "annotation/HandlePainter.h"
#include "platform/framework/Archive.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using platform::Archive;
using platform::ArchiveError;
using platform::Point;
using platform::Rect;

Rect g_rcCanvas;

QV_IMPLEMENT_ABSTRACT(COutline, platform::CObject, 1)

namespace {

// The least a segment can take in a stream: a class reference and its record.
constexpr size_t kMinSegmentBytes = 2 + 16;

// The movement that carries an edge from `edge` by `delta` no further than
// `limit`, for the two directions of travel.
int32_t ClampDecrease(int64_t edge, int64_t limit, int32_t delta)
{
    if (delta >= 0 || edge + delta >= limit)
        return delta;
    return edge - limit < 1 ? 0 : int32_t(limit - edge);
}

int32_t ClampIncrease(int64_t edge, int64_t limit, int32_t delta)
{
    if (delta <= 0 || edge + delta <= limit)
        return delta;
    return limit - edge < 1 ? 0 : int32_t(limit - edge);
}

}  // namespace

int32_t ToDevice(int32_t offset, int32_t value, float zoom)
{
    const double device = double(offset) + std::trunc(double(value) * double(zoom));
    return int32_t(
        std::clamp(device, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

COutline::COutline() = default;
COutline::~COutline() = default;

void COutline::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        ar.writeI32(GetSegmentCount());
        for (const auto& s : segments_)
            ar.writeObject(s.get());
        ar.writeI32(lineWidth_);
        ar.writeU32(lineColor_);
        ar.writeU32(fillColor1_);
        ar.writeI32(rect_.left);
        ar.writeI32(rect_.top);
        ar.writeI32(rect_.right);
        ar.writeI32(rect_.bottom);
        ar.writeU32(fillColor2_);
        return;
    }
    const int32_t count = ar.readI32();
    if (!AllowedSegmentCounts().contains(count))
        throw ArchiveError(ArchiveError::Cause::BadRecord,
                           GetRuntimeClass()->name + " with " + std::to_string(count) + " segments");
    ar.checkCount(uint64_t(count), kMinSegmentBytes);
    RemoveAllSegments();
    segments_.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        segments_.push_back(ar.readOwned<CSegment>(QV_RUNTIME_CLASS(CSegment)));
    lineWidth_ = ar.readI32();
    lineColor_ = ar.readU32();
    fillColor1_ = ar.readU32();
    rect_.left = ar.readI32();
    rect_.top = ar.readI32();
    rect_.right = ar.readI32();
    rect_.bottom = ar.readI32();
    fillColor2_ = ar.documentVersion() >= 3 ? ar.readU32() : fillColor1_;
}

void COutline::Offset(int32_t dx, int32_t dy)
{
    for (auto& s : segments_)
        s->Offset(dx, dy);
}

void COutline::BeginResize(int) {}

int COutline::HitTest(Point, bool) const
{
    return 0;
}

void COutline::GetPoints(std::vector<Point>& points) const
{
    points.clear();
}

bool COutline::Differs(const COutline& other) const
{
    if (GetRect() != other.GetRect() || lineWidth_ != other.lineWidth_ || lineColor_ != other.lineColor_ ||
        fillColor1_ != other.fillColor1_ || fillColor2_ != other.fillColor2_ ||
        segments_.size() != other.segments_.size())
        return true;
    for (size_t i = 0; i < segments_.size(); ++i)
        if (!(*segments_[i] == *other.segments_[i]))
            return true;
    return false;
}

Rect COutline::GetBounds(bool) const
{
    // Held to the coordinate range, whatever width and box a file gave.
    const auto widened = [](int64_t v) {
        return int32_t(
            std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    return {widened(int64_t(rect_.left) - lineWidth_), widened(int64_t(rect_.top) - lineWidth_),
            widened(int64_t(rect_.right) + lineWidth_), widened(int64_t(rect_.bottom) + lineWidth_)};
}

void COutline::CopyFrom(const COutline& other)
{
    if (&other == this)
        return;
    RemoveAllSegments();
    segments_.reserve(other.segments_.size());
    for (const auto& s : other.segments_)
        segments_.push_back(std::make_unique<CSegment>(*s));
    rect_ = other.rect_;
    lineWidth_ = other.lineWidth_;
    lineColor_ = other.lineColor_;
    fillColor1_ = other.fillColor1_;
    fillColor2_ = other.fillColor2_;
}

int COutline::EnsureMinimumSize()
{
    constexpr int32_t kMinWidth = 13;
    constexpr int32_t kMinHeight = 1;
    bool changed = false;
    if (int64_t(rect_.right) - rect_.left < kMinWidth) {
        if (int64_t(rect_.left) + kMinWidth > g_rcCanvas.right) {
            rect_.right = g_rcCanvas.right;
            rect_.left = g_rcCanvas.right - kMinWidth;
        } else {
            rect_.right = rect_.left + kMinWidth;
        }
        changed = true;
    }
    if (int64_t(rect_.bottom) - rect_.top < kMinHeight) {
        if (int64_t(rect_.top) + kMinHeight > g_rcCanvas.bottom) {
            rect_.bottom = g_rcCanvas.bottom;
            rect_.top = g_rcCanvas.bottom - kMinHeight;
        } else {
            rect_.bottom = rect_.top + kMinHeight;
        }
        changed = true;
    }
    return changed ? OnResized() : 0;
}

void COutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    if (segments_.empty())
        return;
    QPolygon polygon;
    polygon.reserve(qsizetype(segments_.size()) + 1);
    int32_t lowest = 20000;
    int32_t highest = -20000;
    for (const auto& s : segments_) {
        const QPoint p(ToDevice(dx, s->x1, zoom), ToDevice(dy, s->y1, zoom));
        lowest = std::min(lowest, p.y());
        highest = std::max(highest, p.y());
        polygon << p;
    }
    polygon << QPoint(ToDevice(dx, segments_.back()->x2, zoom), ToDevice(dy, segments_.back()->y2, zoom));

    if (tracking_) {
        painter.drawPolyline(polygon);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient gradient(0, lowest, 0, highest);
    gradient.setColorAt(0, platform::toQColor(fillColor1_));
    gradient.setColorAt(1, platform::toQColor(fillColor2_));
    gradient.setSpread(QGradient::RepeatSpread);
    painter.setPen(QPen(platform::toQColor(lineColor_), lineWidth_));
    painter.setBrush(gradient);
    painter.drawPolygon(polygon, Qt::OddEvenFill);
    painter.restore();
}

int COutline::OnResized()
{
    return 0;
}

void COutline::ClampOffset(int32_t& dx, int32_t& dy) const
{
    if (dx < 0)
        ClampLeft(dx);
    else
        ClampRight(dx);
    if (dy < 0)
        ClampTop(dy);
    else
        ClampBottom(dy);
}

void COutline::ClampLeft(int32_t& dx) const
{
    dx = ClampDecrease(GetBounds(true).left, g_rcCanvas.left, dx);
}

void COutline::ClampTop(int32_t& dy) const
{
    dy = ClampDecrease(GetBounds(true).top, g_rcCanvas.top, dy);
}

void COutline::ClampRight(int32_t& dx) const
{
    dx = ClampIncrease(GetBounds(true).right, g_rcCanvas.right, dx);
}

void COutline::ClampBottom(int32_t& dy) const
{
    dy = ClampIncrease(GetBounds(true).bottom, g_rcCanvas.bottom, dy);
}

CSegment& COutline::GetSegment(int32_t index)
{
    if (index < 0 || size_t(index) >= segments_.size())
        throw std::out_of_range("segment index");
    return *segments_[size_t(index)];
}

const CSegment& COutline::GetSegment(int32_t index) const
{
    return const_cast<COutline*>(this)->GetSegment(index);
}

void COutline::AddSegment(const CSegment& segment)
{
    segments_.push_back(std::make_unique<CSegment>(segment));
}

void COutline::RemoveAllSegments()
{
    segments_.clear();
}

void COutline::SetTracking(bool tracking)
{
    tracking_ = tracking;
    if (tracking)
        moved_ = false;
}

void COutline::DrawStyled(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    painter.save();
    if (tracking_) {
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(QPen(platform::toQColor(lineColor_), lineWidth_));
        painter.setBrush(platform::toQColor(fillColor1_));
    }
    Draw(painter, dx, dy, zoom);
    painter.restore();
}

void COutline::DrawHandles(QPainter& painter, platform::COLORREF handleColor, bool editing, int32_t dx,
                           int32_t dy) const
{
    DrawOutlineHandles(painter, *this, handleColor, editing, dx, dy, 1.0f);
}
