#include "imaging/ImageFiles.h"

#include "common/FileFailureReasons.h"
#include "common/ImageFormats.h"
#include "common/Messages.h"
#include "common/PathNames.h"
#include "common/XFile.h"
#include "imaging/GifPalette.h"
#include "imaging/ImageFileMessages.h"
#include "imaging/ImageFileTypes.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"
#include "platform/core/PathBytes.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SaveFile.h"
#include "platform/imaging/BitmapFileCodec.h"
#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/MagickCodec.h"
#include "platform/imaging/MetafileWriters.h"
#include "platform/imaging/PngCodec.h"
#include "settings/DisplayMetrics.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStorageInfo>
#include <QThread>
#include <QtEndian>

#include <png.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::array<uint8_t, 16> kQvdSignature = {
    0x26, 0x46, 0x7A, 0xF5, 0x25, 0xD1, 0x45, 0x49, 0x80, 0x2F, 0xA1, 0x39, 0x03, 0xEF, 0xCD, 0x52,
};
// The save quality factor every image save uses (2 is the best).
constexpr int kJpegQualityFactor = 2;
// No picture file of ours comes near this; a larger one is not read whole.
constexpr qint64 kMaxImageFileSize = qint64(1) << 30;
constexpr int kAttachNever = 0;
constexpr int kAttachWhenNeeded = 2;

// The wait cursor for as long as the object lives; a save written in the
// background shows none.
class WaitCursor {
public:
    WaitCursor()
        : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
                  QThread::currentThread() == QCoreApplication::instance()->thread())
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};

QByteArray readHead(const QString& path, qint64 length)
{
    return platform::ReadRegularFileHead(path, length).value_or(QByteArray());
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* failure = nullptr)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && platform::commitSaveFile(file))
        return true;
    if (failure)
        *failure = SaveFailureReason(path, file.errorString());
    return false;
}

bool fileNameHasDot(const QString& path)
{
    return QFileInfo(path).fileName().contains(u'.');
}

bool isRemovableReadOnlyMedium(const QString& path)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    const QByteArray type = storage.fileSystemType();
    return type == "iso9660" || type == "udf";
}

// The bitmap at the depth a file stores: deeper depths and exact
// reductions keep every colour; a reduction to 8 bits or fewer of a picture
// with more colours maps it onto a fixed palette.
platform::LibraryBitmap bitmapAtDepth(const platform::LibraryBitmap& bitmap, int bitsPerPixel)
{
    if (bitmap.bitsPerPixel() == bitsPerPixel)
        return bitmap;
    platform::LibraryBitmap converted = bitmap.convertedToDepth(bitsPerPixel);
    if (!converted.isNull() || bitsPerPixel > 8)
        return converted;
    // More colours than the depth holds: a uniform colour cube (6 x 7 x 6 at
    // 8 bits), the grey ramp below.
    std::vector<platform::RGBQUAD> table;
    if (bitsPerPixel == 8) {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    table.push_back({uint8_t(b * 51), uint8_t(g * 255 / 6), uint8_t(r * 51), 0});
    } else {
        const int levels = 1 << bitsPerPixel;
        for (int i = 0; i < levels; ++i) {
            const auto v = uint8_t(i * 255 / (levels - 1));
            table.push_back({v, v, v, 0});
        }
    }
    return bitmap.mappedToPalette(bitsPerPixel, table);
}

std::optional<QByteArray> encode(const ImageFileTypeInfo& type, const platform::PackedDib& dib)
{
    using platform::BmpCompression;
    switch (type.writer) {
    case ImageWriter::Bmp:
        return platform::EncodeBmp(dib);
    case ImageWriter::RunLengthBmp:
        return platform::EncodeBmp(dib, BmpCompression::RunLength);
    case ImageWriter::Gif:
        return platform::EncodeWithMagick(dib, "GIF");
    case ImageWriter::Jpeg:
        return platform::EncodeJpeg(dib, platform::JpegQualityFromFactor(kJpegQualityFactor));
    case ImageWriter::Png:
        return platform::EncodePng(dib);
    case ImageWriter::Wmf:
        return platform::EncodeWmf(dib);
    case ImageWriter::Wpg:
        return platform::EncodeWpg(dib);
    case ImageWriter::Magick:
        return platform::EncodeWithMagick(dib, platform::MagickFormatName(type.content));
    case ImageWriter::SourceOnly:
    case ImageWriter::DocumentOnly:
        break;
    }
    return std::nullopt;
}

// Rows of an RGB32 image (blue, green, red, a spare byte), top row first.
std::optional<QByteArray> encodeJpegFromRgb32(const QImage& image, int xResolution, int yResolution)
{
    if (image.isNull())
        return std::nullopt;
    platform::JpegRows rows;
    rows.width = image.width();
    rows.height = image.height();
    rows.dpiX = xResolution;
    rows.dpiY = yResolution;
    rows.layout = platform::JpegPixelLayout::Bgrx;
    rows.row = [&image](int y) { return image.constScanLine(y); };
    QByteArray bytes;
    if (!platform::EncodeJpegRows(rows, platform::JpegQualityFromFactor(kJpegQualityFactor), &bytes))
        return std::nullopt;
    return bytes;
}

// Whether a 24-bit picture goes into the format unchanged: the BMP and GIF
// writers look for fewer colours first, and a format that writes only its
// source file has no encoder.
bool storesTrueColorAsItIs(const ImageFileTypeInfo& type, int sourceFormat)
{
    return type.type != IFT_BMP && type.type != IFT_RLE && type.type != IFT_GIF &&
           type.writer != ImageWriter::SourceOnly && ClampBitsPerPixelForFormat(type.type, sourceFormat, 24) == 24;
}

// The image's bottom-up DIB for an encoder, its pixels read where they lie;
// only the small header is copied, to carry the resolution.
platform::PackedDib dibInPlace(const XImage& image)
{
    platform::PackedDib dib;
    dib.header =
        QByteArray(reinterpret_cast<const char*>(image.m_hDibHeader.data()), qsizetype(image.m_hDibHeader.size()));
    dib.bits = QByteArray::fromRawData(reinterpret_cast<const char*>(image.m_hDibBits.data()), image.GetBitsSize());
    dib.setDpi(image.m_nXResolution, image.m_nYResolution);
    return dib;
}

// A picture saved as the type it was read from writes back the file it came
// from, byte for byte.
bool writesAttachment(const XImage& image, int type)
{
    return type == image.m_nFileType && image.m_bHasAttachment && image.m_pAttachment;
}

// The bytes made, or why there are none.
EncodedImage encoded(const std::optional<QByteArray>& bytes)
{
    return bytes ? EncodedImage{*bytes, 0} : EncodedImage{{}, IDS_FORMAT_ERROR_NOT_SAVED};
}

}  // namespace

bool IsQvdFile(const QString& path)
{
    const QByteArray head = readHead(path, qint64(kQvdSignature.size()));
    return head.size() == qsizetype(kQvdSignature.size()) &&
           std::memcmp(head.constData(), kQvdSignature.data(), kQvdSignature.size()) == 0;
}

bool IsPngFile(const QString& path)
{
    constexpr int kSignatureLength = 8;
    const QByteArray head = readHead(path, kSignatureLength);
    return head.size() == kSignatureLength &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(head.constData()), 0, kSignatureLength) == 0;
}

QString NoteFilePath(const QString& path)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < nameStart)
        return path + QStringLiteral(".txt");
    return path.left(dot + 1) + QStringLiteral("txt");
}

bool XImage::LoadFile(const QString& path, int attachMode, bool showErrors)
{
    if (!fileNameHasDot(path)) {
        platform::messageBox(QStringLiteral("Incomplete filename."));
        return false;
    }
    const int type = GetFormatIndexFromExtension(path);
    const ImageFileTypeInfo* info = FindImageFileType(type);
    const platform::ImageContent expected = info ? info->content : platform::ImageContent::Unknown;

    std::optional<platform::LibraryBitmap> bitmap;
    int frameCount = 1;
    QString unreadable;
    if (const std::optional<QByteArray> bytes = platform::ReadRegularFile(path, kMaxImageFileSize, &unreadable)) {
        if (type == IFT_CUR || type == IFT_ICO) {
            bitmap = platform::DecodeIconOnWhite(*bytes, &unreadable);
        } else if (auto decoded = platform::DecodeImageFile(*bytes, expected, &unreadable)) {
            frameCount = decoded->frameCount;
            bitmap = std::move(decoded->bitmap);
        }
    }
    if (!bitmap) {
        m_pBitmap.reset();
        m_bAnimation = false;
        if (showErrors)
            ShowMessageWithReason(IDS_UNSUPPORTED_IMAGE_FILE, platform::DisplayPath(path), unreadable);
        return false;
    }
    // Only a file named .gif plays as an animation; any other shows its
    // first frame.
    const bool animated = frameCount > 1 && type == IFT_GIF;
    if (!animated)
        bitmap->setAnimation(nullptr);
    m_bAnimation = animated;
    m_pBitmap = std::make_unique<platform::LibraryBitmap>(std::move(*bitmap));
    // Pixels of an earlier picture must not outlive it.
    FreeDIB();
    FreeDDB();
    UpdateInfo();
    m_tTime = GetFileModificationTime(path);
    m_strTitle = path;
    m_nFileType = type;
    m_nTitleId = 0;
    m_nXResolution = m_pBitmap->xResolution();
    m_nYResolution = m_pBitmap->yResolution();

    const bool keepsSource = type == IFT_EPS || type == IFT_PCD || type == IFT_CUR || type == IFT_ICO || animated;
    if (attachMode != kAttachNever && (attachMode != kAttachWhenNeeded || keepsSource))
        AttachFile(path);
    return true;
}

void XImage::AttachFile(const QString& path)
{
    auto attachment = std::make_shared<XFile>();
    // A source that cannot be read is not attached: writing back an empty
    // attachment would replace a picture by nothing.
    if (!attachment->LoadFromFile(path))
        return;
    m_pAttachment = std::move(attachment);
    m_bHasAttachment = true;
}

bool XImage::WriteFile(const QString& path, const PreparedFile& prepared)
{
    const int messageId = WriteFileAs(path, GetFormatIndexFromExtension(path), prepared);
    if (messageId != 0)
        ShowMessageWithReason(uint32_t(messageId), path, m_strFileError);
    return messageId == 0;
}

int XImage::WriteFileAs(const QString& path, int type, const PreparedFile& prepared)
{
    m_strFileError.clear();
    if (prepared.isFor(type))
        return writeWholeFile(path, prepared.bytes, &m_strFileError) ? 0 : IDS_FORMAT_ERROR_NOT_SAVED;
    const ImageEncoding encoding = PrepareEncoding(type);
    if (!encoding.encode)
        return encoding.errorId;
    if (writesAttachment(*this, type)) {
        if (m_pAttachment->WriteToFile(path, true))
            return 0;
        m_strFileError = SaveFailureReason(path, {});
        return IDS_FORMAT_ERROR_NOT_SAVED;
    }
    const EncodedImage file = encoding.run();
    if (file.errorId != 0)
        return file.errorId;
    if (!writeWholeFile(path, file.bytes, &m_strFileError))
        return IDS_FORMAT_ERROR_NOT_SAVED;
    return 0;
}

ImageEncoding XImage::PrepareEncoding(int type)
{
    const ImageFileTypeInfo* info = FindImageFileType(type);
    if (!info || info->writer == ImageWriter::DocumentOnly)
        return {IDS_UNSUPPORTED_EXTENSION, {}};
    if (info->writer == ImageWriter::SourceOnly && m_nFileType != type)
        return {info->refusalId, {}};
    if (writesAttachment(*this, type)) {
        return {0,
                [attachment = std::shared_ptr<const XFile>(m_pAttachment)] { return encoded(attachment->Unpack()); }};
    }
    // A capture held only as its screen form goes into a JPEG from its
    // 32-bit rows: the encoder reads blue, green and red and skips the spare
    // byte, so the file is the one its packed 24-bit DIB gives, without a
    // full-frame copy into fresh pages. Other formats take the DIB.
    if (!m_pBitmap && !HasDIB() && HasDDB()) {
        if (m_nBitsPerPixel == 24 && info->writer == ImageWriter::Jpeg && storesTrueColorAsItIs(*info, m_nFileType)) {
            return {0, [rows = m_ddb.convertToFormat(QImage::Format_RGB32), xResolution = m_nXResolution,
                        yResolution = m_nYResolution] {
                        const WaitCursor wait;
                        return encoded(encodeJpegFromRgb32(rows, xResolution, yResolution));
                    }};
        }
        if (!DIBFromDDB())
            return {m_nErrorId, {}};
    }
    // A full-screen capture is encoded from its DIB without being copied
    // into a bitmap and back first.
    if (!m_pBitmap && HasDIB() && m_nBitsPerPixel == 24 && m_hDibHeader && storesTrueColorAsItIs(*info, m_nFileType)) {
        return {0, [info, dib = dibInPlace(*this)] {
                    const WaitCursor wait;
                    return encoded(encode(*info, dib));
                }};
    }

    if (!m_pBitmap && HasDIB() && !BitmapFromDIB())
        m_pBitmap.reset();
    if (!m_pBitmap || info->writer == ImageWriter::SourceOnly)
        return {IDS_FORMAT_ERROR_NOT_SAVED, {}};

    // GIF and BMP files take the least depth that holds the picture's
    // colours, GIF before its own limit is applied, BMP after. The colours
    // are counted with the encoding, on its thread.
    const int fileType = m_nFileType;
    int bitsPerPixel = GetBitsPerPixel();
    if (type != IFT_GIF)
        bitsPerPixel = ClampBitsPerPixelForFormat(type, fileType, bitsPerPixel);
    const ImageFileTypeInfo* target = info;
    bool fewestColours = type == IFT_GIF || type == IFT_BMP;
    if (type == IFT_RLE && bitsPerPixel > 8) {
        target = FindImageFileType(IFT_BMP);
        fewestColours = true;
    }
    if (fewestColours) {
        const WaitCursor wait;
        const bool made = MakeDIB();
        if (type == IFT_GIF && !made)
            return {m_nErrorId ? m_nErrorId : IDS_FORMAT_ERROR_NOT_SAVED, {}};
        fewestColours = made && (bitsPerPixel == 8 || bitsPerPixel == 24);
    }
    const XImage* image = this;
    const platform::LibraryBitmap* bitmap = m_pBitmap.get();
    const uint8_t* header = m_hDibHeader.data();
    const uint8_t* bits = m_hDibBits.data();
    const bool quantized = type == IFT_GIF;
    return {0, [=, xResolution = m_nXResolution, yResolution = m_nYResolution] {
                const WaitCursor wait;
                int depth = bitsPerPixel;
                if (fewestColours) {
                    const std::optional<int> colours = image->CountDibColors();
                    if (!colours)
                        return EncodedImage{{}, IDS_INSUFFICIENT_MEMORY};
                    depth = LeastBitsPerPixel(depth, *colours);
                }
                platform::LibraryBitmap picture;
                if (quantized) {
                    depth = ClampBitsPerPixelForFormat(IFT_GIF, fileType, depth);
                    // The image keeps its own pixels: only the file gets the palette.
                    picture = QuantizeForGif(*bitmap, header, bits);
                    if (picture.isNull())
                        return EncodedImage{{}, IDS_INSUFFICIENT_MEMORY};
                    if (depth < 8) {
                        platform::LibraryBitmap fewer = picture.convertedToDepth(depth);
                        if (!fewer.isNull())
                            picture = std::move(fewer);
                    }
                } else {
                    picture = bitmapAtDepth(*bitmap, depth);
                }
                std::optional<QByteArray> bytes;
                if (!picture.isNull()) {
                    picture.setXResolution(xResolution);
                    picture.setYResolution(yResolution);
                    const platform::PackedDib dib = platform::PackedDibFromBitmap(picture);
                    if (!dib.isNull())
                        bytes = encode(*target, dib);
                }
                return encoded(bytes);
            }};
}

bool XImage::SaveFile(const QString& path, const PreparedFile& prepared)
{
    if (isRemovableReadOnlyMedium(path)) {
        ShowFormattedMessage(IDS_CANNOT_SAVE_READ_ONLY_MEDIUM, path);
        return false;
    }
    if (!WriteFile(path, prepared))
        return false;
    WriteNoteFile(path);
    return true;
}

void XImage::WriteNoteFile(const QString& path)
{
    if (m_strNote.isEmpty())
        return;
    const QString notePath = NoteFilePath(path);
    QByteArray bytes(m_strNote.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(m_strNote.utf16(), m_strNote.size(), bytes.data());
    // A text file of that name that does not hold this note belongs to
    // someone else: it is replaced only when the user says so.
    if (QFileInfo::exists(notePath)) {
        QFile existing(notePath);
        const bool sameNote = existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes;
        if (sameNote || ConfirmReplaceFile(notePath) != platform::IDYES)
            return;
    }
    writeWholeFile(notePath, bytes);
}

bool XImage::SaveDDBAsBmp(const QString& path)
{
    if (m_ddb.isNull())
        return false;
    platform::LibraryBitmap bitmap = platform::LibraryBitmap::fromQImage(m_ddb);
    if (bitmap.isNull())
        return false;
    m_pBitmap = std::make_unique<platform::LibraryBitmap>(std::move(bitmap));
    const int depth = g_nScreenBitsPerPixel > 0 && g_nScreenBitsPerPixel <= 8 ? g_nScreenBitsPerPixel : 24;
    const platform::LibraryBitmap picture = bitmapAtDepth(*m_pBitmap, depth);
    if (picture.isNull())
        return false;
    const platform::PackedDib dib = platform::PackedDibFromBitmap(picture);
    return !dib.isNull() && writeWholeFile(path, platform::EncodeBmp(dib));
}
