#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Packs width pixels of four bytes each (blue, green, red, unused) into three
// bytes each (blue, green, red). Source and destination do not overlap; no
// byte beyond the packed row is written.
using BgrxRowPacker = void (*)(const uint8_t* src, uint8_t* dst, int width);

struct BgrxRowPacking {
    const char* name;
    BgrxRowPacker pack;
};

// The packers this processor can run, fastest first. The last one is plain
// C++ and runs everywhere; all of them give the same bytes.
std::span<const BgrxRowPacking> AvailableBgrxRowPackers();

// The first of them, chosen once.
BgrxRowPacker FastestBgrxRowPacker();

}  // namespace platform
