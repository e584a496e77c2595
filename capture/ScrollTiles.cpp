#include "capture/ScrollTiles.h"

#include "capture/CaptureDib.h"
#include "capture/CaptureState.h"
#include "capture/ScreenRectSource.h"
#include "capture/ScrollCaptureState.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/XImage.h"
#include "platform/core/DibHeaders.h"
#include "platform/core/MessageService.h"
#include "settings/ApplicationGlobals.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kTileBitsPerPixel = 24;

// The note shown while the tiles are joined.
std::unique_ptr<QDialog> showJoiningNote()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    auto note = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::WindowTitleHint);
    note->setWindowTitle(QStringLiteral("Quorvane Document Capture"));
    auto* layout = new QVBoxLayout(note.get());
    layout->addWidget(new QLabel(QStringLiteral("Image processing, just a moment..."), note.get()));
    note->setModal(false);
    note->show();
    QCoreApplication::processEvents();
    return note;
}

// The tile's DIB as a BMP file, as it lies in memory: the headers, then its
// rows. A tile lives only until the join reads it, so it is written in
// place, with no copy of its pixels, and needs no safe replacement: only a
// file written whole counts.
bool writeTile(const XImage& tile, const QString& path)
{
    const qint64 bitsSize = tile.GetBitsSize();
    if (!tile.HasDIB() || tile.m_nBitsPerPixel != kTileBitsPerPixel || qint64(tile.m_hDibBits.size()) < bitsSize)
        return false;
    platform::BITMAPINFOHEADER info;
    info.biWidth = tile.m_nWidth;
    info.biHeight = tile.m_nHeight;
    info.biBitCount = kTileBitsPerPixel;
    info.biSizeImage = uint32_t(bitsSize);
    QByteArray headers("BM");
    headers.resize(kFileHeaderSize);
    qToLittleEndian<uint32_t>(uint32_t(kFileHeaderSize + kInfoHeaderSize + bitsSize), headers.data() + 2);
    qToLittleEndian<uint32_t>(0, headers.data() + 6);
    qToLittleEndian<uint32_t>(kFileHeaderSize + kInfoHeaderSize, headers.data() + 10);
    info.appendTo(headers);
    QFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(headers) == headers.size() &&
        file.write(reinterpret_cast<const char*>(tile.m_hDibBits.data()), bitsSize) == bitsSize && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        file.remove();
        return false;
    }
    return true;
}

int32_t readInt32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<int32_t>(bytes.constData() + offset);
}

// A tile as the stitcher may use it: written by us at the picture's width and
// depth, no taller than the rows still to fill, and long enough for its rows.
// Its height, or 0 when it is refused.
int checkedTileHeight(const QByteArray& file, int width, int rowBytes, int rowsLeft)
{
    constexpr int dataOffset = kFileHeaderSize + kInfoHeaderSize;
    if (file.size() < dataOffset || !file.startsWith("BM") || readInt32(file, 14) != kInfoHeaderSize ||
        readInt32(file, 10) != dataOffset || readInt32(file, 18) != width ||
        qFromLittleEndian<uint16_t>(file.constData() + 28) != kTileBitsPerPixel)
        return 0;
    const int32_t height = readInt32(file, 22);
    if (height <= 0 || height > rowsLeft || file.size() - dataOffset < qsizetype(height) * rowBytes)
        return 0;
    return height;
}

// Reads, deletes and copies each tile into the picture, tile 0 on top;
// false at the first tile that is missing or refused.
bool joinTiles(XImage& picture, QByteArray& buffer, int64_t largest)
{
    ScrollCaptureState& s = g_ScrollCapture;
    const int rowBytes = picture.GetRowBytes();
    for (int index = 0; index < s.tileCount; ++index) {
        QFile file(BuildTileFileName(index));
        if (!file.open(QIODevice::ReadOnly) || file.size() > largest)
            return false;
        buffer.resize(qsizetype(file.size()));
        const bool read = file.read(buffer.data(), buffer.size()) == buffer.size();
        file.close();
        file.remove();
        const int height = read ? checkedTileHeight(buffer, picture.m_nWidth, rowBytes, s.stitchedHeight) : 0;
        if (height == 0)
            return false;
        const char* rows = buffer.constData() + kFileHeaderSize + kInfoHeaderSize;
        // The file's rows run bottom-up like the picture's: its top row goes
        // to the highest free row of the picture.
        for (int row = height - 1; row >= 0; --row) {
            --s.stitchedHeight;
            std::memcpy(picture.m_hDibBits.data() + qsizetype(s.stitchedHeight) * rowBytes,
                        rows + qsizetype(row) * rowBytes, size_t(rowBytes));
        }
    }
    return s.stitchedHeight == 0;
}

int failJoin(uint32_t id)
{
    platform::messageBox(id);
    return 0;
}

}  // namespace

void BeginScrollTiles()
{
    g_ScrollCapture.tileCount = 0;
    g_ScrollCapture.stitchedHeight = 0;
}

QString BuildTileFileName(int index)
{
    return g_szTempFolder + QStringLiteral("/tmp%1.bmp").arg(index, 5, 10, QLatin1Char('0'));
}

bool SaveTileFile(const XImage& tile)
{
    if (!writeTile(tile, BuildTileFileName(g_ScrollCapture.tileCount)))
        return false;
    ++g_ScrollCapture.tileCount;
    return true;
}

int GrabVerticalTile(int height, int bottomOffset, const ScreenRectSource& source)
{
    const platform::Rect area = g_rcCapture;
    const int bottom = area.bottom - bottomOffset;
    XImage tile;
    if (!source.Grab({area.left, bottom - height, area.left + g_pCaptureImage->m_nWidth, bottom}, tile) ||
        !SaveTileFile(tile))
        return 0;
    g_ScrollCapture.stitchedHeight += height;
    return 1;
}

int64_t GetLargestTileFileSize()
{
    int64_t largest = 0;
    for (int index = 0; index < g_ScrollCapture.tileCount; ++index) {
        QFile file(BuildTileFileName(index));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        largest = std::max<int64_t>(largest, file.size());
    }
    return largest;
}

int StitchScrollTiles(bool appendBottomBand, const ScreenRectSource& source)
{
    ScrollCaptureState& s = g_ScrollCapture;
    if (appendBottomBand && !GrabVerticalTile(s.margin, 0, source))
        return failJoin(IDS_DOCUMENT_CAPTURE_FAILED);
    const int64_t largest = GetLargestTileFileSize();
    if (s.stitchedHeight <= 0 || largest == 0)
        return failJoin(IDS_DOCUMENT_CAPTURE_FAILED);

    QByteArray buffer;
    buffer.reserve(qsizetype(largest));
    XImage& picture = *g_pCaptureImage;
    // A complete join writes every byte of the picture; an incomplete one
    // releases it.
    if (buffer.capacity() < largest || !AllocateCaptureDib(picture, picture.m_nWidth, s.stitchedHeight, true)) {
        picture.FreeDIB();
        return failJoin(IDS_INSUFFICIENT_MEMORY);
    }
    bool joined = false;
    {
        const std::unique_ptr<QDialog> note = showJoiningNote();
        joined = joinTiles(picture, buffer, largest);
    }
    if (!joined) {
        picture.FreeDIB();
        return failJoin(IDS_DOCUMENT_CAPTURE_FAILED);
    }
    if (!AllocateCaptureDib(*g_pCaptureMask, picture.m_nWidth, picture.m_nHeight)) {
        picture.FreeDIB();
        return failJoin(IDS_INSUFFICIENT_MEMORY);
    }
    return 1;
}
