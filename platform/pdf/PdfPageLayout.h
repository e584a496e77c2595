#pragma once

#include <cstdint>

namespace platform {

// The page options of a one-page picture PDF, as the "PDF" settings group
// holds them.
struct PdfPageSettings {
    int32_t paper = 2;        // 0 A4, 1 Legal, any other value Letter
    int32_t orientation = 1;  // 1 portrait, any other value landscape
    int32_t scale = 100;      // per cent of the natural size
    int32_t center = 0;       // non-zero: centre on the page, else use the margins
    int32_t leftMargin = 36;  // points
    int32_t topMargin = 36;   // points
};

struct PdfSize {
    float width = 0;
    float height = 0;
};

// Where the picture goes: the page box and the picture's rectangle, in points
// with the origin at the page's lower-left corner.
struct PdfImagePlacement {
    PdfSize page;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// Resolution used when a picture states none.
inline constexpr int kPdfFallbackDpi = 96;

PdfSize GetPdfPageSize(const PdfPageSettings& settings);

// The horizontal resolution serves both axes; 0 or less counts as 96 dpi.
PdfImagePlacement PlaceImageOnPdfPage(const PdfPageSettings& settings, int imageWidth, int imageHeight,
                                      int horizontalDpi);

}  // namespace platform
