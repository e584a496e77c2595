#pragma once

#include "platform/core/Geometry.h"

#include <QPainter>

class COutline;

// Sets the painter up for an unfilled shape and restores it when it goes:
// no brush; a tracked outline keeps the band's pen, any other strokes
// anti-aliased in its line colour and width (the width is not zoomed).
class ShapeStroke {
public:
    ShapeStroke(QPainter& painter, const COutline& outline, bool roundEnds = false);
    ~ShapeStroke();
    ShapeStroke(const ShapeStroke&) = delete;
    ShapeStroke& operator=(const ShapeStroke&) = delete;

private:
    QPainter& m_painter;
};

// The outline's rectangle on the device: each edge offset + trunc(v x zoom).
platform::Rect DeviceRect(const platform::Rect& r, int32_t dx, int32_t dy, float zoom);

// An arc of the ellipse inscribed in box, with angles measured clockwise from
// the positive x axis in degrees, as the shape tables give them.
void DrawClockwiseArc(QPainter& painter, const platform::Rect& box, int startDegrees, int sweepDegrees);
