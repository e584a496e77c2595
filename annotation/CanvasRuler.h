#pragma once

#include "platform/core/Geometry.h"

#include <optional>
#include <vector>

class QPainter;
class QPalette;
class QSize;

// One mark of the inch ruler along an edge of the editor view.
struct RulerMark {
    enum class Kind { Tick, Dot };
    Kind kind = Kind::Tick;
    // Client coordinate along the edge.
    int32_t pos = 0;
    // The inch number shown at the mark, when it lies over the canvas.
    std::optional<int> label;
    friend bool operator==(const RulerMark&, const RulerMark&) = default;
};

// The marks along one edge, from just before the canvas to the end of the
// client area: canvasStart is the canvas's edge in client coordinates,
// zoomedExtent its zoomed length, resolution the document's pixels per inch.
std::vector<RulerMark> RulerMarks(int32_t canvasStart, int32_t zoomedExtent, int32_t clientExtent, int resolution,
                                  float zoom);

// The bands along the top and left edges with the part beside the canvas
// lighter, the marks and their inch numbers.
void DrawCanvasRuler(QPainter& painter, platform::Point canvasTopLeft, platform::Size zoomedCanvas, QSize client,
                     int resolution, float zoom, const QPalette& palette);
