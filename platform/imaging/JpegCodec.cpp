/*
 * Writes and reads JPEG through libjpeg, whose errors come back by a long jump instead of a
 * return. encodeRows and decodeRows hold the setjmp and the libjpeg calls; the public functions
 * around them own the C++ objects, check or clamp the input and turn the message into the caller's
 * error text. Encoding pulls rows from a callback and writes into a growing QByteArray. Decoding
 * fills the picture row by row, and DecodeJpeg adds the colour table and resolution afterwards.
 */
#include "platform/imaging/JpegCodec.h"

#include "platform/core/PictureLimit.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace platform {

namespace {

// base must stay the first member: libjpeg hands back a pointer to it, which jumpOnJpegError casts
// to the whole struct.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg's default handler ends the process, and a handler may not return to libjpeg. The message
// is formatted before the jump, while cinfo is still intact.
[[noreturn]] void jumpOnJpegError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Drops libjpeg's warnings and traces, so recoverable damage neither prints anything nor stops the
// decoding.
void ignoreJpegMessage(j_common_ptr, int) {}

// The encoder's output goes straight into the caller's QByteArray: libjpeg's
// own memory destination grows its buffer by copies into fresh pages and
// leaves a last copy to make, each page faulted in one at a time. The room
// first given, a quarter of the pixels' size, holds a picture's file at any
// usual quality; only the pages the file fills are touched.
struct ByteArrayDestination {
    // First for the same reason as in JpegErrorManager: the callbacks cast cinfo->dest to this
    // struct.
    jpeg_destination_mgr base;
    QByteArray* out;
    qsizetype firstRoom;
};

// An exception must not pass through libjpeg's C frames. The catch block is left by a normal
// return before the caller raises the libjpeg error.
bool resizeWithoutThrowing(QByteArray& bytes, qsizetype size)
{
    try {
        bytes.resize(size);
        return true;
    } catch (...) {
        return false;
    }
}

// Must follow every growth of the array, since resizing may move the data and leave libjpeg's
// pointer stale.
void offerRoomFrom(ByteArrayDestination* dest, qsizetype used)
{
    dest->base.next_output_byte = reinterpret_cast<JOCTET*>(dest->out->data()) + used;
    dest->base.free_in_buffer = size_t(dest->out->size() - used);
}

void startOutput(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<ByteArrayDestination*>(cinfo->dest);
    if (!resizeWithoutThrowing(*dest->out, dest->firstRoom))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 10);
    offerRoomFrom(dest, 0);
}

boolean growOutput(j_compress_ptr cinfo)
{
    // Called only once the whole room is filled.
    auto* dest = reinterpret_cast<ByteArrayDestination*>(cinfo->dest);
    // The array's size is the number of bytes written, as no room is left. It doubles, 4096 to
    // 8192 for example, and writing goes on at the old end.
    const qsizetype used = dest->out->size();
    if (used > std::numeric_limits<qsizetype>::max() / 2 || !resizeWithoutThrowing(*dest->out, used * 2))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 10);
    offerRoomFrom(dest, used);
    return TRUE;
}

void finishOutput(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<ByteArrayDestination*>(cinfo->dest);
    // Shrinking keeps the allocation: nothing is copied.
    dest->out->resize(dest->out->size() - qsizetype(dest->base.free_in_buffer));
}

// The JFIF density fields have 16 bits.
UINT16 densityFromDpi(int dpi)
{
    return UINT16(std::clamp(dpi, 1, 65535));
}

J_COLOR_SPACE colorSpaceOf(JpegPixelLayout layout)
{
    switch (layout) {
    case JpegPixelLayout::Grey:
        return JCS_GRAYSCALE;
    case JpegPixelLayout::Rgb:
        return JCS_RGB;
    case JpegPixelLayout::Bgr:
        return JCS_EXT_BGR;
    case JpegPixelLayout::Bgrx:
        return JCS_EXT_BGRX;
    }
    return JCS_RGB;
}

int componentsOf(JpegPixelLayout layout)
{
    switch (layout) {
    case JpegPixelLayout::Grey:
        return 1;
    case JpegPixelLayout::Bgrx:
        return 4;
    default:
        return 3;
    }
}

// Everything between setjmp and the last libjpeg call is plain C data, so
// the long jump skips no destructor.
bool encodeRows(const JpegRows& rows, int quality, QByteArray* out, char* message)
{
    jpeg_compress_struct cinfo;
    JpegErrorManager err;
    ByteArrayDestination dest;
    // The error manager must be in place before the first call that can fail.
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = jumpOnJpegError;
    err.message[0] = '\0';
    // A libjpeg error in any call below lands here with a nonzero value.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    dest.base.init_destination = startOutput;
    dest.base.empty_output_buffer = growOutput;
    dest.base.term_destination = finishOutput;
    dest.out = out;
    // A 1000 by 800 picture starts with 600000 bytes, a tiny one with 4096. The product is formed
    // in qsizetype to avoid int overflow.
    dest.firstRoom = std::max<qsizetype>(4096, qsizetype(rows.width) * rows.height * 3 / 4);
    cinfo.dest = &dest.base;
    cinfo.image_width = JDIMENSION(rows.width);
    cinfo.image_height = JDIMENSION(rows.height);
    cinfo.input_components = componentsOf(rows.layout);
    cinfo.in_color_space = colorSpaceOf(rows.layout);
    // Needs the input colour space set above, and resets quality and density, so those are set
    // after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1;  // dots per inch
    cinfo.X_density = densityFromDpi(rows.dpiX > 0 ? rows.dpiX : 96);
    cinfo.Y_density = densityFromDpi(rows.dpiY > 0 ? rows.dpiY : 96);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The pointer has to stay valid just for the one write call, which lets the callback reuse
        // a single buffer. The cast only satisfies libjpeg's signature.
        JSAMPROW row = const_cast<JSAMPROW>(rows.row(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// Plain values filled in by decodeRows. They live in the caller, so they outlast the libjpeg
// object.
struct DecodeState {
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    int components = 0;
    bool adobeInverted = false;
    int dpiX = 0;
    int dpiY = 0;
};

// Unit 2 is dots per centimetre: 118 becomes 299.72, rounded to 300. Other units give only an
// aspect ratio, reported as 0.
int dpiFromDensity(UINT8 unit, UINT16 density)
{
    if (unit == 1)
        return density;
    if (unit == 2)
        return int(std::lround(density * 2.54));
    return 0;
}

// One decoded CMYK row as blue, green, red.
void cmykRowToBgr(const JSAMPLE* src, uint8_t* dst, JDIMENSION width, bool adobeInverted)
{
    for (JDIMENSION x = 0; x < width; ++x, src += 4, dst += 3) {
        // Adobe writes CMYK inverted; k scales the other three.
        int c = src[0], m = src[1], yy = src[2], k = src[3];
        // Brings both kinds to the form where 255 means no ink. Plain 0, 255, 255, 0 becomes 255,
        // 0, 0, 255, which is pure red.
        if (!adobeInverted) {
            c = 255 - c;
            m = 255 - m;
            yy = 255 - yy;
            k = 255 - k;
        }
        // With c = 200 and k = 128 the red value is 25600 / 255 = 100. The factors are at most
        // 255, so the result fits a byte.
        dst[0] = uint8_t(yy * k / 255);
        dst[1] = uint8_t(m * k / 255);
        dst[2] = uint8_t(c * k / 255);
    }
}

// Rows go straight into the picture's own block, made once the header has
// said its size (only CMYK rows pass through one row of their own). Both
// blocks belong to the caller, so the long jump skips no destructor.
bool decodeRows(QByteArrayView file, DecodeState* state, PackedDib* dib, std::vector<JSAMPLE>* cmykRow, char* message)
{
    // Built before setjmp and static, so a long jump has no destructor to skip.
    static const QByteArray tooLarge = PictureTooLargeText().toUtf8();
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = jumpOnJpegError;
    err.base.emit_message = ignoreJpegMessage;
    err.message[0] = '\0';
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(file.data()), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Checked on the header alone, before libjpeg and the picture allocate memory for the claimed
    // size.
    if (!PictureSizeAllowed(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", tooLarge.constData());
        return false;
    }
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo.out_color_space = JCS_GRAYSCALE;
        break;
    // libjpeg turns YCCK into CMYK but not into RGB, so the last step is left to cmykRowToBgr.
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo.out_color_space = JCS_CMYK;
        break;
    default:
        cinfo.out_color_space = JCS_EXT_BGR;
        break;
    }
    jpeg_start_decompress(&cinfo);
    state->width = cinfo.output_width;
    state->height = cinfo.output_height;
    state->components = cinfo.output_components;
    state->adobeInverted = cinfo.saw_Adobe_marker;
    // Without a JFIF marker the density fields hold no value from the file, and the resolution
    // stays 0.
    if (cinfo.saw_JFIF_marker) {
        state->dpiX = dpiFromDensity(cinfo.density_unit, cinfo.X_density);
        state->dpiY = dpiFromDensity(cinfo.density_unit, cinfo.Y_density);
    }
    *dib = PackedDib::createForOverwrite(int(state->width), int(state->height), state->components == 1 ? 8 : 24);
    // Running out of memory is no libjpeg error here, so the decompressor is released by hand.
    if (dib->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", "Insufficient memory!");
        return false;
    }
    const bool cmyk = state->components == 4;
    if (cmyk)
        cmykRow->resize(size_t(state->width) * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        uint8_t* out = dib->scanLine(int(cinfo.output_scanline));
        // Grey and BGR rows already have the layout of the DIB and need no copy.
        JSAMPROW row = cmyk ? cmykRow->data() : out;
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk)
            cmykRowToBgr(row, out, state->width, state->adobeInverted);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

int JpegQualityFromFactor(int factor)
{
    const int f = std::clamp(factor, 2, 255);
    // Factor 128 gives 126 * 94 / 253 = 46 after truncation, so quality 49.
    return 95 - (f - 2) * 94 / 253;
}

// rows.row must be set. *out is replaced only on success; after a failure it keeps its old
// content.
bool EncodeJpegRows(const JpegRows& rows, int quality, QByteArray* out, QString* error)
{
    if (rows.width <= 0 || rows.height <= 0 || rows.width > JPEG_MAX_DIMENSION || rows.height > JPEG_MAX_DIMENSION) {
        if (error)
            *error = QStringLiteral("The picture is empty or too large for JPEG.");
        return false;
    }
    QByteArray bytes;
    char message[JMSG_LENGTH_MAX] = {};
    if (!encodeRows(rows, std::clamp(quality, 1, 100), &bytes, message)) {
        if (error)
            *error = QString::fromLocal8Bit(message);
        return false;
    }
    *out = std::move(bytes);
    return true;
}

// The order counts: a reversed or shifted ramp is no match. The reserved byte of an entry is
// ignored.
bool IsGreyRamp(const PackedDib& dib)
{
    if (dib.bitCount() != 8)
        return false;
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD c = dib.color(i);
        if (c.rgbRed != i || c.rgbGreen != i || c.rgbBlue != i)
            return false;
    }
    return true;
}

std::optional<QByteArray> EncodeJpeg(const PackedDib& dib, int quality, QString* error)
{
    if (!dib.isValid()) {
        if (error)
            *error = QStringLiteral("The picture is empty or damaged.");
        return std::nullopt;
    }
    const int bits = dib.bitCount();
    JpegRows rows;
    rows.width = dib.width();
    rows.height = dib.height();
    rows.dpiX = dib.dpiX();
    rows.dpiY = dib.dpiY();
    std::vector<uint8_t> expanded;
    // These rows go to libjpeg as they are. For 8 bits that works only with the grey ramp, where
    // an index equals its brightness; another table would give wrong greys.
    if (bits == 24 || (bits == 8 && IsGreyRamp(dib)) || bits == 32) {
        rows.layout = bits == 24 ? JpegPixelLayout::Bgr : bits == 32 ? JpegPixelLayout::Bgrx : JpegPixelLayout::Grey;
        rows.row = [&dib](int y) { return dib.scanLine(y); };
    } else {
        // Indexed and 16-bit rows are expanded one at a time into colour.
        rows.layout = JpegPixelLayout::Bgr;
        expanded.resize(size_t(rows.width) * 3);
        const QList<RGBQUAD> table = dib.colors();
        // The lambda holds references to locals, which live until EncodeJpegRows has returned.
        // Each call overwrites the row before.
        rows.row = [&dib, &expanded, &table](int y) {
            ExpandRowToBgr(dib, table, y, expanded.data());
            return static_cast<const uint8_t*>(expanded.data());
        };
    }
    QByteArray out;
    if (!EncodeJpegRows(rows, quality, &out, error))
        return std::nullopt;
    return out;
}

std::optional<PackedDib> DecodeJpeg(QByteArrayView file, QString* error)
{
    DecodeState state;
    PackedDib dib;
    std::vector<JSAMPLE> cmykRow;
    char message[JMSG_LENGTH_MAX] = {};
    if (!decodeRows(file, &state, &dib, &cmykRow, message)) {
        if (error)
            *error = QString::fromLocal8Bit(message);
        return std::nullopt;
    }
    const bool grey = state.components == 1;
    // The pixels hold brightness values, so entry i must be grey i for the indices to show
    // correctly.
    if (grey) {
        for (int i = 0; i < 256; ++i)
            dib.setColor(i, RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0});
    }
    dib.setDpi(state.dpiX, state.dpiY);
    return dib;
}

}  // namespace platform
