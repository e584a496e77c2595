/*
 * Holds an image's bitmap together with cached facts about it, and computes the layout of its DIB
 * form. GetWidth, GetHeight and GetBitsPerPixel ask the bitmap, while the palette, row and crop
 * calculations use the cached members. UpdateInfo therefore has to run after the bitmap changes,
 * or those results describe the old one. A colour count of 0 means not counted yet.
 */
#include "imaging/XImage.h"

#include "platform/core/StringTable.h"
#include "platform/imaging/AnimationPlayer.h"

#include <ctime>

XImage::XImage() = default;

// The attachment, the palette, the device bitmap, both DIB blocks and the
// bitmap all go with their owning members.
XImage::~XImage() = default;

// Takes over the measurements and DIB blocks but not the bitmap, title or file type. The colour
// count and error start afresh.
void XImage::CopyInfo(const XImage& source)
{
    m_nWidth = source.m_nWidth;
    m_nHeight = source.m_nHeight;
    m_nBitsPerPixel = source.m_nBitsPerPixel;
    m_nXResolution = source.m_nXResolution;
    m_nYResolution = source.m_nYResolution;
    m_hDibBits = source.m_hDibBits;
    m_hDibHeader = source.m_hDibHeader;
    m_bCropping = source.m_bCropping;
    m_bCropped = source.m_bCropped;
    m_tTime = source.m_tTime;
    m_rcDisplay = source.m_rcDisplay;
    m_rcCropMargins = source.m_rcCropMargins;
    m_nColorCount = 0;
    m_nErrorId = 0;
}

// Gives this image its own bitmap object but leaves the cached size and depth alone; InitInfo or
// UpdateInfo brings them up to date.
void XImage::CopyFrom(const XImage& source)
{
    m_pAnimationPlayer.reset();
    m_pBitmap = source.m_pBitmap ? std::make_unique<platform::LibraryBitmap>(*source.m_pBitmap) : nullptr;
    m_nTitleId = IDS_IMAGE_COPY;
    m_strTitle = QStringLiteral("Copy of ") + source.m_strTitle;
    m_nFileType = source.m_nFileType;
    m_nXResolution = source.m_nXResolution;
    m_nYResolution = source.m_nYResolution;
    if (source.m_bHasAttachment && source.m_pAttachment) {
        m_pAttachment = source.m_pAttachment;
        m_bHasAttachment = true;
    }
}

void XImage::InitInfo()
{
    // A copy keeps the file type that CopyFrom took from its source; other images are marked as
    // existing only in memory.
    if (m_nTitleId != IDS_IMAGE_COPY)
        m_nFileType = IMAGE_FILE_TYPE_IN_MEMORY;
    if (m_nTitleId != 0 && platform::HasString(uint32_t(m_nTitleId)))
        m_strTitle = platform::LoadString(uint32_t(m_nTitleId));
    m_bAnimation = false;
    m_pAnimationPlayer.reset();
    ApplyResolution();
    UpdateInfo();
    m_tTime = time(nullptr);
}

void XImage::UpdateInfo()
{
    m_nColorCount = 0;
    m_bCropping = false;
    m_bCropped = false;
    m_rcCropMargins = {};
    m_nWidth = GetWidth();
    m_nHeight = GetHeight();
    m_nBitsPerPixel = GetBitsPerPixel();
    ApplyZoomMode(2);
}

int XImage::GetWidth() const
{
    return m_pBitmap ? m_pBitmap->width() : 0;
}

int XImage::GetHeight() const
{
    return m_pBitmap ? m_pBitmap->height() : 0;
}

int XImage::GetBitsPerPixel() const
{
    return m_pBitmap ? m_pBitmap->bitsPerPixel() : 4;
}

int XImage::GetZoomMode() const
{
    return m_pBitmap ? m_nZoomMode : 2;
}

// The margins are distances from each edge, not coordinates: a width of 100 with margins of 10 and
// 15 leaves 75.
int XImage::GetCroppedWidth() const
{
    return m_nWidth - m_rcCropMargins.left - m_rcCropMargins.right;
}

int XImage::GetCroppedHeight() const
{
    return m_nHeight - m_rcCropMargins.top - m_rcCropMargins.bottom;
}

void XImage::ClearCropMargins()
{
    m_rcCropMargins = {};
}

int XImage::GetPaletteSize() const
{
    switch (m_nBitsPerPixel) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// The header with its colour table, in bytes: 40 + 256 * 4 = 1064 at 8 bits, and just 40 at 24
// bits. A depth not listed gives 0.
int XImage::GetHeaderSize() const
{
    switch (m_nBitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32:
        return int(platform::BITMAPINFOHEADER::kSize + GetPaletteSize() * platform::RGBQUAD::kSize);
    default:
        return 0;
    }
}

// DIB rows are padded to whole groups of 4 bytes: 5 pixels of 24 bits need 15 bytes and take 16.
int XImage::GetRowBytes() const
{
    return (m_nBitsPerPixel * m_nWidth + 31) / 32 * 4;
}

qsizetype XImage::GetBitsSize() const
{
    return qsizetype(GetRowBytes()) * m_nHeight;
}

void XImage::FreeAttachment()
{
    if (!m_bHasAttachment)
        return;
    m_pAttachment.reset();
    m_bHasAttachment = false;
}

std::optional<platform::BITMAPINFOHEADER> XImage::GetDibInfo() const
{
    if (!m_hDibHeader)
        return std::nullopt;
    return platform::BITMAPINFOHEADER::parse(
        QByteArrayView(reinterpret_cast<const char*>(m_hDibHeader.data()), qsizetype(m_hDibHeader.size())));
}

// Null when the block ends with the header. The pointer leads into the block itself, so it must
// not be used after the block is gone.
platform::RGBQUAD* XImage::GetColorTable() const
{
    if (!m_hDibHeader || m_hDibHeader.size() <= size_t(platform::BITMAPINFOHEADER::kSize))
        return nullptr;
    // RGBQUAD is four single bytes, so any address inside the block will do.
    return reinterpret_cast<platform::RGBQUAD*>(m_hDibHeader.data() + platform::BITMAPINFOHEADER::kSize);
}

uint8_t* XImage::GetDibRow(int y) const
{
    if (!m_hDibBits || y < 0 || y >= m_nHeight)
        return nullptr;
    // y counts from the top of the picture. In a bottom-up DIB of 10 rows, row 0 is stored as row
    // 9.
    const qsizetype stored = HasTopDownRows() ? y : m_nHeight - 1 - y;
    // The row's end is checked against the real block size, so a block smaller than the cached
    // dimensions suggest yields null.
    if (size_t((stored + 1) * GetRowBytes()) > m_hDibBits.size())
        return nullptr;
    return m_hDibBits.data() + stored * GetRowBytes();
}
