/*
 * Looks after the two pointer tips of a balloon outline: stores them, moves them and finds the
 * triangle each one forms with the body. After a tip is dragged or read, OnResized runs so that
 * the shape can respond to its final position. Hit testing starts from the segments and looks for
 * those that meet at a tip.
 */
#include "annotation/CalloutOutline.h"

#include "annotation/HitCodes.h"
#include "annotation/OutlineGeometry.h"
#include "platform/framework/Archive.h"

QV_IMPLEMENT_ABSTRACT(CCalloutOutline, CDrawingObjectOutline, 1)

void CCalloutOutline::Serialize(platform::Archive& ar)
{
    CDrawingObjectOutline::Serialize(ar);
    if (ar.IsStoring()) {
        ar.writeI32(m_tip1.x);
        ar.writeI32(m_tip1.y);
        ar.writeI32(m_tip2.x);
        ar.writeI32(m_tip2.y);
        return;
    }
    // The shape's default tips first: a document older than version 6
    // keeps the default second tip.
    SetRect(m_rect);
    m_tip1.x = ar.readI32();
    m_tip1.y = ar.readI32();
    if (ar.documentVersion() >= 6) {
        m_tip2.x = ar.readI32();
        m_tip2.y = ar.readI32();
    }
    OnResized();
}

void CCalloutOutline::GetPoints(std::vector<platform::Point>& points) const
{
    points = {m_tip1, m_tip2};
}

// Each test excludes the other tip's handle: code 15 skips the first block and moves tip 2 alone,
// while 9 passes both.
void CCalloutOutline::OnMoved(int32_t dx, int32_t dy, int hitCode)
{
    if (hitCode != HitVertex + 1) {
        m_tip1.x += dx;
        m_tip1.y += dy;
    }
    if (hitCode != HitVertex) {
        m_tip2.x += dx;
        m_tip2.y += dy;
    }
}

void CCalloutOutline::DragPoint(int32_t dx, int32_t dy, int hitCode)
{
    OnMoved(dx, dy, hitCode);
    OnResized();
}

// The match is exact, so a tip that no segment ends on gives false. The last match counts: of six
// segments, a match at index 3 yields the start of 3 and the end of 4, while one at index 5 has no
// follower and fails.
bool CCalloutOutline::TipTriangle(platform::Point tip, platform::Point& start, platform::Point& end) const
{
    int32_t last = -1;
    for (int32_t i = 0; i < GetSegmentCount(); ++i) {
        const CSegment& s = GetSegment(i);
        if (s.x2 == tip.x && s.y2 == tip.y)
            last = i;
    }
    if (last < 0 || last + 1 >= GetSegmentCount())
        return false;
    start = {GetSegment(last).x1, GetSegment(last).y1};
    end = {GetSegment(last + 1).x2, GetSegment(last + 1).y2};
    return true;
}

int CCalloutOutline::HitTestShape(platform::Point pt) const
{
    for (const platform::Point tip : {m_tip1, m_tip2}) {
        platform::Point start;
        platform::Point end;
        if (TipTriangle(tip, start, end) && PointInTriangle(start, tip, end, pt))
            return HitMove;
    }
    return HitNothing;
}

// An outline of another kind counts as different.
bool CCalloutOutline::Differs(const COutline& other) const
{
    const auto* callout = dynamic_cast<const CCalloutOutline*>(&other);
    if (!callout || callout->m_tip1 != m_tip1)
        return true;
    return CDrawingObjectOutline::Differs(other);
}

void CCalloutOutline::CopyFrom(const COutline& other)
{
    if (const auto* callout = dynamic_cast<const CCalloutOutline*>(&other)) {
        m_tip1 = callout->m_tip1;
        m_tip2 = callout->m_tip2;
    }
    CDrawingObjectOutline::CopyFrom(other);
}

// The tips are copied last, so they replace whatever the base step left in the target.
void CCalloutOutline::CloneCalloutInto(CCalloutOutline& target) const
{
    CloneInto(target);
    target.m_tip1 = m_tip1;
    target.m_tip2 = m_tip2;
}
