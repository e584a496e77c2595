/*
 * Draws, hit-tests, stores and compares the stamp behind a label's number, with m_style choosing
 * between an ellipse, a triangle and a rectangle. Triangle supplies the corners to both HitTest
 * and Draw, so the clickable area and the painted shape follow one calculation, on the document
 * box and on the device box. A style value outside the enum behaves as a square in both. State
 * that is not specific to the stamp is left to the base class.
 */
#include "annotation/LabelOutline.h"

#include "annotation/HitCodes.h"
#include "annotation/OutlineGeometry.h"
#include "platform/framework/Archive.h"

#include <QPainter>
#include <QPolygon>

QV_IMPLEMENT_SERIAL(CLabelOutline, CDrawingObjectOutline, 1)

namespace {

// Share of the box width, on each side, outside the central area that
// always hits.
constexpr double kCentralMargin = 0.32;

}  // namespace

std::array<platform::Point, 3> CLabelOutline::Triangle(int32_t style, const platform::Rect& box)
{
    const int32_t l = box.left;
    const int32_t t = box.top;
    const int32_t r = box.right;
    const int32_t b = box.bottom;
    const int32_t midX = l + ((r - l) >> 1);
    const int32_t midY = t + ((b - t) >> 1);
    switch (style) {
    case StyleArrowRight:
        return {{{l, t + 1}, {l, b - 1}, {r - 1, t + ((r - l) >> 1)}}};
    case StyleArrowLeft:
        return {{{l + 1, midY}, {r - 1, t + 1}, {r - 1, b - 1}}};
    case StyleArrowDown:
        return {{{midX, b - 1}, {l + 1, t + 1}, {r, t + 1}}};
    default:
        // Reached for StyleTriangle, as callers check IsTriangular first. A box from (0, 0) to
        // (20, 20) gives the apex (10, 1) and the base corners (1, 19) and (20, 19).
        return {{{midX, t + 1}, {l + 1, b - 1}, {r, b - 1}}};
    }
}

void CLabelOutline::Serialize(platform::Archive& ar)
{
    CDrawingObjectOutline::Serialize(ar);
    if (ar.IsStoring())
        ar.writeI32(m_style);
    else
        m_style = ar.readI32();
}

int CLabelOutline::HitTest(platform::Point pt, bool) const
{
    // The inset comes from the width and serves both axes: a 100 by 100 box gives 32 and leaves a
    // 36 by 36 centre.
    const auto c = static_cast<int32_t>(m_rect.width() * kCentralMargin);
    platform::Rect central = m_rect;
    central.inflate(-c, -c);
    if (central.contains(pt))
        return HitMove;
    bool hit = false;
    if (IsTriangular(m_style)) {
        const auto [p, q, r] = Triangle(m_style, m_rect);
        hit = PointInTriangle(p, q, r, pt) != 0;
    } else if (m_style == StyleCircle) {
        hit = HitTestEllipse(pt, m_rect) != HitNothing;
    } else {
        hit = m_rect.contains(pt);
    }
    return hit ? HitMove : HitNothing;
}

bool CLabelOutline::Differs(const COutline& other) const
{
    const auto* label = dynamic_cast<const CLabelOutline*>(&other);
    if (!label || label->m_style != m_style)
        return true;
    return CDrawingObjectOutline::Differs(other);
}

platform::Rect CLabelOutline::GetBounds(bool) const
{
    return CDrawingObjectOutline::GetBounds(false);
}

void CLabelOutline::CopyFrom(const COutline& other)
{
    // A source of another type leaves the style as it is, while the common state is still copied.
    if (const auto* label = dynamic_cast<const CLabelOutline*>(&other))
        m_style = label->m_style;
    CDrawingObjectOutline::CopyFrom(other);
}

void CLabelOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    // The box is scaled before Triangle runs, so the one-unit insets of the corners stay one
    // device unit at any zoom.
    const platform::Rect r{ToDevice(dx, m_rect.left, zoom), ToDevice(dy, m_rect.top, zoom),
                           ToDevice(dx, m_rect.right, zoom), ToDevice(dy, m_rect.bottom, zoom)};
    painter.save();
    // A tracked stamp keeps the painter's pen and brush.
    if (!IsTracking()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(platform::toQColor(GetFillColor1()));
        painter.setPen(QPen(platform::toQColor(GetLineColor()), GetLineWidth()));
    }
    if (IsTriangular(m_style)) {
        const auto [p, q, s] = Triangle(m_style, r);
        painter.drawPolygon(QPolygon({p.toQPoint(), q.toQPoint(), s.toQPoint()}));
    } else if (m_style == StyleCircle) {
        painter.drawEllipse(QRectF(r.left, r.top, r.width(), r.height()));
    } else {
        painter.drawRect(QRectF(r.left, r.top, r.width(), r.height()));
    }
    painter.restore();
}

std::unique_ptr<COutline> CLabelOutline::Clone() const
{
    auto copy = std::make_unique<CLabelOutline>(m_style);
    CloneInto(*copy);
    return copy;
}
