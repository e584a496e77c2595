#pragma once

#include <vector>

class QPainter;
class XImage;
struct PlacedBand;

// Draws the bands on several threads when the painter paints plainly on an
// image in memory, each band into the page columns no later band overwrites,
// so the page ends up as if they were drawn one by one; advances the
// progress and pumps events as bands finish, and starts no further band once
// the print is cancelled. False, with nothing drawn, when the painter or the
// bands do not allow it.
bool DrawBandsOnImagePage(QPainter& painter, const XImage& image, const std::vector<PlacedBand>& bands);
