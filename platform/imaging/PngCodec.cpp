/*
 * Turns PNG bytes in memory into a packed DIB and back, using libpng. Decoding checks the
 * signature, lets readRows pick a DIB depth from the header and unpack the rows, then packs index
 * rows and adds colour table and resolution; encoding sets up the libpng structs and leaves the
 * header and rows to writeRows. Both directions share one error path: png_error calls onError,
 * which stores the message in the caller's ErrorText and jumps back to the setjmp in readRows or
 * writeRows. These return false, and the public function frees the libpng structs before it
 * reports the text.
 */
#include "platform/imaging/PngCodec.h"

#include "platform/core/PictureLimit.h"

#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Borrows the caller's bytes, so they must outlive the reading. The field at never passes size,
// because readFromMemory checks before it advances.
struct ReadCursor {
    const png_byte* data;
    size_t size;
    size_t at;
};

// Lives in the public function's frame, outside the one that holds setjmp, so the message is still
// there after the jump.
struct ErrorText {
    char text[200] = {};
};

void readFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // Since at is never above size, the subtraction cannot wrap, whereas at + length might. With
    // 10 bytes, at 8, a request for 4 is refused because only 2 are left.
    if (cursor->size - cursor->at < length)
        png_error(png, "The file is cut short.");
    std::memcpy(out, cursor->data + cursor->at, length);
    cursor->at += length;
}

void writeToMemory(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// libpng falls back on its stdio flush when given no function, and that would take the QByteArray
// pointer for a FILE.
void flushNothing(png_structp) {}

// libpng requires that an error handler does not return, so this one leaves by the long jump. A
// message longer than 199 characters is cut, as snprintf keeps room for the closing zero.
[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

// Replaces libpng's default, which prints to stderr; a warning does not stop the decoding or
// encoding.
void onWarning(png_structp, png_const_charp) {}

// What the file becomes in the DIB, decided from its header before reading.
struct Layout {
    int dibBits = 0;       // 1, 4, 8, 24 or 32
    int fileBits = 0;      // bits per pixel of the unpacked file rows we get
    bool indexed = false;  // the DIB has a colour table
};

// Everything between setjmp and the last libpng call is plain C data, so the
// long jump skips no destructor; the output blocks belong to the caller.
// Colour rows go straight into the picture's own block; index rows into
// rows, to be packed.
bool readRows(png_structp png, png_infop info, Layout* layout, png_uint_32* width, png_uint_32* height, PackedDib* dib,
              std::vector<png_byte>* rows, std::vector<png_bytep>* pointers, std::vector<png_color>* palette,
              int* paletteSize, png_uint_32* ppmX, png_uint_32* ppmY)
{
    // Converted before setjmp, so no temporary of the conversion is alive when png_error jumps.
    static const QByteArray tooLarge = PictureTooLargeText().toUtf8();
    // The jump is valid only while this function is still running, so each libpng call that reads
    // the file has to stay below this line and inside this function.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, width, height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    // Checked before any row memory is taken, since width and height are mere claims of the
    // header.
    if (!PictureSizeAllowed(*width, *height))
        png_error(png, tooLarge.constData());

    // A tRNS chunk can come with palette, grey or RGB pictures. It rules out the indexed form
    // below, and the picture becomes 32 bits.
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (bitDepth == 16)
        png_set_strip_16(png);
    if ((colorType == PNG_COLOR_TYPE_PALETTE || colorType == PNG_COLOR_TYPE_GRAY) && !transparency) {
        layout->indexed = true;
        // A DIB depth of 2 is not used, so 2-bit indices go into 4 bits. Grey of 16 bits arrives
        // here already marked for stripping and becomes 8.
        layout->dibBits = bitDepth == 1 ? 1 : bitDepth <= 4 ? 4 : 8;
        if (bitDepth < 8)
            png_set_packing(png);  // one index per byte; packed again below
        layout->fileBits = 8;
        if (colorType == PNG_COLOR_TYPE_PALETTE) {
            png_colorp colors = nullptr;
            if (png_get_PLTE(png, info, &colors, paletteSize) == 0)
                png_error(png, "The palette is missing.");
            // Copied because the entries belong to info, which DecodePng destroys before it fills
            // the colour table.
            palette->assign(colors, colors + *paletteSize);
        } else {
            // Spreads the grey levels evenly from 0 to 255: 2 bits give 4 levels, 0, 85, 170 and
            // 255. A depth of 16 counts as 8, because the samples are stripped to one byte, which
            // gives 256 levels.
            const int levels = 1 << std::min(bitDepth, 8);
            *paletteSize = levels;
            palette->resize(size_t(levels));
            for (int i = 0; i < levels; ++i) {
                const auto v = png_byte(i * 255 / (levels - 1));
                (*palette)[size_t(i)] = png_color{v, v, v};
            }
        }
    } else {
        // paletteSize stays 0 on this branch, even for a palette picture with transparency, so
        // DecodePng writes no colour table.
        if (colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(png);
        if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
            if (bitDepth < 8)
                png_set_expand_gray_1_2_4_to_8(png);
            png_set_gray_to_rgb(png);
        }
        const bool alpha = transparency || (colorType & PNG_COLOR_MASK_ALPHA);
        if (transparency)
            png_set_tRNS_to_alpha(png);
        // DIB pixels are stored blue first, PNG pixels red first.
        png_set_bgr(png);
        layout->dibBits = alpha ? 32 : 24;
        layout->fileBits = layout->dibBits;
    }
    // The result is the number of passes, 1 for a plain file and 7 for an interlaced one. It has
    // to be asked for before png_read_update_info, which fixes the row layout from the
    // transformations set so far.
    const bool interlaced = png_set_interlace_handling(png) > 1;
    png_read_update_info(png, info);
    const size_t stride = size_t(*width) * size_t(layout->fileBits / 8);
    // The buffers below are laid out by stride, so a longer libpng row would run over its end. A
    // 24-bit row 5 pixels wide must be exactly 15 bytes.
    if (png_get_rowbytes(png, info) != stride)
        png_error(png, "The picture has an unexpected row layout.");
    if (!layout->indexed) {
        // Untouched pages of the block cost nothing, so a file claiming more
        // rows than it holds still costs little.
        *dib = PackedDib::createForOverwrite(int(*width), int(*height), layout->dibBits);
        if (dib->isNull())
            png_error(png, "Insufficient memory!");
        // Each pass of an interlaced file fills in more pixels of earlier rows, so all rows must
        // be reachable at once.
        if (interlaced) {
            pointers->resize(*height);
            for (png_uint_32 y = 0; y < *height; ++y)
                (*pointers)[y] = dib->scanLine(int(y));
            png_read_image(png, pointers->data());
        } else {
            for (png_uint_32 y = 0; y < *height; ++y)
                png_read_row(png, dib->scanLine(int(y)), nullptr);
        }
    } else if (interlaced) {
        rows->resize(stride * *height);
        pointers->resize(*height);
        for (png_uint_32 y = 0; y < *height; ++y)
            (*pointers)[y] = rows->data() + size_t(y) * stride;
        png_read_image(png, pointers->data());
    } else {
        // Reserved room takes memory only as rows arrive: a file claiming
        // more rows than it holds costs little.
        rows->reserve(stride * *height);
        for (png_uint_32 y = 0; y < *height; ++y) {
            // The reserve above keeps this from reallocating. The new row is the last stride
            // bytes, and a short file raises its error at the first row it lacks.
            rows->resize(rows->size() + stride);
            png_read_row(png, rows->data() + rows->size() - stride, nullptr);
        }
    }
    // Reads on to the end chunk, so a file cut after its pixels still fails.
    png_read_end(png, nullptr);
    int unit = 0;
    // Without a metre unit, pHYs gives only the pixel's shape, which is no resolution.
    if (png_get_pHYs(png, info, ppmX, ppmY, &unit) == 0 || unit != PNG_RESOLUTION_METER)
        *ppmX = *ppmY = 0;
    return true;
}

// Packs one index per byte into dibBits per index, leftmost pixel in the highest bits. At 4 bits,
// pixel 0 gets shift 4 and pixel 1 shift 0, so indices 3 and 10 become 0x3A. The bits are ORed in,
// so dst must start out as zeroes.
void packIndices(const png_byte* src, uint8_t* dst, png_uint_32 width, int dibBits)
{
    if (dibBits == 8) {
        std::memcpy(dst, src, width);
        return;
    }
    const int perByte = 8 / dibBits;
    for (png_uint_32 x = 0; x < width; ++x) {
        const int shift = 8 - dibBits * (int(x % perByte) + 1);
        dst[x / perByte] = uint8_t(dst[x / perByte] | ((src[x] & ((1 << dibBits) - 1)) << shift));
    }
}

std::optional<QByteArray> fail(QString* error, const char* text)
{
    if (error)
        *error = QString::fromLatin1(text);
    return std::nullopt;
}

// Writes header, palette, resolution and rows under its own setjmp. Its locals are plain data, and
// rowBuffer belongs to the caller, so the jump skips no destructor. rowBuffer is used only at 16
// bits and must then hold 3 bytes per pixel.
bool writeRows(png_structp png, png_infop info, const PackedDib& dib, bool alpha, std::vector<png_byte>* rowBuffer)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const int bits = dib.bitCount();
    const auto width = png_uint_32(dib.width());
    const auto height = png_uint_32(dib.height());
    png_set_compression_level(png, kPngCompressionLevel);
    if (bits <= 8) {
        png_set_IHDR(png, info, width, height, bits, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_color colors[256];
        const int entries = DibColorTableEntries(bits);
        for (int i = 0; i < entries; ++i) {
            const RGBQUAD c = dib.color(i);
            colors[i] = png_color{c.rgbRed, c.rgbGreen, c.rgbBlue};
        }
        png_set_PLTE(png, info, colors, entries);
    } else {
        png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    }
    if (dib.dpiX() > 0 && dib.dpiY() > 0)
        png_set_pHYs(png, info, png_uint_32(PelsPerMeterFromDpi(dib.dpiX())),
                     png_uint_32(PelsPerMeterFromDpi(dib.dpiY())), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // Indexed rows go out as they are. Rows of more than 8 bits are blue first, including those
    // that the 16-bit branch builds.
    if (bits > 8)
        png_set_bgr(png);
    // The header promised three channels, so libpng has to drop the fourth byte of each pixel.
    if (bits == 32 && !alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (png_uint_32 y = 0; y < height; ++y) {
        const uint8_t* row = dib.scanLine(int(y));
        if (bits == 16) {
            png_byte* out = rowBuffer->data();
            for (png_uint_32 x = 0; x < width; ++x) {
                // The 5-5-5 pixel is low byte first, with blue in the lowest bits and the top bit
                // ignored. Repeating the upper three bits of a channel below it stretches 0..31 to
                // 0..255: 31 gives 248 | 7 = 255, and 16 gives 128 | 4 = 132.
                const unsigned pixel = unsigned(row[2 * x]) | unsigned(row[2 * x + 1]) << 8;
                const unsigned b = pixel & 0x1F, g = (pixel >> 5) & 0x1F, r = (pixel >> 10) & 0x1F;
                out[3 * x] = png_byte((b << 3) | (b >> 2));
                out[3 * x + 1] = png_byte((g << 3) | (g >> 2));
                out[3 * x + 2] = png_byte((r << 3) | (r >> 2));
            }
            row = out;
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

// Looks at the fourth byte of each pixel and stops at the first that is not 0. Other depths give
// false without a scan.
bool DibHasAlpha(const PackedDib& dib)
{
    if (dib.bitCount() != 32)
        return false;
    const auto* p = reinterpret_cast<const uint8_t*>(dib.bits.constData());
    for (qsizetype i = 3; i < dib.bits.size(); i += 4) {
        if (p[i] != 0)
            return true;
    }
    return false;
}

std::optional<PackedDib> DecodePng(QByteArrayView file, QString* error)
{
    auto failed = [error](const char* text) -> std::optional<PackedDib> {
        if (error)
            *error = QString::fromLatin1(text);
        return std::nullopt;
    };
    if (file.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(file.data()), 0, 8) != 0)
        return failed("The file is not a PNG file.");
    ErrorText errorText;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errorText, onError, onWarning);
    if (!png)
        return failed("Insufficient memory!");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        // info does not exist yet, so only the read struct is freed.
        png_destroy_read_struct(&png, nullptr, nullptr);
        return failed("Insufficient memory!");
    }
    ReadCursor cursor{reinterpret_cast<const png_byte*>(file.data()), size_t(file.size()), 0};
    png_set_read_fn(png, &cursor, readFromMemory);

    Layout layout;
    png_uint_32 width = 0, height = 0, ppmX = 0, ppmY = 0;
    PackedDib dib;
    std::vector<png_byte> rows;
    std::vector<png_bytep> pointers;
    std::vector<png_color> palette;
    int paletteSize = 0;
    const bool ok =
        readRows(png, info, &layout, &width, &height, &dib, &rows, &pointers, &palette, &paletteSize, &ppmX, &ppmY);
    // Comes before the test of ok, so that success and failure both free the structs.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        return failed(errorText.text);

    // Index pictures get their DIB only now, when all rows have really arrived. The rows lie width
    // bytes apart, without padding, which matches the stride in readRows.
    if (layout.indexed) {
        dib = PackedDib::create(int(width), int(height), layout.dibBits);
        if (dib.isNull())
            return failed("Insufficient memory!");
        for (png_uint_32 y = 0; y < height; ++y)
            packIndices(rows.data() + size_t(y) * width, dib.scanLine(int(y)), width, layout.dibBits);
    }
    // Stops at the shorter of the file's palette and the DIB's table, so extra palette entries are
    // dropped.
    for (int i = 0; i < paletteSize && i < DibColorTableEntries(layout.dibBits); ++i) {
        const png_color& c = palette[size_t(i)];
        dib.setColor(i, RGBQUAD{c.blue, c.green, c.red, 0});
    }
    // pHYs values are unsigned 32-bit numbers; capping them first keeps the cast from turning a
    // huge one negative.
    dib.setDpi(DpiFromPelsPerMeter(int32_t(std::min<png_uint_32>(ppmX, INT32_MAX))),
               DpiFromPelsPerMeter(int32_t(std::min<png_uint_32>(ppmY, INT32_MAX))));
    return dib;
}

std::optional<QByteArray> EncodePng(const PackedDib& dib, QString* error)
{
    if (!dib.isValid())
        return fail(error, "The picture is empty or damaged.");
    ErrorText errorText;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errorText, onError, onWarning);
    if (!png)
        return fail(error, "Insufficient memory!");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return fail(error, "Insufficient memory!");
    }
    QByteArray out;
    out.reserve(dib.bits.size() / 2);
    png_set_write_fn(png, &out, writeToMemory, flushNothing);
    // Allocated here rather than in writeRows, so that an error jump cannot leak it. Depths other
    // than 16 leave it empty.
    std::vector<png_byte> rowBuffer(dib.bitCount() == 16 ? size_t(dib.width()) * 3 : 0);
    const bool ok = writeRows(png, info, dib, DibHasAlpha(dib), &rowBuffer);
    png_destroy_write_struct(&png, &info);
    if (!ok)
        return fail(error, errorText.text);
    return out;
}

}  // namespace platform
