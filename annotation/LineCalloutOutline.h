#pragma once

#include "annotation/CalloutOutline.h"

// The outline of the line callouts: a text box framed fully, on one side or
// not at all, and a leader of one to three segments from the box's border
// to the pointer tip. Segment 0 ends at the attach point on the border;
// each segment starts where the one after it ends, so the chain runs
// outward and the start of the last segment is the tip (tip 1).
class CLineCalloutOutline : public CCalloutOutline {
    QV_DECLARE_SERIAL(CLineCalloutOutline)

public:
    enum FrameStyle : int32_t { NoFrame = 0, SideLine = 1, FullFrame = 2 };
    enum Side : int32_t { SideTop = 1, SideRight = 2, SideBottom = 3, SideLeft = 4 };

    CLineCalloutOutline(int32_t frameStyle = FullFrame, int32_t segmentCount = 3);

    void Serialize(platform::Archive& ar) override;
    void SetRect(const platform::Rect& rect) override;
    int OnResized() override;
    // Vertex codes go to DragLeader, which may change or refuse the step.
    void DragBy(int32_t& dx, int32_t& dy, int hitCode) override;
    platform::Rect GetInnerRect() const override;
    platform::Rect GetBounds(bool withDecorations) const override;
    int HitTestShape(platform::Point pt) const override;
    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    bool Differs(const COutline& other) const override;
    void CopyFrom(const COutline& other) override;

    // The default leader for the current box, then the side it leaves.
    virtual void InitLeader() = 0;
    // Moves the whole leader so that it leaves its side at its relative
    // position again.
    void ReattachLeader();
    // Drags a vertex; dx and dy come back as the step actually taken.
    virtual void DragLeader(int32_t& dx, int32_t& dy, int hitCode) = 0;

    // The point of a side at a relative position along it.
    platform::Point AttachPoint(int32_t side, float position) const;
    // Where a border point lies along its side, 0 when the side has no length.
    float RelativePosition(int32_t side, platform::Point p) const;

    int32_t GetFrameStyle() const { return m_frameStyle; }
    int32_t GetLeaderSegments() const { return m_segmentCount; }
    float GetRelativePosition() const { return m_relativePosition; }
    int32_t GetSide() const { return m_side; }

protected:
    void CloneLineCalloutInto(CLineCalloutOutline& target) const;
    // The tip follows the start of the last segment.
    void SyncTip();

    int32_t m_frameStyle;
    int32_t m_segmentCount;
    float m_relativePosition = 0;
    int32_t m_side = SideLeft;
};

// A single straight leader that always stands at right angles to its side.
class CLine1CalloutOutline : public CLineCalloutOutline {
    QV_DECLARE_SERIAL(CLine1CalloutOutline)

public:
    explicit CLine1CalloutOutline(int32_t frameStyle = FullFrame) : CLineCalloutOutline(frameStyle, 1) {}

    void InitLeader() override;
    void OnCreationDrag() override;
    void DragLeader(int32_t& dx, int32_t& dy, int hitCode) override;
    void GetPoints(std::vector<platform::Point>& points) const override;
    std::unique_ptr<COutline> Clone() const override;
    SegmentCountRange AllowedSegmentCounts() const override { return {1, 1}; }
};

// A leader of one to three segments whose bends and tip move freely and
// whose start slides along the border.
class CLine2CalloutOutline : public CLineCalloutOutline {
    QV_DECLARE_SERIAL(CLine2CalloutOutline)

public:
    explicit CLine2CalloutOutline(int32_t frameStyle = FullFrame, int32_t segmentCount = 3)
        : CLineCalloutOutline(frameStyle, segmentCount)
    {
    }

    void InitLeader() override;
    void OnCreationDrag() override;
    void DragLeader(int32_t& dx, int32_t& dy, int hitCode) override;
    void GetPoints(std::vector<platform::Point>& points) const override;
    std::unique_ptr<COutline> Clone() const override;
    SegmentCountRange AllowedSegmentCounts() const override { return {1, 3}; }
};
