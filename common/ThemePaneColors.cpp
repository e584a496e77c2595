/*
 * Maps the current visual theme number to a fixed pane colour, with a default for unlisted themes,
 * and derives the frame colour from it.
 */
#include "common/ThemePaneColors.h"

#include "common/VisualThemeSource.h"

using platform::COLORREF;
using platform::RGB;

namespace {
constexpr COLORREF kDarkTheme23Pane = RGB(97, 108, 136);
}

COLORREF GetThemePaneColor()
{
    switch (GetVisualTheme()) {
    case 14:
        return RGB(171, 170, 194);
    case 15:
        return RGB(207, 221, 238);
    case 22:
        return RGB(191, 191, 191);
    case 23:
        return kDarkTheme23Pane;
    case 24:
        return RGB(188, 199, 216);
    default:
        return RGB(159, 200, 242);
    }
}

void GetThemePaneColors(COLORREF& color, COLORREF& frameColor)
{
    color = GetThemePaneColor();
    // Compares the colour, not the theme number, so no other pane may share theme 23's colour.
    frameColor = color == kDarkTheme23Pane ? RGB(192, 192, 192) : RGB(224, 224, 224);
}
