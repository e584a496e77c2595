#pragma once

#include <QRect>

namespace platform {
class PrintTarget;
}

// The height of a printed text font: the stored height scaled by the
// printer's over the screen's horizontal resolution, truncated.
int ScalePrintFontHeight(int height, int printerDpi, int screenDpi);
// The height of a header or footer band, or of a note line.
int PrintLineHeight(int fontHeight);

// The header texts at the top of the page, left, centred and right, each
// macro-expanded; an empty text draws nothing.
void PrintHeader(platform::PrintTarget& target);
// The footer texts at the bottom of the page.
void PrintFooter(platform::PrintTarget& target);
// The image's note under or above the printed image (its rectangle on the
// page), as wide as the image or the page, broken at words.
void PrintNote(platform::PrintTarget& target, QSize page, QRect printed);
