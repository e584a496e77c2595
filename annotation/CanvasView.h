#pragma once

#include "platform/core/Geometry.h"

// What the canvas needs of the editor view that shows it.
class CanvasView {
public:
    virtual ~CanvasView() = default;
    // 1.0 = 100 %.
    virtual float GetZoom() const = 0;
    virtual platform::Point DocumentToClient(platform::Point pt) const = 0;
    // Lays the view out again after the canvas changed.
    virtual void RecalcLayout() = 0;
};
