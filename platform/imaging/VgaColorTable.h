#pragma once

#include "platform/core/DibHeaders.h"

#include <array>

namespace platform {

// The standard 16 VGA colours, in their usual index order.
constexpr std::array<RGBQUAD, 16> kVgaColorTable = {{
    {0, 0, 0, 0},
    {0, 0, 128, 0},
    {0, 128, 0, 0},
    {0, 128, 128, 0},
    {128, 0, 0, 0},
    {128, 0, 128, 0},
    {128, 128, 0, 0},
    {128, 128, 128, 0},
    {192, 192, 192, 0},
    {0, 0, 255, 0},
    {0, 255, 0, 0},
    {0, 255, 255, 0},
    {255, 0, 0, 0},
    {255, 0, 255, 0},
    {255, 255, 0, 0},
    {255, 255, 255, 0},
}};

}  // namespace platform
