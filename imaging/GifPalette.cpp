/*
 * Chooses 256 colours for a picture and maps the bitmap onto them. A 24-bit source is first
 * simplified in a private copy, which serves only to build the octree palette; the mapping itself
 * reads the original bitmap. A process-wide counter records each call.
 */
#include "imaging/GifPalette.h"

#include "imaging/NeuQuantizer.h"
#include "imaging/Quantizer.h"
#include "platform/imaging/PackedDib.h"

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

constexpr int kGifColors = 256;
constexpr int kOctreeColorBits = 7;
constexpr int kNeuQuantSampling = 10;

std::atomic<uint64_t> g_quantizations{0};

}  // namespace

platform::LibraryBitmap QuantizeForGif(const platform::LibraryBitmap& bitmap, const uint8_t* header,
                                       const uint8_t* bits)
{
    // Counted before the checks, so refused pictures count too. Relaxed order is enough, as no
    // other data depends on the counter.
    g_quantizations.fetch_add(1, std::memory_order_relaxed);
    const auto info = platform::BITMAPINFOHEADER::parse(
        QByteArrayView(reinterpret_cast<const char*>(header), platform::BITMAPINFOHEADER::kSize));
    // A negative height, which marks a top-down DIB, is refused here as well.
    if (!info || info->biWidth <= 0 || info->biHeight <= 0)
        return {};
    const int width = info->biWidth;
    const int height = info->biHeight;
    QByteArray reduced;
    const uint8_t* source = bits;
    if (info->biBitCount == 24) {
        reduced = QByteArray(reinterpret_cast<const char*>(bits), platform::DibStride(width, 24) * height);
        NeuQuantizer().ReducePixels(reinterpret_cast<uint8_t*>(reduced.data()), width, height, true, kNeuQuantSampling);
        source = reinterpret_cast<const uint8_t*>(reduced.constData());
    }
    CQuantizer octree(kGifColors, kOctreeColorBits);
    if (!octree.BuildFromDIB(header, source))
        return {};
    // The table must hold every leaf while WritePalette fills it, and is then cut to 256; a tree
    // of 200 leaves still yields 256 entries.
    std::vector<platform::RGBQUAD> palette(std::max<size_t>(kGifColors, octree.GetLeafCount()));
    octree.WritePalette(palette.data());
    palette.resize(kGifColors);
    for (platform::RGBQUAD& entry : palette)
        entry.rgbReserved = 0;
    return bitmap.mappedToPalette(8, palette);
}

uint64_t GifQuantizationCount()
{
    return g_quantizations.load(std::memory_order_relaxed);
}
