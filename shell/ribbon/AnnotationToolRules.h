#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct AnnotationToolState;

// How the ribbon's choices translate into what the editor draws with.

// The colour of a highlighter of the Highlight gallery as 0xAARRGGBB: three
// strengths of eight colours; any other item gives medium yellow.
uint32_t HighlightColorOf(int item);
// The callout class code of a Callout gallery item.
int CalloutShapeCodeOf(int calloutStyle);
// The drawing class code of a Drawing gallery item: the line items, the
// text box, then the shapes.
int DrawingShapeCodeOf(int drawStyle);
// Takes a Drawing gallery item as the drawing tool's style: a line item also
// sets the line-end style the line is drawn with.
void ChooseDrawStyle(AnnotationToolState& state, int drawStyle);
// The label style of a Label gallery item; unknown items give style 0.
int LabelStyleOf(int item);

// The sizes the font-size box offers, in points.
inline constexpr int FontSizeItems[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The box item of a size in points; sizes not offered give item 0.
int FontSizeItemOf(int points);
// The font height (negative: a character height in pixels) for text typed
// or chosen in the size box, with spaces and tabs around it. Nothing for
// text that is not a number, empty text and sizes below 1 point or above
// 1638 points.
std::optional<int32_t> FontHeightFromSizeText(const QString& text, int pixelsPerInch);
