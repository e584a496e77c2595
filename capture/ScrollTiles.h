#pragma once

#include <QString>

#include <cstdint>

class ScreenRectSource;
class XImage;

constexpr int IDS_DOCUMENT_CAPTURE_FAILED = 3619;

// The tiles of a scrolling capture: bands of the area kept as BMP files in
// the program's temporary folder ("tmp00000.bmp", ...) while scrolling, and
// joined into the capture buffers at the end. State: g_ScrollCapture.

// Starts the numbering and the stitched height and width of a new capture
// at 0.
void BeginScrollTiles();
QString BuildTileFileName(int index);
// Writes the tile (a 24-bit DIB) as the next BMP file; true only when the
// whole file was written.
bool SaveTileFile(const XImage& tile);
// Grabs the band of the area's width and the given height whose bottom lies
// bottomOffset pixels above the area's bottom and writes it as the next tile:
// 1 when the tile was written whole, else 0 (nothing counted).
int GrabVerticalTile(int height, int bottomOffset, const ScreenRectSource& source);
// The horizontal direction's tile: the band of the area's height and the
// given width whose right edge lies rightOffset pixels left of the area's
// right edge; 1 when it was written whole, else 0 (nothing counted).
int GrabHorizontalTile(int width, int rightOffset, const ScreenRectSource& source);
// The length of the largest tile file; 0 when one cannot be opened.
int64_t GetLargestTileFileSize();
// Joins the tiles, tile 0 on top, into the capture buffers, deleting each
// file once read; with appendBottomBand the margin band is grabbed first as
// the last tile. 1 when the buffers hold the picture; otherwise 0 with
// message 3619 (or 3129 for memory) shown and no picture.
int StitchScrollTiles(bool appendBottomBand, const ScreenRectSource& source);
// Joins horizontal tiles, tile 0 at the left, after grabbing the margin band
// at the area's right edge as the last one; the same results and messages
// as StitchScrollTiles.
int StitchHorizontalTiles(const ScreenRectSource& source);
