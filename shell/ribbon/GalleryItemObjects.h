#pragma once

#include <memory>

class CDrawable;
struct AnnotationToolState;

// What a click with an item of an annotation gallery places, made by the
// editor's own factories in the style the tool state gives it after the
// item is chosen. The gallery's picture of the item is this object drawn.
std::unique_ptr<CDrawable> DrawingItemObject(const AnnotationToolState& state, int item);
std::unique_ptr<CDrawable> CalloutItemObject(const AnnotationToolState& state, int item);
std::unique_ptr<CDrawable> LabelItemObject(const AnnotationToolState& state, int item);
// A line of the drawing tool ending in the callout tail style of the item.
std::unique_ptr<CDrawable> TailStyleItemObject(const AnnotationToolState& state, int item);
