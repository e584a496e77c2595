#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the annotation galleries, drawn here rather than shipped:
// each function returns one strip of 64-pixel-wide pictures.

// Eight highlighters of one strength (0 light, 1 medium, 2 heavy).
QPixmap HighlightStrip(int strength);
// Lines with their line-end styles, the text box, then the shapes.
QPixmap DrawingStrip();
QPixmap CalloutStrip();
QPixmap LabelStrip();
QPixmap LineWidthStrip();
QPixmap TailStyleStrip();

inline constexpr int DrawingItemCount = 15;
inline constexpr int CalloutItemCount = 20;
inline constexpr int LabelItemCount = 6;
inline constexpr int LineWidthItemCount = 10;
inline constexpr int TailStyleItemCount = 9;

// A small picture for a ribbon button: a glyph drawn in a 32-pixel square.
QIcon RibbonGlyph(const QString& glyph);
