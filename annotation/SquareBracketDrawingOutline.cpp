/*
 * Draws a square bracket as eight straight segments, chosen from four cases by the box's long side
 * and the orientation. The box is first converted to device coordinates and all the layout values
 * are derived from that, so the segments need no further scaling.
 */
#include "annotation/SquareBracketDrawingOutline.h"

#include "annotation/ShapeStroke.h"

#include <array>

QV_IMPLEMENT_SERIAL(CSquareBracketDrawingOutline, CBracketDrawingOutline, 1)

void CSquareBracketDrawingOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    // The segments are separate drawLine calls, so it is the round caps, not the join style, that
    // close the corners.
    const ShapeStroke stroke(painter, *this, true);
    const auto [l, t, r, b, hw, hh, cx1, cx2, cy, tall] = LayoutOf(DeviceRect(m_rect, dx, dy, zoom));
    const bool flag = m_orientation == 1;
    // Quarter and three-quarter points of the spine and the tip's reach.
    const int32_t q1 = t + (b - hh - t) / 2;
    // Halfway from the middle to the bottom: with cy 50 and b 100 this is 75. The spine's segments
    // meet at such points.
    const int32_t q3 = cy + (b - cy) / 2;
    const int32_t p1 = l + (cx2 - l) / 2;
    const int32_t p3 = cx1 + (r - cx1) / 2;
    const int32_t z = cy + (b + hh - cy) / 2;
    using Line = std::array<int32_t, 4>;
    // In a tall box orientation 1 points the arms left and the tip right; in a flat one it points
    // the arms up and the tip down. The other orientation mirrors both.
    std::array<Line, 8> lines;
    if (tall && flag)
        lines = {Line{cx2, q1, cx2, t}, {cx2, t, l, t},     {cx2, q1, cx2, b - hh}, {cx2, b - hh, r, b - hh},
                 {r, cy, cx2, cy},      {cx2, cy, cx2, q3}, {l, b, cx2, b},         {cx2, b, cx2, q3}};
    else if (tall)
        lines = {Line{cx2, q3, cx2, cy}, {cx2, cy, l, cy},  {cx2, q3, cx2, b},        {cx2, b, r, b},
                 {r, t, cx2, t},         {cx2, t, cx2, q1}, {l, b - hh, cx2, b - hh}, {cx2, b - hh, cx2, q1}};
    else if (flag)
        lines = {Line{cx2, z, cx2, cy}, {cx2, cy, p1, cy}, {l, t, l, cy},   {l, cy, p1, cy},
                 {p3, cy, cx1, cy},     {cx1, cy, cx1, z}, {p3, cy, r, cy}, {r, cy, r, t}};
    else
        lines = {Line{r, z, r, cy}, {r, cy, p3, cy}, {cx1, t, cx1, cy}, {cx1, cy, p3, cy},
                 {p1, cy, l, cy},   {l, cy, l, z},   {p1, cy, cx2, cy}, {cx2, cy, cx2, t}};
    for (const Line& line : lines)
        painter.drawLine(line[0], line[1], line[2], line[3]);
}

std::unique_ptr<COutline> CSquareBracketDrawingOutline::Clone() const
{
    auto copy = std::make_unique<CSquareBracketDrawingOutline>();
    CloneInto(*copy);
    // Draw picks its case by orientation, so a clone without it could show the bracket flipped
    // while it is dragged.
    copy->SetOrientation(GetOrientation());
    return copy;
}
