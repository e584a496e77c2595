/*
 * Reads and writes picture formats through ImageMagick, turning image blobs into PackedDib objects
 * and back. InitializeImageLibrary() must succeed first, since it installs the coder policy and
 * sets the flag that decoding and encoding test before doing anything. Decoding fixes the coder by
 * name, reads the blob, composes animation frames if asked, and converts each frame with
 * frameToDib(). Encoding gathers the DIB's rows without padding, builds a Magick::Image from them
 * and writes it to a blob. Failures come back as an empty optional, with a message if the caller
 * passed a string for it.
 */
#include "platform/imaging/MagickCodec.h"

#include "platform/imaging/PngCodec.h"

#include "platform/core/PictureLimit.h"

#include <Magick++.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// Every coder the program reads or writes through ImageMagick; anything else,
// PostScript and PDF above all, is refused even if a caller named it.
constexpr char kSecurityPolicy[] = R"(<policymap>
  <policy domain="delegate" rights="none" pattern="*" />
  <policy domain="coder" rights="none" pattern="*" />
  <policy domain="coder" rights="read|write" pattern="{GIF,PCD,PCT,PICT,PCX,PSD,RAS,SUN,TGA,TIFF,ICO,CUR,BMP,PNG,JPEG}" />
  <policy domain="coder" rights="read" pattern="{WMF,WPG}" />
  <policy domain="path" rights="none" pattern="@*" />
  <policy domain="resource" name="memory" value="1GiB" />
  <policy domain="resource" name="map" value="2GiB" />
  <policy domain="resource" name="width" value="64KP" />
  <policy domain="resource" name="height" value="64KP" />
  <policy domain="resource" name="disk" value="2GiB" />
</policymap>)";

// Set only after the security policy was accepted. Decoding and encoding refuse to run while it is
// false, so no coder is reached without the policy in force.
bool g_initialized = false;

struct ExceptionDeleter {
    void operator()(MagickCore::ExceptionInfo* e) const { MagickCore::DestroyExceptionInfo(e); }
};
struct ImageInfoDeleter {
    void operator()(MagickCore::ImageInfo* i) const { MagickCore::DestroyImageInfo(i); }
};
// Destroys the whole linked list, so the pointer held must be its head. Single frames reached
// through next are only borrowed and must not be given an owner of their own.
struct ImageListDeleter {
    void operator()(MagickCore::Image* i) const { MagickCore::DestroyImageList(i); }
};
using ExceptionPtr = std::unique_ptr<MagickCore::ExceptionInfo, ExceptionDeleter>;
using ImageInfoPtr = std::unique_ptr<MagickCore::ImageInfo, ImageInfoDeleter>;
using ImageListPtr = std::unique_ptr<MagickCore::Image, ImageListDeleter>;

// Prefers the library's own text, but only when a severity is set and a reason is present;
// otherwise the caller's fallback is used, so the message is never left to a null pointer.
QString reasonOf(const MagickCore::ExceptionInfo* e, const char* fallback)
{
    if (e && e->severity != MagickCore::UndefinedException && e->reason)
        return QString::fromLocal8Bit(e->reason);
    return QString::fromLatin1(fallback);
}

// Stores the message if the caller wants one and returns the empty optional, so that an error exit
// is a single return statement. T cannot be deduced and has to be named at the call.
template <typename T>
std::optional<T> fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

// Makes a 32-bit DIB when the frame has a matte channel and a 24-bit one otherwise. The frame
// itself is modified by the change of storage class.
std::optional<PackedDib> frameToDib(MagickCore::Image* frame, MagickCore::ExceptionInfo* e)
{
    if (!MagickCore::SetImageStorageClass(frame, MagickCore::DirectClass))
        return std::nullopt;
    // Tested on 64-bit values before the casts to int and before any DIB memory is requested.
    if (!PictureSizeAllowed(int64_t(frame->columns), int64_t(frame->rows)))
        return std::nullopt;
    const int width = int(frame->columns);
    const int height = int(frame->rows);
    const bool alpha = frame->matte != MagickCore::MagickFalse;
    PackedDib dib = PackedDib::create(width, height, alpha ? 32 : 24);
    if (dib.isNull())
        return std::nullopt;
    // Names the channels in the byte order a DIB pixel has, so the export needs no swapping
    // afterwards.
    const char* map = alpha ? "BGRA" : "BGR";
    for (int y = 0; y < height; ++y) {
        // Exporting one row at a time lets each row land at its own padded address in the DIB; a
        // single call for all rows would write them without padding.
        if (!MagickCore::ExportImagePixels(frame, 0, y, size_t(width), 1, map, MagickCore::CharPixel, dib.scanLine(y),
                                           e))
            return std::nullopt;
    }
    double xRes = frame->x_resolution;
    double yRes = frame->y_resolution;
    // An inch is 2.54 cm: 37.8 dots per centimetre become 96.01, which the rounding below turns
    // into 96. Any other unit setting leaves the numbers as they are.
    if (frame->units == MagickCore::PixelsPerCentimeterResolution) {
        xRes *= 2.54;
        yRes *= 2.54;
    }
    dib.setDpi(int(xRes + 0.5), int(yRes + 0.5));
    return dib;
}

// Top-down rows without padding, as ImageMagick's constructor takes them.
std::vector<uint8_t> unpaddedRows(const PackedDib& dib, int bytesPerPixel)
{
    // Counts pixel bytes only. A 24-bit row 5 pixels wide contributes 15 bytes, although the DIB
    // pads it to 16.
    const size_t rowBytes = size_t(dib.width()) * size_t(bytesPerPixel);
    std::vector<uint8_t> rows(rowBytes * size_t(dib.height()));
    for (int y = 0; y < dib.height(); ++y)
        std::memcpy(rows.data() + rowBytes * size_t(y), dib.scanLine(y), rowBytes);
    return rows;
}

// The route for depths other than 24 and 32: every pixel is written as three bytes in blue, green,
// red order, again with no gap between rows.
std::vector<uint8_t> expandedRows(const PackedDib& dib)
{
    const QList<RGBQUAD> table = dib.colors();
    const size_t rowBytes = size_t(dib.width()) * 3;
    std::vector<uint8_t> rows(rowBytes * size_t(dib.height()));
    for (int y = 0; y < dib.height(); ++y)
        ExpandRowToBgr(dib, table, y, rows.data() + rowBytes * size_t(y));
    return rows;
}

}  // namespace

bool InitializeImageLibrary(const char* programPath, QString* error)
{
    static std::once_flag once;
    static bool ok = false;
    static QString reason;
    // The setup runs once per process. Later calls skip it, ignore their programPath and report
    // the stored outcome, which is why ok and reason are static; a failed first attempt is not
    // repeated.
    std::call_once(once, [programPath] {
        Magick::InitializeMagick(programPath);
        ExceptionPtr e(MagickCore::AcquireExceptionInfo());
        ok = MagickCore::SetMagickSecurityPolicy(kSecurityPolicy, e.get()) != MagickCore::MagickFalse;
        if (!ok)
            reason = reasonOf(e.get(), "The image library's security policy could not be set.");
        // The policy can only lower a limit, so the picture limit is set here.
        MagickCore::SetMagickResourceLimit(MagickCore::AreaResource, MagickCore::MagickSizeType(kMaxPicturePixels));
        g_initialized = ok;
    });
    if (!ok && error)
        *error = reason;
    return ok;
}

// Returns the frames in file order. One frame that cannot be converted fails the whole call, so a
// caller does not receive a partial list.
std::optional<QList<PackedDib>> DecodeWithMagick(QByteArrayView data, const char* format, MagickFrames wanted,
                                                 QString* error)
{
    if (!g_initialized)
        return fail<QList<PackedDib>>(error, QStringLiteral("The image library is not initialised."));
    ExceptionPtr e(MagickCore::AcquireExceptionInfo());
    ImageInfoPtr info(MagickCore::AcquireImageInfo());
    // "FORMAT:" fixes the coder; ImageMagick then never looks for another.
    const QByteArray prefixedName = QByteArray(format) + ':';
    MagickCore::CopyMagickString(info->filename, prefixedName.constData(), MagickPathExtent);
    MagickCore::SetImageInfo(info.get(), 0, e.get());
    // Checks that the prefix was taken as an explicit format and that it resolved to the one
    // requested; otherwise the data is not handed to the library at all.
    if (info->affirm == MagickCore::MagickFalse || qstricmp(info->magick, format) != 0)
        return fail<QList<PackedDib>>(error, QStringLiteral("Unknown image format."));
    // A metafile has no pixel size of its own: it is drawn at the 96 dpi
    // the program works in, the resolution our metafiles are written for.
    if (qstricmp(format, "WMF") == 0)
        MagickCore::CloneString(&info->density, "96x96");
    ImageListPtr images(MagickCore::BlobToImage(info.get(), data.data(), size_t(data.size()), e.get()));
    if (!images)
        return fail<QList<PackedDib>>(error, reasonOf(e.get(), "The file cannot be read."));
    ImageListPtr frames;
    // Later frames of an animation may hold only the area that changed; coalescing turns each into
    // a complete picture. A single frame needs no such step. The original list stays owned by
    // images.
    if (images->next && wanted == MagickFrames::Animation) {
        frames.reset(MagickCore::CoalesceImages(images.get(), e.get()));
        if (!frames)
            return fail<QList<PackedDib>>(error, reasonOf(e.get(), "The frames cannot be read."));
    }
    QList<PackedDib> out;
    // Walks the coalesced list if there is one and the list as read otherwise. The loop pointer
    // owns nothing.
    for (MagickCore::Image* frame = frames ? frames.get() : images.get(); frame; frame = frame->next) {
        auto dib = frameToDib(frame, e.get());
        if (!dib)
            return fail<QList<PackedDib>>(error, reasonOf(e.get(), "Insufficient memory!"));
        out.append(std::move(*dib));
        if (wanted == MagickFrames::First)
            break;
    }
    return out;
}

// Chooses the pixel layout by depth, describes it to Magick::Image with a matching channel map,
// and copies out the encoded bytes. A 16-bit DIB is expanded to BGR and written as true colour,
// because only depths up to 8 take the palette branch.
std::optional<QByteArray> EncodeWithMagick(const PackedDib& dib, const char* format, QString* error)
{
    if (!g_initialized)
        return fail<QByteArray>(error, QStringLiteral("The image library is not initialised."));
    if (!dib.isValid())
        return fail<QByteArray>(error, QStringLiteral("The picture is empty or damaged."));
    const int bits = dib.bitCount();
    try {
        const bool alpha = DibHasAlpha(dib);
        std::vector<uint8_t> rows = bits == 24   ? unpaddedRows(dib, 3)
                                    : bits == 32 ? unpaddedRows(dib, 4)
                                                 : expandedRows(dib);
        // The map must match the bytes per pixel of rows. In "BGRP" the P marks a padding byte, so
        // the fourth byte of a 32-bit DIB without alpha is skipped instead of being read as
        // opacity.
        Magick::Image image(size_t(dib.width()), size_t(dib.height()), bits == 32 ? (alpha ? "BGRA" : "BGRP") : "BGR",
                            Magick::CharPixel, rows.data());
        image.magick(format);
        image.depth(8);
        if (bits <= 8) {
            // At most 2^bits colours: the palette conversion keeps them all.
            image.quantizeColors(size_t(1) << bits);
            image.quantizeDither(false);
            image.type(Magick::PaletteType);
        } else {
            image.type(alpha ? Magick::TrueColorMatteType : Magick::TrueColorType);
        }
        // The density is written only when both axes are known; this also ensures that the casts
        // to size_t see positive values.
        if (dib.dpiX() > 0 && dib.dpiY() > 0) {
            image.resolutionUnits(Magick::PixelsPerInchResolution);
            image.density(Magick::Geometry(size_t(dib.dpiX()), size_t(dib.dpiY())));
        }
        Magick::Blob blob;
        image.write(&blob);
        // QByteArray copies the bytes here, which is needed because blob is destroyed when the
        // function returns.
        return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    } catch (const Magick::Exception& e) {
        return fail<QByteArray>(error, QString::fromLocal8Bit(e.what()));
    } catch (const std::bad_alloc&) {
        return fail<QByteArray>(error, QStringLiteral("Insufficient memory!"));
    }
}

}  // namespace platform
