#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

// Where a raw deflate stream (RFC 1951) keeps its final block: the bit that
// marks it final and the bit just past its end-of-block code. Bits count
// from the first byte's least significant bit, as deflate packs them.
struct DeflateFinalBlock {
    size_t finalFlagBit = 0;
    size_t endBit = 0;
};

// Walks the blocks of a stream that fills exactly size bytes (what follows
// the final block is padding inside the last byte). nullopt when the stream
// is damaged, uses a reserved code, or does not end in its last byte.
std::optional<DeflateFinalBlock> FindFinalBlock(const uint8_t* stream, size_t size);

}  // namespace platform
