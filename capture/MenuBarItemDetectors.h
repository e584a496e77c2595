#pragma once

#include "platform/core/Geometry.h"

#include <QImage>

#include <optional>

// The desktop's colours the menu-bar detectors look for (0xFFRRGGBB): the
// system style's button shadow and light and its selection colour.
struct MenuColors {
    QRgb shadow = 0;
    QRgb light = 0;
    QRgb highlight = 0;
};

// Where a detector looks: the strip of the menu bar and the click's column,
// in copy coordinates.
struct MenuBarSearch {
    platform::Rect strip;
    int clickX = 0;
    MenuColors colors;
};

// The detectors of a highlighted menu-bar item, one per way of drawing it, on
// one copy of the screen (Format_RGB32, rows top-down). Each gives the item in
// copy coordinates, reaching down to the strip's bottom, or nullopt when its
// pattern is not there or the item is narrower or wider than its limits.
std::optional<platform::Rect> FindMenuBarItemSunken(const QImage& copy, const MenuBarSearch& search);
std::optional<platform::Rect> FindMenuBarItemSelected(const QImage& copy, const MenuBarSearch& search);
std::optional<platform::Rect> FindMenuBarItemContrastEdge(const QImage& copy, const MenuBarSearch& search);
std::optional<platform::Rect> FindMenuBarItemEdge(const QImage& copy, const MenuBarSearch& search);
std::optional<platform::Rect> FindMenuBarItemVista(const QImage& copy, const MenuBarSearch& search);

// The detectors in their order, the first that finds the item deciding.
// Without a visual theme the sunken style is tried first.
std::optional<platform::Rect> FindMenuBarItemByPixels(const QImage& copy, const MenuBarSearch& search,
                                                      bool visualThemeActive);
