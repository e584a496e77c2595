#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace platform {

// One complete zlib stream (RFC 1950) of the input at the default level.
// The output is sized by the stream's worst case, so even inputs of a few
// bytes yield a whole stream; nullopt when the compressor fails.
std::optional<QByteArray> DeflateBuffer(QByteArrayView input);

// Inflates one zlib stream that must decode to exactly expectedLength bytes.
// nullopt when the stream is damaged, ends early, holds more data than
// expected, or the expected length cannot come from so short an input.
// Bytes after the end of the stream are ignored.
std::optional<QByteArray> InflateBuffer(QByteArrayView input, qsizetype expectedLength);

}  // namespace platform
