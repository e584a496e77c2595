#pragma once

#include "annotation/DrawingObject.h"
#include "annotation/DrawingStyle.h"

#include <memory>

struct AnnotationToolState;

// What the editor's insert tools make, and in which style: the style of a
// new callout, drawing or label comes from the ribbon's tool state and the
// annotation settings. The document's factories and the ribbon's gallery
// pictures both go through here, so a gallery item shows what a click with
// it places.
DrawingStyle CalloutToolStyle(const AnnotationToolState& run);
DrawingStyle DrawingToolStyle(const AnnotationToolState& run);
DrawingStyle LabelToolStyle(const AnnotationToolState& run);
// The stamp style (0-5) the next label takes, and the choice of it by the
// Label Settings dialog or the ribbon's Label gallery: both keep it, so each
// shows the other's choice.
int32_t LabelToolStamp();
void ChooseLabelStamp(int32_t style);

// The drawing tool's factory: 0 a line, 5 a text box, any other code a shape
// of CDrawings.
std::unique_ptr<CDrawingObject> MakeDrawing(int shape, const DrawingStyle& style);
