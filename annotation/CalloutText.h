#pragma once

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/LogFont.h"

#include <QTextCharFormat>

// Text measures shared by the callouts and their in-place editor. Stored
// font heights are pixels at 96 pixels per inch; the editor works in points
// rounded to whole points, as twentieths (twips).

// trunc(|lfHeight| x zoom x 72 / 96 + 0.5) x 20.
int32_t FontHeightTwips(int32_t lfHeight, float zoom);
inline qreal TwipsToPoints(int32_t twips)
{
    return twips / 20.0;
}

// Height, weight, italic, underline, strike-out, face name (exact),
// pitch-and-family and character set; width, escapement, orientation,
// precision and quality do not count.
bool FontEquals(const platform::LOGFONTW& a, const platform::LOGFONTW& b);

// The whole character format of a callout's font at a zoom: size, effects,
// weight, face, the text colour and a background of the balloon's first
// fill colour.
QTextCharFormat BuildCharFormat(const platform::LOGFONTW& font, float zoom, platform::COLORREF textColor,
                                platform::COLORREF backColor);
// A format that sets the size only.
QTextCharFormat SizeOnlyFormat(int32_t twips);

enum VerticalAlignment : int32_t { AlignTop = 0, AlignMiddle = 1, AlignBottom = 2 };

// What the editor measured of its laid-out text.
struct TextExtent {
    int lineCount = 1;
    int32_t selectionTwips = 0;  // character height of the selection
    int32_t firstLineY = 0;      // top of the first and the last line
    int32_t lastLineY = 0;
};

// The formatting rectangle that places the text block in the client
// rectangle for the alignment. One line is taken as 1.5 character heights;
// several lines measure from the first to the last line plus one average
// line, with 5 pixels more for middle alignment. Text taller than the
// client keeps the whole client.
platform::Rect AlignedFormattingRect(const platform::Rect& client, int32_t alignment, const TextExtent& text);

// Paragraph alignment codes of the editor's tool state: 1 left, 2 right,
// 3 centre.
Qt::Alignment ParagraphAlignmentFromCode(int32_t code);
