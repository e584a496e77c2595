/*
 * Turns a stored font, a zoom and measured text into what a Qt text editor needs: character
 * formats, a paragraph alignment and the rectangle to lay the text out in. The functions keep no
 * state. BuildCharFormat takes its size from FontHeightTwips and SizeOnlyFormat and adds the other
 * properties on top.
 */
#include "annotation/CalloutText.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kTwipsPerInch = 1440;

}  // namespace

int32_t FontHeightTwips(int32_t lfHeight, float zoom)
{
    // The sign of lfHeight is dropped, after the conversion to double so that the most negative
    // value also has an absolute value. A height of -15 at zoom 1.5 gives 16.875 points, is
    // rounded to 17 and returns 340.
    const double points = std::abs(double(lfHeight)) * double(zoom) * 72.0 / platform::kLogPixelsY;
    return int32_t(std::trunc(points + 0.5)) * 20;
}

bool FontEquals(const platform::LOGFONTW& a, const platform::LOGFONTW& b)
{
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.faceName() == b.faceName() &&
           a.lfPitchAndFamily == b.lfPitchAndFamily && a.lfCharSet == b.lfCharSet;
}

QTextCharFormat SizeOnlyFormat(int32_t twips)
{
    QTextCharFormat format;
    format.setFontPointSize(TwipsToPoints(twips));
    return format;
}

QTextCharFormat BuildCharFormat(const platform::LOGFONTW& font, float zoom, platform::COLORREF textColor,
                                platform::COLORREF backColor)
{
    QTextCharFormat format = SizeOnlyFormat(FontHeightTwips(font.lfHeight, zoom));
    format.setForeground(platform::toQColor(textColor));
    format.setBackground(platform::toQColor(backColor));
    format.setFontFamilies({font.faceName()});
    // A weight of 0 is LOGFONT's default and becomes 400; 900 is cut to 700, and 600 stays 600.
    const int weight = font.lfWeight >= platform::FW_BOLD ? platform::FW_BOLD
                       : font.lfWeight <= 0               ? platform::FW_NORMAL
                                                          : font.lfWeight;
    format.setFontWeight(weight);
    format.setFontItalic(font.lfItalic != 0);
    format.setFontUnderline(font.lfUnderline != 0);
    format.setFontStrikeOut(font.lfStrikeOut != 0);
    return format;
}

platform::Rect AlignedFormattingRect(const platform::Rect& client, int32_t alignment, const TextExtent& text)
{
    if (alignment != AlignMiddle && alignment != AlignBottom)
        return client;
    int64_t h = 0;
    // A count of 0 or 1 goes this way, which keeps the division by lineCount - 1 below from
    // dividing by zero. 240 twips give 360 x 96 / 1440 = 24 pixels.
    if (text.lineCount <= 1) {
        h = int64_t(std::trunc(text.selectionTwips * 1.5)) * platform::kLogPixelsY / kTwipsPerInch;
    } else {
        const int64_t span = int64_t(text.lastLineY) - text.firstLineY;
        // Three lines with tops at 0 and 40 give 40 + 40 / 2 = 60, or 65 for middle. A client from
        // 0 to 100 then becomes 17 to 82 for middle and 40 to 100 for bottom.
        h = span + span / (text.lineCount - 1);
        if (alignment == AlignMiddle)
            h += 5;
    }
    platform::Rect r = client;
    const int64_t clientHeight = client.height();
    if (clientHeight <= h)
        return r;
    if (alignment == AlignMiddle) {
        r.top += int32_t((clientHeight - h) / 2);
        r.bottom = int32_t(r.top + h);
    } else {
        r.top = int32_t(r.bottom - h);
    }
    return r;
}

Qt::Alignment ParagraphAlignmentFromCode(int32_t code)
{
    switch (code) {
    case 2:
        return Qt::AlignRight;
    case 3:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}
