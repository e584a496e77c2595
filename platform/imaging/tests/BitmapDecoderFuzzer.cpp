#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/ImageContent.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PngCodec.h"

#include <cstdint>
#include <cstdlib>

// Our own readers of untrusted files. Whatever BMP or DIB they accept must
// be a sound picture that our writer turns into a file they read back the
// same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    for (platform::ImageContent content : {platform::ImageContent::Tga, platform::ImageContent::Pict})
        platform::LooksLike(content, bytes);
    platform::SniffImageContent(bytes);
    platform::DecodePng(bytes);
    platform::DecodeJpeg(bytes);
    for (const auto& dib : {platform::DecodeBmp(bytes), platform::DecodeDib(bytes)}) {
        if (!dib)
            continue;
        if (!dib->isValid())
            std::abort();
        const auto again = platform::DecodeBmp(platform::EncodeBmp(*dib, platform::BmpCompression::RunLength));
        if (!again || again->bits != dib->bits)
            std::abort();
    }
    return 0;
}
