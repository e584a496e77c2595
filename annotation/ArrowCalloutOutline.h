#pragma once

#include "annotation/CalloutOutline.h"

#include <QPolygon>
#include <QRect>

// The block-arrow callouts: a seven-point arrow filling the box, a shaft
// with the text and a head, without segments or tips. Both tips stay at
// (0, 0) and are written so.
class CArrowCalloutOutline : public CCalloutOutline {
public:
    void GetPoints(std::vector<platform::Point>& points) const override;
    void Offset(int32_t dx, int32_t dy) override;
    void DragBy(int32_t& dx, int32_t& dy, int hitCode) override;
    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    SegmentCountRange AllowedSegmentCounts() const override { return {0, 0}; }

protected:
    // The arrow's seven points in device coordinates for the scaled box.
    virtual QPolygon ArrowPoints(const QRect& box) const = 0;
};

// Head at the left, shaft from the right edge.
class CLeftArrowCalloutOutline : public CArrowCalloutOutline {
    QV_DECLARE_SERIAL(CLeftArrowCalloutOutline)

public:
    platform::Rect GetInnerRect() const override;
    std::unique_ptr<COutline> Clone() const override;

protected:
    QPolygon ArrowPoints(const QRect& box) const override;
};

// Head at the right, shaft from the left edge.
class CRightArrowCalloutOutline : public CArrowCalloutOutline {
    QV_DECLARE_SERIAL(CRightArrowCalloutOutline)

public:
    platform::Rect GetInnerRect() const override;
    std::unique_ptr<COutline> Clone() const override;

protected:
    QPolygon ArrowPoints(const QRect& box) const override;
};
