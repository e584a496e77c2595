/*
 * Converts between the library bitmap and the packed DIB, and builds the DIB's header and colour
 * table. MakeDIB goes one way, through a bitmap converted to a DIB depth; BitmapFromDIB goes back.
 * Block sizes follow from m_nWidth, m_nHeight and m_nBitsPerPixel, so these are set before
 * AllocHeader runs. The palette methods then fill the colour table in that header or read it back
 * into m_palette.
 */
#include "imaging/XImage.h"

#include "imaging/XImageDepth.h"
#include "platform/imaging/AnimationPlayer.h"
#include "platform/imaging/VgaColorTable.h"
#include "settings/DisplayMetrics.h"

#include <algorithm>
#include <cstring>

using platform::LibraryBitmap;
using platform::MemoryBlock;
using platform::RGBQUAD;

namespace {

// The view owns nothing: the block has to outlive it.
QByteArrayView viewOf(const MemoryBlock& block)
{
    return QByteArrayView(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
}

QRgb toRgb(const RGBQUAD& q)
{
    return qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

RGBQUAD toQuad(QRgb c)
{
    return RGBQUAD{uint8_t(qBlue(c)), uint8_t(qGreen(c)), uint8_t(qRed(c)), 0};
}

}  // namespace

// A depth of 0 also ends at 24, which is why MakeDIB checks the stored depth before passing it on.
int NormalizedDibDepth(int bitsPerPixel)
{
    if (bitsPerPixel == 1)
        return 1;
    if (bitsPerPixel >= 2 && bitsPerPixel <= 4)
        return 4;
    if (bitsPerPixel >= 5 && bitsPerPixel <= 8)
        return 8;
    return 24;
}

bool XImage::MakeDIB()
{
    // An existing block wins even if the bitmap or the depth field has changed since; FreeDIB
    // comes first when a rebuild is wanted.
    if (m_hDibBits)
        return true;
    if (!m_pBitmap || m_pBitmap->isNull())
        return false;

    // The stored depth decides, unless it is one no bitmap can have (not yet
    // set, or 9 to 15 bits): then the bitmap's own depth does.
    const bool storedDepthUsable = (m_nBitsPerPixel >= 1 && m_nBitsPerPixel <= 8) || m_nBitsPerPixel >= 16;
    const int depth = NormalizedDibDepth(storedDepthUsable ? m_nBitsPerPixel : m_pBitmap->bitsPerPixel());

    // Widening repacks losslessly; the image's own bitmap keeps its depth.
    const LibraryBitmap converted = m_pBitmap->convertedToDepth(depth);
    if (converted.isNull()) {
        m_nErrorId = IDS_INSUFFICIENT_MEMORY;
        return false;
    }

    m_nBitsPerPixel = depth;
    m_nWidth = converted.width();
    m_nHeight = converted.height();
    if (!AllocHeader()) {
        m_nErrorId = IDS_INSUFFICIENT_MEMORY;
        return false;
    }
    const auto& table = converted.colorTable();
    // At 24 bits the palette size is 0 and nothing is copied. A table shorter than the depth
    // allows leaves the remaining entries black, as AllocHeader zeroed them.
    std::copy_n(table.begin(), std::min<size_t>(table.size(), size_t(GetPaletteSize())), GetColorTable());

    MemoryBlock bits = MemoryBlock::allocateForOverwrite(size_t(GetBitsSize()));
    if (!bits) {
        // Without pixels the new header would describe nothing, so it goes too.
        m_hDibHeader.reset();
        m_nErrorId = IDS_INSUFFICIENT_MEMORY;
        return false;
    }
    // One copy serves for all rows, which relies on the converted bitmap having the DIB's row
    // order and padding.
    std::memcpy(bits.data(), converted.constBits(), bits.size());
    m_hDibBits = std::move(bits);
    return true;
}

int XImage::BitmapFromDIB()
{
    m_pAnimationPlayer.reset();
    m_pBitmap.reset();
    if (!m_hDibHeader || !m_hDibBits)
        return 0;
    // AllocHeader stores a positive height for both row orders, so the direction has to be passed
    // separately.
    LibraryBitmap bitmap = LibraryBitmap::fromDib(viewOf(m_hDibHeader), viewOf(m_hDibBits), HasTopDownRows());
    if (bitmap.isNull())
        return 0;
    // A 32-bit DIB of ours is an ARGB picture: its fourth byte is alpha.
    bitmap.setHasAlpha(bitmap.bitsPerPixel() == 32);
    m_pBitmap = std::make_unique<LibraryBitmap>(std::move(bitmap));
    return 1;
}

void XImage::FreeDIB()
{
    m_hDibBits.reset();
    m_hDibHeader.reset();
}

// Builds a new block instead of editing the old one, so an image sharing the old header keeps it
// intact. On failure the old header stays in place.
bool XImage::AllocHeader()
{
    MemoryBlock header = MemoryBlock::allocate(size_t(GetHeaderSize()));
    if (!header)
        return false;
    platform::BITMAPINFOHEADER info;
    info.biWidth = m_nWidth;
    info.biHeight = m_nHeight;
    info.biBitCount = uint16_t(m_nBitsPerPixel);
    const QByteArray bytes = info.toBytes();
    std::memcpy(header.data(), bytes.constData(), size_t(bytes.size()));
    m_hDibHeader = std::move(header);
    return true;
}

bool XImage::AllocHeaderFromPalette(const QList<QRgb>& palette)
{
    // Settled before AllocHeader, which sizes the block and writes the bit count from this field.
    if (m_nBitsPerPixel > 8)
        m_nBitsPerPixel = 24;
    if (!AllocHeader())
        return false;
    RGBQUAD* table = GetColorTable();
    const qsizetype entries = std::min<qsizetype>(palette.size(), GetPaletteSize());
    for (qsizetype i = 0; i < entries; ++i)
        table[i] = toQuad(palette[i]);
    return true;
}

bool XImage::AllocHeaderWithSystemPalette()
{
    // A TrueColor display has no palette of its own: its colours are the
    // built-in table, and black and white for a 1-bit picture.
    QList<QRgb> palette;
    if (m_nBitsPerPixel == 1) {
        palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else {
        // FillVgaPalette overwrites existing entries and never adds any, so the list needs its
        // full length first. An 8-bit table gets these colours at its start and stays black after
        // them.
        palette.resize(qsizetype(platform::kVgaColorTable.size()));
        FillVgaPalette(palette);
    }
    return AllocHeaderFromPalette(palette);
}

void XImage::FillVgaPalette(QList<QRgb>& palette)
{
    if (g_nScreenColors == 2) {
        const qsizetype entries = std::min<qsizetype>(palette.size(), 2);
        const QRgb blackWhite[2] = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
        for (qsizetype i = 0; i < entries; ++i)
            palette[i] = blackWhite[i];
        return;
    }
    const qsizetype entries =
        std::min<qsizetype>({palette.size(), qsizetype(platform::kVgaColorTable.size()), qsizetype(g_nScreenColors)});
    for (qsizetype i = 0; i < entries; ++i)
        palette[i] = toRgb(platform::kVgaColorTable[size_t(i)]);
}

void XImage::FillGrayPalette()
{
    RGBQUAD* table = GetColorTable();
    const int entries = GetPaletteSize();
    if (!table || entries == 0 || m_hDibHeader.size() < size_t(GetHeaderSize()))
        return;
    for (int i = 0; i < entries; ++i) {
        // Dividing first gives a whole step: 16 entries run 0, 16 up to 240, 256 entries run 0 to
        // 255, and 2 entries are 0 and 128.
        const auto level = uint8_t(256 / entries * i);
        table[i] = RGBQUAD{level, level, level, 0};
    }
}

void XImage::CreatePaletteFromDIB()
{
    // Above 8 bits m_palette keeps what it held; at lower depths a missing or short header leaves
    // it empty.
    if (m_nBitsPerPixel > 8)
        return;
    const RGBQUAD* table = GetColorTable();
    const int entries = GetPaletteSize();
    m_palette.clear();
    if (!table || m_hDibHeader.size() < size_t(GetHeaderSize()))
        return;
    m_palette.reserve(entries);
    for (int i = 0; i < entries; ++i)
        m_palette.append(toRgb(table[i]));
}
