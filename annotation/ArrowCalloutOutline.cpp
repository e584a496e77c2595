/*
 * Draws callouts shaped as a block arrow and works out where their text fits. Draw scales the box
 * to device coordinates, asks the subclass's ArrowPoints for the polygon and fills it with a
 * gradient, or draws just the polygon while tracking. GetInnerRect works on the unscaled box
 * instead. The two must agree on the shaft, which lies between 20 and 80 per cent of the height.
 */
#include "annotation/ArrowCalloutOutline.h"

#include "annotation/HitCodes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include <cmath>

using platform::Point;
using platform::Rect;

QV_IMPLEMENT_SERIAL(CLeftArrowCalloutOutline, CCalloutOutline, 1)
QV_IMPLEMENT_SERIAL(CRightArrowCalloutOutline, CCalloutOutline, 1)

namespace {

// Cuts towards zero, so -2.7 becomes -2, where floor would give -3.
int Trunc(double v)
{
    return int(std::trunc(v));
}

// Rows at 20, 50 and 80 per cent of the box's height.
struct ArrowRows {
    int y20, y50, y80;
};

// A box with top 10 and height 50 gives rows 20, 35 and 50.
ArrowRows RowsOf(const QRect& r)
{
    const double top = r.top();
    const double height = r.height();
    return {Trunc(top + 0.2 * height), Trunc(top + 0.5 * height), Trunc(top + 0.8 * height)};
}

}  // namespace

void CArrowCalloutOutline::GetPoints(std::vector<Point>& points) const
{
    points.clear();
}

void CArrowCalloutOutline::Offset(int32_t dx, int32_t dy)
{
    m_rect.offset(dx, dy);
}

void CArrowCalloutOutline::DragBy(int32_t& dx, int32_t& dy, int hitCode)
{
    if (hitCode == HitMove)
        Offset(dx, dy);
    else
        ResizeBy(dx, dy);
    // Runs after a plain move as well as after a resize.
    OnResized();
}

void CArrowCalloutOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    const QRect box = Rect{ToDevice(dx, m_rect.left, zoom), ToDevice(dy, m_rect.top, zoom),
                           ToDevice(dx, m_rect.right, zoom), ToDevice(dy, m_rect.bottom, zoom)}
                          .toQRect();
    const QPolygon arrow = ArrowPoints(box);
    // Returns before any painter state is set, so the tracking shape uses the pen and brush the
    // caller chose.
    if (IsTracking()) {
        painter.drawPolygon(arrow);
        return;
    }
    QLinearGradient gradient(0, box.top(), 0, box.top() + box.height());
    gradient.setColorAt(0, platform::toQColor(GetFillColor1()));
    gradient.setColorAt(1, platform::toQColor(GetFillColor2()));
    gradient.setSpread(QGradient::RepeatSpread);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The line width is passed on as it is; zoom scales the box but not the pen.
    painter.setPen(QPen(platform::toQColor(GetLineColor()), GetLineWidth()));
    painter.setBrush(gradient);
    painter.drawPolygon(arrow);
    painter.restore();
}

QPolygon CLeftArrowCalloutOutline::ArrowPoints(const QRect& box) const
{
    const int RL = box.left();
    const int RT = box.top();
    // QRect::right() is left + width - 1, so the sum is used to reach the true edge: left 0 and
    // width 100 give 100, not 99.
    const int RR = box.left() + box.width();
    const int RB = box.top() + box.height();
    const ArrowRows y = RowsOf(box);
    // The head takes the left 40 per cent: a box from 10 to 110 puts its base at 50. The points
    // run along the shaft's top, round the head and back along its bottom.
    const int xh = Trunc(0.4 * (RR - RL) + RL);
    return QPolygon({{RR, y.y20}, {xh, y.y20}, {xh, RT}, {RL, y.y50}, {xh, RB}, {xh, y.y80}, {RR, y.y80}});
}

QPolygon CRightArrowCalloutOutline::ArrowPoints(const QRect& box) const
{
    const int RL = box.left();
    const int RT = box.top();
    const int RR = box.left() + box.width();
    const int RB = box.top() + box.height();
    const ArrowRows y = RowsOf(box);
    const int xh = Trunc(0.6 * (RR - RL) + RL);
    return QPolygon({{RL, y.y20}, {xh, y.y20}, {xh, RT}, {RR, y.y50}, {xh, RB}, {xh, y.y80}, {RL, y.y80}});
}

Rect CLeftArrowCalloutOutline::GetInnerRect() const
{
    const double L = m_rect.left, T = m_rect.top;
    const double W = m_rect.right - m_rect.left, H = m_rect.bottom - m_rect.top;
    // The margins are truncated before use, unlike in the right arrow. For L = 0 and W = 110, c is
    // 7, so the text runs from 29 to 103; the right arrow gives 7 to 80.
    const int c = Trunc(0.07 * W);
    const int d = Trunc(0.06 * H);
    return {Trunc(L + 0.2 * W + c), Trunc(T + 0.2 * H + d), m_rect.right - c, Trunc(T + 0.8 * H - d)};
}

Rect CRightArrowCalloutOutline::GetInnerRect() const
{
    const double L = m_rect.left, T = m_rect.top;
    const double W = m_rect.right - m_rect.left, H = m_rect.bottom - m_rect.top;
    return {Trunc(L + 0.07 * W), Trunc(T + 0.2 * H + 0.06 * H), Trunc(L + 0.8 * W - 0.07 * W),
            Trunc(T + 0.8 * H - 0.06 * H)};
}

std::unique_ptr<COutline> CLeftArrowCalloutOutline::Clone() const
{
    auto copy = std::make_unique<CLeftArrowCalloutOutline>();
    // The arrow classes have no fields of their own, so nothing else is copied; a field added to
    // one would need copying here.
    CloneCalloutInto(*copy);
    return copy;
}

std::unique_ptr<COutline> CRightArrowCalloutOutline::Clone() const
{
    auto copy = std::make_unique<CRightArrowCalloutOutline>();
    CloneCalloutInto(*copy);
    return copy;
}
