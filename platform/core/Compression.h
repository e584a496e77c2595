#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

// One complete zlib stream (RFC 1950) of the input at the default level.
// The output is sized by the stream's worst case, so even inputs of a few
// bytes yield a whole stream; nullopt when the compressor fails.
std::optional<QByteArray> DeflateBuffer(QByteArrayView input);

// The most bytes the zlib stream of an input of the size can take.
size_t DeflateBound(size_t inputSize);
// The same stream as DeflateBuffer, written to out, which has room for
// capacity bytes (DeflateBound of the input's size suffices); the stream's
// length, or 0 when the compressor fails or the room does not suffice.
size_t DeflateInto(QByteArrayView input, uint8_t* out, size_t capacity);

// Inflates one zlib stream that must decode to exactly expectedLength bytes.
// nullopt when the stream is damaged, ends early, holds more data than
// expected, or the expected length cannot come from so short an input.
// Bytes after the end of the stream are ignored.
std::optional<QByteArray> InflateBuffer(QByteArrayView input, qsizetype expectedLength);

}  // namespace platform
