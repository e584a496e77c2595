#pragma once

#include "annotation/Segment.h"
#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/framework/RuntimeClass.h"

#include <memory>
#include <vector>

class QPainter;

// The canvas rectangle in document coordinates; moved outlines stay inside it.
extern platform::Rect g_rcCanvas;

// How many segments an outline class may hold; a file whose outline has
// another count is refused, since the class's drawing and editing rely on it.
struct SegmentCountRange {
    int32_t min = 0;
    int32_t max = 0;
    bool contains(int64_t n) const { return n >= min && n <= max; }
};

// The vector shape every drawable owns: an ordered list of segments drawn as
// a filled polygon, a bounding rectangle, line width and colours.
class COutline : public platform::CObject {
    QV_DECLARE_SERIAL(COutline)

public:
    COutline();
    ~COutline() override;
    COutline(const COutline&) = delete;
    COutline& operator=(const COutline&) = delete;

    void Serialize(platform::Archive& ar) override;

    virtual void Offset(int32_t dx, int32_t dy);
    virtual void BeginResize(int hitCode);
    virtual int HitTest(platform::Point pt, bool selected) const;
    virtual void GetPoints(std::vector<platform::Point>& points) const;
    virtual bool Differs(const COutline& other) const;
    // The rectangle widened by the line width; subclasses add their decorations.
    virtual platform::Rect GetBounds(bool withDecorations) const;
    virtual void CopyFrom(const COutline& other);
    virtual void SetRect(const platform::Rect& rect) = 0;
    virtual platform::Rect GetRect() const = 0;
    virtual void DragBy(int32_t& dx, int32_t& dy, int hitCode) = 0;
    virtual int EnsureMinimumSize();
    virtual void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const;
    // A new outline of the same class holding the same shape.
    virtual std::unique_ptr<COutline> Clone() const = 0;
    virtual int OnResized();
    virtual void ClampOffset(int32_t& dx, int32_t& dy) const;
    virtual void ClampLeft(int32_t& dx) const;
    virtual void ClampTop(int32_t& dy) const;
    virtual void ClampRight(int32_t& dx) const;
    virtual void ClampBottom(int32_t& dy) const;
    virtual SegmentCountRange AllowedSegmentCounts() const = 0;

    int32_t GetSegmentCount() const { return int32_t(m_segments.size()); }
    // Throws std::out_of_range for an index outside the list.
    CSegment& GetSegment(int32_t index);
    const CSegment& GetSegment(int32_t index) const;
    void AddSegment(const CSegment& segment);
    void RemoveAllSegments();

    // A tracking outline is the tracker's working copy: it draws only its
    // shape, with the painter's pen. Starting to track clears the moved flag.
    void SetTracking(bool tracking);
    bool IsTracking() const { return m_tracking; }
    bool WasMoved() const { return m_moved; }
    void SetMoved(bool moved) { m_moved = moved; }

    // Draw with this outline's own pen and fill (or, while tracking, with the
    // painter's pen and no fill); the painter's state is restored afterwards.
    void DrawStyled(QPainter& painter, int32_t dx, int32_t dy, float zoom) const;
    void DrawHandles(QPainter& painter, platform::COLORREF handleColor, bool editing, int32_t dx, int32_t dy) const;

    int32_t GetLineWidth() const { return m_lineWidth; }
    void SetLineWidth(int32_t width) { m_lineWidth = width; }
    platform::COLORREF GetLineColor() const { return m_lineColor; }
    void SetLineColor(platform::COLORREF c) { m_lineColor = c; }
    platform::COLORREF GetFillColor1() const { return m_fillColor1; }
    void SetFillColor1(platform::COLORREF c) { m_fillColor1 = c; }
    platform::COLORREF GetFillColor2() const { return m_fillColor2; }
    void SetFillColor2(platform::COLORREF c) { m_fillColor2 = c; }

protected:
    platform::Rect m_rect{0, 0, 2, 2};

private:
    std::vector<std::unique_ptr<CSegment>> m_segments;
    bool m_tracking = false;
    int32_t m_lineWidth = 0;
    platform::COLORREF m_lineColor = platform::RGB(0, 0, 0);
    platform::COLORREF m_fillColor1 = platform::RGB(255, 255, 255);
    platform::COLORREF m_fillColor2 = platform::RGB(255, 255, 255);
    bool m_moved = false;
};

// Device coordinate of a document value: offset + trunc(value x zoom).
int32_t ToDevice(int32_t offset, int32_t value, float zoom);
