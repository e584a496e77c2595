#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A stretch of bytes, counted from the start of a block.
struct ByteStretch {
    size_t offset = 0;
    size_t length = 0;
};

// The stretches of a private anonymous mapping (bytes .. bytes + length) that
// may hold a byte other than zero. A page the process never touched has no
// page frame and no swap slot behind it and reads as zero, so a check that
// looks for set bytes need not fault it in: under virtualisation faulting in
// a cleared screen-sized block costs tens of milliseconds, reading it when
// present a fraction of one. The whole range when the kernel does not say.
std::vector<ByteStretch> PossiblyWrittenStretches(const uint8_t* bytes, size_t length);

}  // namespace platform
