/*
 * Stores, moves, limits and draws an outline made of line segments, with a separate box, a line
 * width and colours. Draw and Offset work on the segments, while GetBounds and through it the
 * clamps go by the box, so whoever changes one must keep the other in agreement. The shared
 * g_rcCanvas limits moves and the minimum size. To stay on the canvas, a movement is first cut
 * down by ClampOffset and then applied.
 */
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

// Read afresh at each clamp and minimum-size check, so it must hold the current canvas before they
// run.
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
    // An edge at or past the limit gets no movement and is not pulled back; otherwise it goes
    // exactly to the limit. Edge 10, limit 0 and delta -25 give -10. The result lies between delta
    // and zero, so it fits 32 bits.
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
    // The scaled value is cut toward zero before the offset is added: offset 10, value -3 and zoom
    // 1.5 give 10 - 4 = 6. The clamp comes before the cast because converting a double outside the
    // int32 range is undefined.
    const double device = double(offset) + std::trunc(double(value) * double(zoom));
    return int32_t(
        std::clamp(device, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

COutline::COutline() = default;
COutline::~COutline() = default;

void COutline::Serialize(Archive& ar)
{
    // Reading must follow this order field by field; the second fill colour comes last because
    // records of older documents end before it.
    if (ar.IsStoring()) {
        ar.writeI32(GetSegmentCount());
        for (const auto& s : m_segments)
            ar.writeObject(s.get());
        ar.writeI32(m_lineWidth);
        ar.writeU32(m_lineColor);
        ar.writeU32(m_fillColor1);
        ar.writeI32(m_rect.left);
        ar.writeI32(m_rect.top);
        ar.writeI32(m_rect.right);
        ar.writeI32(m_rect.bottom);
        ar.writeU32(m_fillColor2);
        return;
    }
    const int32_t count = ar.readI32();
    // A refused count leaves the outline as it was, since the old segments are dropped only after
    // both checks. A failure further on leaves it partly read.
    if (!AllowedSegmentCounts().contains(count))
        throw ArchiveError(ArchiveError::Cause::BadRecord,
                           GetRuntimeClass()->name + " with " + std::to_string(count) + " segments");
    ar.checkCount(uint64_t(count), kMinSegmentBytes);
    RemoveAllSegments();
    m_segments.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        m_segments.push_back(ar.readOwned<CSegment>(QV_RUNTIME_CLASS(CSegment)));
    m_lineWidth = ar.readI32();
    m_lineColor = ar.readU32();
    m_fillColor1 = ar.readU32();
    m_rect.left = ar.readI32();
    m_rect.top = ar.readI32();
    m_rect.right = ar.readI32();
    m_rect.bottom = ar.readI32();
    // Before version 3 the record has no second colour, and reading one would eat into the data
    // that follows. Using the first colour twice makes the gradient a flat fill.
    m_fillColor2 = ar.documentVersion() >= 3 ? ar.readU32() : m_fillColor1;
}

void COutline::Offset(int32_t dx, int32_t dy)
{
    for (auto& s : m_segments)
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
    if (GetRect() != other.GetRect() || m_lineWidth != other.m_lineWidth || m_lineColor != other.m_lineColor ||
        m_fillColor1 != other.m_fillColor1 || m_fillColor2 != other.m_fillColor2 ||
        m_segments.size() != other.m_segments.size())
        return true;
    for (size_t i = 0; i < m_segments.size(); ++i)
        if (!(*m_segments[i] == *other.m_segments[i]))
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
    return {widened(int64_t(m_rect.left) - m_lineWidth), widened(int64_t(m_rect.top) - m_lineWidth),
            widened(int64_t(m_rect.right) + m_lineWidth), widened(int64_t(m_rect.bottom) + m_lineWidth)};
}

void COutline::CopyFrom(const COutline& other)
{
    // Copying onto itself would clear the very segments to be copied.
    if (&other == this)
        return;
    RemoveAllSegments();
    m_segments.reserve(other.m_segments.size());
    for (const auto& s : other.m_segments)
        m_segments.push_back(std::make_unique<CSegment>(*s));
    m_rect = other.m_rect;
    m_lineWidth = other.m_lineWidth;
    m_lineColor = other.m_lineColor;
    m_fillColor1 = other.m_fillColor1;
    m_fillColor2 = other.m_fillColor2;
}

int COutline::EnsureMinimumSize()
{
    constexpr int32_t kMinWidth = 13;
    constexpr int32_t kMinHeight = 1;
    bool changed = false;
    if (int64_t(m_rect.right) - m_rect.left < kMinWidth) {
        // Near the right edge the box grows to the left instead: left 95, right 97 and canvas
        // right 100 give 87 to 100, while left 10 and right 12 give 10 to 23.
        if (int64_t(m_rect.left) + kMinWidth > g_rcCanvas.right) {
            m_rect.right = g_rcCanvas.right;
            m_rect.left = g_rcCanvas.right - kMinWidth;
        } else {
            m_rect.right = m_rect.left + kMinWidth;
        }
        changed = true;
    }
    if (int64_t(m_rect.bottom) - m_rect.top < kMinHeight) {
        if (int64_t(m_rect.top) + kMinHeight > g_rcCanvas.bottom) {
            m_rect.bottom = g_rcCanvas.bottom;
            m_rect.top = g_rcCanvas.bottom - kMinHeight;
        } else {
            m_rect.bottom = m_rect.top + kMinHeight;
        }
        changed = true;
    }
    return changed ? OnResized() : 0;
}

void COutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    if (m_segments.empty())
        return;
    QPolygon polygon;
    polygon.reserve(qsizetype(m_segments.size()) + 1);
    int32_t lowest = 20000;
    int32_t highest = -20000;
    for (const auto& s : m_segments) {
        const QPoint p(ToDevice(dx, s->x1, zoom), ToDevice(dy, s->y1, zoom));
        lowest = std::min(lowest, p.y());
        highest = std::max(highest, p.y());
        polygon << p;
    }
    // Each segment gave its first end, so the last one's second end completes the line: three
    // segments make four points.
    polygon << QPoint(ToDevice(dx, m_segments.back()->x2, zoom), ToDevice(dy, m_segments.back()->y2, zoom));

    if (m_tracking) {
        painter.drawPolyline(polygon);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The smallest y is the top of the screen, so the first colour is there and the second at the
    // bottom.
    QLinearGradient gradient(0, lowest, 0, highest);
    gradient.setColorAt(0, platform::toQColor(m_fillColor1));
    gradient.setColorAt(1, platform::toQColor(m_fillColor2));
    gradient.setSpread(QGradient::RepeatSpread);
    // The points are scaled by the zoom, the line width is not.
    painter.setPen(QPen(platform::toQColor(m_lineColor), m_lineWidth));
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
    // The bounds include the line width, so the stroke is held inside the canvas along with the
    // box.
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
    if (index < 0 || size_t(index) >= m_segments.size())
        throw std::out_of_range("segment index");
    return *m_segments[size_t(index)];
}

const CSegment& COutline::GetSegment(int32_t index) const
{
    return const_cast<COutline*>(this)->GetSegment(index);
}

void COutline::AddSegment(const CSegment& segment)
{
    // Stores a copy on the heap, so references from GetSegment stay good when the list grows;
    // RemoveAllSegments ends them.
    m_segments.push_back(std::make_unique<CSegment>(segment));
}

void COutline::RemoveAllSegments()
{
    m_segments.clear();
}

void COutline::SetTracking(bool tracking)
{
    m_tracking = tracking;
    // Cleared only at the start, so m_moved can still be read after tracking ends.
    if (tracking)
        m_moved = false;
}

void COutline::DrawStyled(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    painter.save();
    if (m_tracking) {
        // While tracking, the caller's pen is kept and only the fill is switched off.
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(QPen(platform::toQColor(m_lineColor), m_lineWidth));
        painter.setBrush(platform::toQColor(m_fillColor1));
    }
    Draw(painter, dx, dy, zoom);
    painter.restore();
}

void COutline::DrawHandles(QPainter& painter, platform::COLORREF handleColor, bool editing, int32_t dx,
                           int32_t dy) const
{
    DrawOutlineHandles(painter, *this, handleColor, editing, dx, dy, 1.0f);
}
