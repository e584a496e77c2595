/*
 * Builds in-memory images for tests: the size, depth and resolution are set first, then the bits
 * are allocated and filled from a callback asked once for each pixel, its value packed to the
 * chosen depth.
 */
#include "printing/tests/support/TestImages.h"

#include "imaging/XImage.h"

std::unique_ptr<XImage> MakeDibImage(int width, int height, int bitsPerPixel, int dpi,
                                     const std::function<uint32_t(int x, int y)>& pixel)
{
    auto image = std::make_unique<XImage>();
    image->m_nWidth = width;
    image->m_nHeight = height;
    image->m_nBitsPerPixel = bitsPerPixel;
    image->m_nXResolution = dpi;
    image->m_nYResolution = dpi;
    image->AllocHeader();
    if (bitsPerPixel <= 8)
        image->FillGrayPalette();
    image->m_hDibBits = platform::MemoryBlock::allocate(size_t(image->GetBitsSize()));
    for (int y = 0; y < height; ++y) {
        uint8_t* row = image->GetDibRow(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t v = pixel(x, y);
            switch (bitsPerPixel) {
            case 1:
                // The leftmost pixel is the high bit: x = 10 sets 0x20 in byte 1. OR keeps the
                // pixels already set in that byte.
                if (v)
                    row[x / 8] |= uint8_t(0x80 >> (x % 8));
                break;
            case 4:
                // Even columns take the high nibble: x = 4 with v = 3 gives 0x30 in byte 2, and x
                // = 5 fills its low nibble.
                row[x / 2] |= uint8_t(x % 2 ? v & 0x0F : (v & 0x0F) << 4);
                break;
            case 8:
                row[x] = uint8_t(v);
                break;
            default:
                // Low byte first, so 0xRRGGBB lands as blue, green, red, the byte order of a
                // 24-bit DIB.
                row[3 * x] = uint8_t(v);
                row[3 * x + 1] = uint8_t(v >> 8);
                row[3 * x + 2] = uint8_t(v >> 16);
            }
        }
    }
    return image;
}

std::unique_ptr<XImage> MakeSolidImage(int width, int height, int dpi, uint32_t rgb)
{
    return MakeDibImage(width, height, 24, dpi, [rgb](int, int) { return rgb; });
}
