#pragma once

#include "annotation/Outline.h"

class CDrawableArray;

// The plain rectangle outline of picture layers and the canvas. The canvas's
// own outline knows the document's objects, so that the canvas cannot be
// shrunk past them.
class CRectOutline : public COutline {
    QV_DECLARE_SERIAL(CRectOutline)

public:
    CRectOutline() = default;
    explicit CRectOutline(const platform::Rect& rect) { m_rect = rect; }

    void SetRect(const platform::Rect& rect) override { m_rect = rect; }
    platform::Rect GetRect() const override { return m_rect; }
    // 4 right edge, 5 corner, 6 bottom edge, 9 and 11 move; others nothing.
    void DragBy(int32_t& dx, int32_t& dy, int hitCode) override;
    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    std::unique_ptr<COutline> Clone() const override;
    // Only the canvas's outline is held: it may not shrink past the objects.
    void ClampRight(int32_t& dx) const override;
    void ClampBottom(int32_t& dy) const override;
    SegmentCountRange AllowedSegmentCounts() const override { return {0, 0}; }

    void SetObjects(const CDrawableArray* objects) { m_objects = objects; }
    const CDrawableArray* GetObjects() const { return m_objects; }

private:
    const CDrawableArray* m_objects = nullptr;  // not owned
};
