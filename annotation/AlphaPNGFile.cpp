/*
 * Decodes a PNG file into one block of 32-bit pixels and hands it out raw, copied or
 * premultiplied. The constructor opens the file, sets up libpng and calls ReadRows, which
 * validates the header, has PrepareRows make room and then reads the rows. libpng errors jump back
 * into ReadRows and become a refusal text, which the constructor throws. The members are filled
 * only after a complete read.
 */
#include "annotation/AlphaPNGFile.h"

#include "platform/core/PathBytes.h"
#include "platform/core/PictureLimit.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// What a read holds: freed on every way out, including libpng's long jumps
// (which land in ReadRows, whose frame holds nothing that needs destroying).
struct PngRead {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;

    // Each handle is null until acquired, so this also works for a read that stopped halfway.
    // libpng's structures go before the file they read from.
    ~PngRead()
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file)
            std::fclose(file);
    }
};

struct Decoded {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t>* pixels = nullptr;
};

// libpng requires that an error handler not return. The jump lands at the setjmp in ReadRows;
// libpng's own message is dropped.
[[noreturn]] void OnPngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Makes the blocks the rows are read into. Outside ReadRows so that what it
// allocates is never caught between setjmp and longjmp. Rows read one by one
// go into reserved room, which takes memory only as they arrive, so a file
// claiming more rows than it holds costs little; interlaced rows are all
// needed at once.
const char* PrepareRows(PngRead& read, Decoded& out, bool interlaced)
{
    // Static, because the returned pointer is still used after this function has ended.
    static const QByteArray tooLarge = platform::PictureTooLargeText().toUtf8();
    if (!platform::PictureSizeAllowed(out.width, out.height))
        return tooLarge.constData();
    if (!interlaced) {
        // The row loop's resizes stay within this capacity, so they never move the pixels or
        // allocate while a long jump is possible.
        out.pixels->reserve(size_t(out.width) * out.height);
        return nullptr;
    }
    out.pixels->assign(size_t(out.width) * out.height, 0);
    read.rows.resize(out.height);
    for (uint32_t y = 0; y < out.height; ++y)
        read.rows[y] = reinterpret_cast<png_bytep>(out.pixels->data() + size_t(y) * out.width);
    return nullptr;
}

// Returns null on success, else why the file was refused.
const char* ReadRows(PngRead& read, Decoded& out)
{
    // setjmp gives 0 on the direct call and 1 when OnPngError jumps back, so any later libpng
    // error in this function ends here.
    if (setjmp(png_jmpbuf(read.png)))
        return "damaged PNG file";
    png_init_io(read.png, read.file);
    png_read_info(read.png, read.info);
    if (png_get_bit_depth(read.png, read.info) != 8 ||
        png_get_color_type(read.png, read.info) != PNG_COLOR_TYPE_RGB_ALPHA)
        return "not an 8-bit PNG with alpha";
    out.width = png_get_image_width(read.png, read.info);
    out.height = png_get_image_height(read.png, read.info);
    // Puts blue first in memory, so on a little-endian machine a pixel reads as 0xAARRGGBB, the
    // layout of QImage's Format_ARGB32.
    png_set_bgr(read.png);
    const bool interlaced = png_set_interlace_handling(read.png) > 1;
    // Applies the transformations requested above, so it has to follow them and precede the row
    // size check.
    png_read_update_info(read.png, read.info);
    if (png_get_rowbytes(read.png, read.info) != size_t(out.width) * 4)
        return "unexpected row size";
    if (const char* refusal = PrepareRows(read, out, interlaced))
        return refusal;
    if (interlaced) {
        png_read_image(read.png, read.rows.data());
    } else {
        for (uint32_t y = 0; y < out.height; ++y) {
            // Grows by one row before reading it: at width 100 and y 2 the size goes from 200 to
            // 300 and the row lands at offset 200.
            out.pixels->resize(out.pixels->size() + out.width);
            png_read_row(read.png, reinterpret_cast<png_bytep>(out.pixels->data() + size_t(y) * out.width), nullptr);
        }
    }
    png_read_end(read.png, nullptr);
    return nullptr;
}

}  // namespace

AlphaPNGFile::AlphaPNGFile(const QString& path)
{
    PngRead read;
    read.file = std::fopen(platform::PathBytes(path).constData(), "rb");
    if (!read.file)
        throw std::runtime_error("cannot open " + path.toStdString());
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!read.png)
        throw std::runtime_error("libpng could not start");
    read.info = png_create_info_struct(read.png);
    if (!read.info)
        throw std::runtime_error("libpng could not start");
    // Lives in this frame, not in ReadRows, so a long jump cannot skip its destructor.
    std::vector<uint32_t> pixels;
    Decoded decoded{0, 0, &pixels};
    if (const char* refusal = ReadRows(read, decoded))
        throw std::runtime_error(std::string(refusal) + ": " + path.toStdString());
    m_width = decoded.width;
    m_height = decoded.height;
    m_byteSize = m_width * m_height * 4;
    m_pixels = std::move(pixels);
}

AlphaPNGFile::~AlphaPNGFile() = default;

QImage AlphaPNGFile::CreatePremultipliedBitmap() const
{
    if (m_pixels.empty())
        throw std::runtime_error("no pixels");
    QImage image(int(m_width), int(m_height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw std::runtime_error("no memory for the bitmap");
    for (uint32_t y = 0; y < m_height; ++y) {
        const uint32_t* from = m_pixels.data() + size_t(y) * m_width;
        auto* to = reinterpret_cast<uint32_t*>(image.scanLine(int(y)));
        for (uint32_t x = 0; x < m_width; ++x) {
            const uint32_t p = from[x];
            const uint32_t a = p >> 24;
            uint32_t out = a << 24;
            // Weights blue, green and red in turn, rounding down. For 0x80FF4000 alpha is 128, so
            // green 64 becomes 32, red 255 becomes 128, and the result is 0x80802000.
            for (int shift = 0; shift < 24; shift += 8)
                out |= (((p >> shift) & 0xFF) * a / 255) << shift;
            to[x] = out;
        }
    }
    return image;
}

void AlphaPNGFile::CopyPixels(void* destination) const
{
    if (m_pixels.empty() || !destination)
        throw std::runtime_error("no pixels");
    // The caller must supply room for m_byteSize bytes; the size of the destination is not known
    // here.
    std::memcpy(destination, m_pixels.data(), m_byteSize);
}
