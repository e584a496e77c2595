#pragma once

#include <QImage>
#include <cstdint>

// Paint a rectangle, or a rectangle with rounded corners (corner: the
// diameter of the corner ellipse), of the ARGB fill colour with a stroke of
// strokeWidth pixels and a drop shadow onto target. left/top/right/bottom
// are target pixels, right and bottom exclusive. The shape is built in an
// ARGB buffer and laid over the target as it stands (the colour values are
// not weighted by their own alpha): target = source + target x (255 - source
// alpha) / 255 in each byte, held to 255. A 32-bit target is changed in
// place; any other is converted to Format_ARGB32 first. Nothing is painted
// for a width or height below 1 or when the work buffer cannot be had.
void DrawEffectRect(QImage& target, int left, int top, int right, int bottom, uint32_t fill, int strokeWidth,
                    uint32_t strokeColour, float shadowOpacity, int shadowDistance, int shadowSize, float shadowAngle);
void DrawEffectRoundRect(QImage& target, int left, int top, int right, int bottom, int corner, uint32_t fill,
                         int strokeWidth, uint32_t strokeColour, float shadowOpacity, int shadowDistance,
                         int shadowSize, float shadowAngle);

// The blend of the effect rectangles: lays the ARGB image source over target
// with its top-left corner at (x, y), by the rule above.
void BlendOverAsStored(QImage& target, const QImage& source, int x, int y);
