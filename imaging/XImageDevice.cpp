#include "imaging/XImage.h"

#include "imaging/XImageDepth.h"
#include "platform/imaging/AnimationPlayer.h"
#include "platform/x11/GrabbedPixels.h"
#include "platform/x11/ScreenGrabber.h"

#include <QHash>

#include <climits>
#include <cstring>

using platform::LibraryBitmap;
using platform::MemoryBlock;

namespace {

// The index of the table entry nearest to a colour (smallest squared
// distance, the first on a tie).
int nearestEntry(const platform::RGBQUAD* table, int entries, QRgb color)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < entries; ++i) {
        const int dr = qRed(color) - table[i].rgbRed;
        const int dg = qGreen(color) - table[i].rgbGreen;
        const int db = qBlue(color) - table[i].rgbBlue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

}  // namespace

bool XImage::CreateDDB()
{
    if (!m_pBitmap || m_pBitmap->isNull())
        return false;
    // The screen shows no alpha: the device bitmap is opaque, as the display.
    m_ddb = m_pBitmap->toQImage().convertToFormat(QImage::Format_RGB32);
    return !m_ddb.isNull();
}

QImage* XImage::GetDDB()
{
    if (m_ddb.isNull() && !CreateDDB())
        return nullptr;
    return &m_ddb;
}

void XImage::FreeDDB()
{
    m_ddb = QImage();
}

bool XImage::BitmapFromDDB()
{
    if (m_ddb.isNull())
        return false;
    LibraryBitmap bitmap = LibraryBitmap::fromQImage(m_ddb);
    if (bitmap.isNull())
        return false;
    m_pAnimationPlayer.reset();
    m_pBitmap = std::make_unique<LibraryBitmap>(std::move(bitmap));
    return true;
}

bool XImage::SetFromDDB(const QImage& ddb)
{
    LibraryBitmap bitmap = LibraryBitmap::fromQImage(ddb);
    m_pAnimationPlayer.reset();
    m_pBitmap = bitmap.isNull() ? nullptr : std::make_unique<LibraryBitmap>(std::move(bitmap));
    UpdateInfo();
    m_palette.clear();
    return true;
}

bool XImage::DIBFromDDB()
{
    if (m_ddb.isNull()) {
        m_nErrorId = IDS_INSUFFICIENT_MEMORY;
        return false;
    }
    m_nWidth = m_ddb.width();
    m_nHeight = m_ddb.height();
    m_nBitsPerPixel = NormalizedDibDepth(m_nBitsPerPixel);
    if (!AllocHeaderWithSystemPalette()) {
        m_nErrorId = IDS_INSUFFICIENT_MEMORY;
        return false;
    }
    // On a TrueColor display realising the palette changes nothing; it is
    // made and dropped again only so the image ends as the design has it.
    CreatePaletteFromDIB();

    MemoryBlock bits = MemoryBlock::allocate(size_t(GetBitsSize()));
    if (!bits) {
        m_nErrorId = IDS_INSUFFICIENT_MEMORY;
        return false;
    }
    const QImage source = m_ddb.convertToFormat(QImage::Format_RGB32);
    const int rowBytes = GetRowBytes();
    if (m_nBitsPerPixel == 24) {
        // An RGB32 image holds blue, green, red and a spare byte, as a grab
        // does, so it takes the grab's packing loop.
        const platform::GrabbedPixels pixels{
            source.constBits(), m_nWidth, m_nHeight, source.bytesPerLine(), 32, 0xFF0000, 0xFF00, 0xFF, false};
        platform::CopyToDib24(pixels, bits.data(), rowBytes, m_nHeight, {0, 0});
    } else {
        // Each colour becomes the nearest colour of the table the header
        // carries, so the indices and the table always agree.
        const platform::RGBQUAD* table = GetColorTable();
        const int entries = GetPaletteSize();
        QHash<QRgb, int> nearest;
        for (int y = 0; y < m_nHeight; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            uint8_t* dst = bits.data() + qsizetype(m_nHeight - 1 - y) * rowBytes;
            for (int x = 0; x < m_nWidth; ++x) {
                const QRgb color = src[x] | 0xFF000000u;
                auto it = nearest.constFind(color);
                if (it == nearest.constEnd())
                    it = nearest.insert(color, nearestEntry(table, entries, color));
                const int bit = x * m_nBitsPerPixel;
                dst[bit / 8] |= uint8_t(*it << (8 - m_nBitsPerPixel - bit % 8));
            }
        }
    }
    m_hDibBits = std::move(bits);
    m_palette.clear();
    m_ddb = QImage();
    return true;
}

bool XImage::CaptureScreenRect(const platform::Rect& rect)
{
    const int width = rect.width();
    const int height = rect.height();
    if (width <= 0 || height <= 0)
        return false;
    platform::ScreenGrabber& grabber = platform::ScreenGrabber::shared();
    if (!grabber.isOpen()) {
        m_nErrorId = IDS_SCREEN_GRAB_UNAVAILABLE;
        return false;
    }

    // The grab writes every byte, off-screen parts and padding included.
    const qsizetype rowBytes = (qsizetype(width) * 24 + 31) / 32 * 4;
    MemoryBlock bits = MemoryBlock::allocateForOverwrite(size_t(rowBytes) * size_t(height));
    if (!bits) {
        m_nErrorId = IDS_INSUFFICIENT_MEMORY;
        return false;
    }
    if (!grabber.grabToDib24(rect, bits.data(), rowBytes)) {
        m_nErrorId = IDS_SCREEN_GRAB_UNAVAILABLE;
        return false;
    }

    m_nWidth = width;
    m_nHeight = height;
    m_nBitsPerPixel = 24;
    if (!AllocHeader()) {
        m_nErrorId = IDS_INSUFFICIENT_MEMORY;
        return false;
    }
    m_hDibBits = std::move(bits);
    m_palette.clear();
    m_ddb = QImage();
    return true;
}
