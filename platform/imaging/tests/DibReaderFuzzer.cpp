#include "platform/imaging/LibraryBitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Input: the header length (uint16, little-endian), the header block and the
// pixel block. Whatever fromDib accepts must convert and read without
// leaving its buffers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const size_t headerLength = std::min<size_t>(size_t(data[0]) | (size_t(data[1]) << 8), size - 2);
    const QByteArrayView header(reinterpret_cast<const char*>(data + 2), qsizetype(headerLength));
    const QByteArrayView bits(reinterpret_cast<const char*>(data + 2 + headerLength),
                              qsizetype(size - 2 - headerLength));
    for (bool topDown : {false, true}) {
        const platform::LibraryBitmap bitmap = platform::LibraryBitmap::fromDib(header, bits, topDown);
        if (bitmap.isNull())
            continue;
        volatile QRgb sink = bitmap.pixel(bitmap.width() - 1, bitmap.height() - 1);
        sink = bitmap.toQImage().pixel(0, 0);
        const platform::LibraryBitmap wide = bitmap.convertedToDepth(24);
        sink = wide.pixel(0, bitmap.height() - 1);
        (void)sink;
    }
    return 0;
}
