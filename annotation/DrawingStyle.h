#pragma once

#include "platform/core/Color.h"
#include "platform/core/LogFont.h"

#include <cstdint>

// The style a new drawing object starts from: filled by the document's
// factories from the ribbon's current tool settings.
struct DrawingStyle {
    platform::COLORREF textColor = 0;
    platform::COLORREF lineColor = 0;
    platform::COLORREF fillColor1 = 0xFFFFFF;
    platform::COLORREF fillColor2 = 0x9B9B9B;
    const platform::LOGFONTW* font = nullptr;  // not owned
    int32_t lineWidth = 1;
    int32_t lineEndStyle = 1;
};
