#pragma once

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

namespace platform {

// One zlib stream (RFC 1950) of the input, packed in chunks of a fixed size
// on up to `workers` threads. Each chunk starts without history, and an
// empty stored block brings each seam to a byte boundary, so the chunks join
// into one stream that any inflater reads. The bytes depend only on the input
// and the level, never on the number of workers.

// Large enough that a chunk's missing history costs little (about 1% more
// bytes on a screen's picture), small enough that a screen's worth keeps
// every core busy to the end.
constexpr size_t kDeflateChunkSize = size_t(1) << 20;

// The most bytes ChunkedDeflateInto can need for an input of the size.
size_t ChunkedDeflateBound(size_t inputSize);
// The stream's length, or 0 when a compressor fails or capacity (at least
// ChunkedDeflateBound) does not suffice.
size_t ChunkedDeflateInto(QByteArrayView input, uint8_t* out, size_t capacity, int level, unsigned workers);

}  // namespace platform
