#pragma once

#include <QIcon>
#include <QPixmap>

struct AnnotationToolState;

// The pictures of the annotation galleries, drawn here rather than shipped:
// each function returns one strip of 64-pixel-wide pictures.

// Eight highlighters of one strength (0 light, 1 medium, 2 heavy).
QPixmap HighlightStrip(int strength);
// The items of the Drawing, Callout, Label and Tail Style galleries, each
// the object a click with it places, drawn by the object itself in the
// style the tool state gives it.
QPixmap DrawingStrip(const AnnotationToolState& state);
QPixmap CalloutStrip(const AnnotationToolState& state);
QPixmap LabelStrip(const AnnotationToolState& state);
QPixmap TailStyleStrip(const AnnotationToolState& state);
QPixmap LineWidthStrip();

inline constexpr int DrawingItemCount = 15;
inline constexpr int CalloutItemCount = 20;
inline constexpr int LabelItemCount = 6;
inline constexpr int LineWidthItemCount = 10;
inline constexpr int TailStyleItemCount = 9;
