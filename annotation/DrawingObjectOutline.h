#pragma once

#include "annotation/Outline.h"

// The outline of every vector annotation: a box with eight resize handles,
// vertex handles, resizing by an edge or corner that flips when the edge
// crosses the opposite one, and the line-end style.
class CDrawingObjectOutline : public COutline {
    QV_DECLARE_SERIAL(CDrawingObjectOutline)

public:
    // Which edge a drag moves on one axis.
    enum ResizeMode : int32_t { ResizeNone = 0, ResizeFar = 1, ResizeNear = 2 };

    CDrawingObjectOutline() = default;

    void Serialize(platform::Archive& ar) override;
    void Offset(int32_t dx, int32_t dy) override;
    void BeginResize(int hitCode) override;
    int HitTest(platform::Point pt, bool selected) const override;
    bool Differs(const COutline& other) const override;
    platform::Rect GetBounds(bool withDecorations) const override;
    void CopyFrom(const COutline& other) override;
    void SetRect(const platform::Rect& rect) override;
    platform::Rect GetRect() const override { return m_rect; }
    void DragBy(int32_t& dx, int32_t& dy, int hitCode) override;
    std::unique_ptr<COutline> Clone() const override;
    SegmentCountRange AllowedSegmentCounts() const override { return {0, 0}; }

    virtual platform::Rect GetInnerRect() const;
    // Grows r so that it takes in every vertex point.
    void UnionPoints(platform::Rect& r) const;
    virtual void OnCreationDrag() {}
    virtual void AdjustRect(const platform::Rect& in, platform::Rect& out) const { out = in; }
    // Both may change the step (a circle kept circular); the tracker then
    // applies the changed one.
    virtual void ResizeBy(int32_t& dx, int32_t& dy);
    virtual void MoveEdges(int32_t& dx, int32_t& dy);
    virtual void OnMoved(int32_t /*dx*/, int32_t /*dy*/, int /*hitCode*/) {}
    // Vertex codes 14 to 17 move a point of the shape.
    virtual void DragPoint(int32_t /*dx*/, int32_t /*dy*/, int /*hitCode*/) {}
    virtual int HitTestShape(platform::Point /*pt*/) const { return 0; }

    // Vertices within 6 pixels first, then handles 1 to 8 at zoom 1.
    int HitTestHandles(platform::Point pt) const;
    // The segments as one polyline in the line colour and width, with the
    // circles and arrowhead of the line-end style. Lines and leaders draw so.
    void DrawLineWithEnds(QPainter& painter, int32_t dx, int32_t dy, float zoom) const;

    int32_t GetLineEndStyle() const { return m_lineEndStyle; }
    void SetLineEndStyle(int32_t style) { m_lineEndStyle = style; }
    int32_t GetHorizontalResizeMode() const { return m_horizontalMode; }
    int32_t GetVerticalResizeMode() const { return m_verticalMode; }

protected:
    // The outline copy, then this class's fields; subclasses call it from
    // their Clone with a target of their own class.
    void CloneInto(CDrawingObjectOutline& target) const;

private:
    int32_t m_horizontalMode = ResizeNone;
    int32_t m_verticalMode = ResizeNone;
    int32_t m_lineEndStyle = 0;
};
