/*
 * Translates gallery item numbers and typed sizes into the colours, class codes, line ends and
 * font heights used for drawing. The functions share only constant tables, and ChooseDrawStyle
 * alone changes the state passed to it.
 */
#include "shell/ribbon/AnnotationToolRules.h"

#include "platform/core/MulDiv.h"
#include "settings/AnnotationToolState.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 8> HighlightHues = {
    0xFFFF00,  // yellow
    0xFF0000,  // red
    0x00FF00,  // green
    0x0000FF,  // blue
    0x00FFFF,  // cyan
    0xFF00FF,  // magenta
    0x400080,  // purple
    0x000000,  // black
};
constexpr std::array<uint32_t, 3> HighlightStrengths = {0x50, 0x80, 0xB0};
constexpr double MaxPoints = 1638;

}  // namespace

uint32_t HighlightColorOf(int item)
{
    if (item < 0 || item >= int(HighlightHues.size() * HighlightStrengths.size()))
        return 0x80FFFF00;
    // Each strength spans eight hues: item 10 is strength 1, hue 2, giving 0x8000FF00.
    return HighlightStrengths[size_t(item) / HighlightHues.size()] << 24 |
           HighlightHues[size_t(item) % HighlightHues.size()];
}

int CalloutShapeCodeOf(int calloutStyle)
{
    switch (calloutStyle) {
    case 0:
        return 16;
    case 1:
        return 17;
    default:
        return calloutStyle - 2;
    }
}

int DrawingShapeCodeOf(int drawStyle)
{
    if (drawStyle <= 7)
        return 0;
    // Item 8 takes code 5 out of turn, so 9 to 12 give 1 to 4 and 13 resumes at 6.
    if (drawStyle == 8)
        return 5;
    if (drawStyle <= 12)
        return drawStyle - 8;
    return drawStyle - 7;
}

void ChooseDrawStyle(AnnotationToolState& state, int drawStyle)
{
    state.drawStyle = drawStyle;
    // Line-end styles count from 1; other items leave the previous one in place.
    if (drawStyle >= 0 && drawStyle < 8)
        state.drawLineStyle = drawStyle + 1;
}

int LabelStyleOf(int item)
{
    return item >= 0 && item <= 5 ? item : 0;
}

int FontSizeItemOf(int points)
{
    for (size_t i = 0; i < std::size(FontSizeItems); ++i) {
        if (FontSizeItems[i] == points)
            return int(i);
    }
    return 0;
}

std::optional<int32_t> FontHeightFromSizeText(const QString& text, int pixelsPerInch)
{
    bool ok = false;
    const double points = text.trimmed().toDouble(&ok);
    if (!ok || points < 1 || points > MaxPoints)
        return std::nullopt;
    // Fractions of a point are dropped first: 12.9 at 96 pixels per inch gives -(12 * 96 / 72) =
    // -16.
    return -platform::MulDiv(int(points), pixelsPerInch, 72);
}
