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
#include <optional>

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

// The shape of a tile file as we write them: "BM", a 40-byte header, the
// rows right behind it at the tiles' depth, and the file long enough for
// them. Nullopt for anything else.
struct TileShape {
    int width = 0, height = 0, rowBytes = 0;
};
std::optional<TileShape> tileShapeOf(const QByteArray& file)
{
    constexpr int dataOffset = kFileHeaderSize + kInfoHeaderSize;
    if (file.size() < dataOffset || !file.startsWith("BM") || readInt32(file, 14) != kInfoHeaderSize ||
        readInt32(file, 10) != dataOffset || qFromLittleEndian<uint16_t>(file.constData() + 28) != kTileBitsPerPixel)
        return std::nullopt;
    const int32_t width = readInt32(file, 18), height = readInt32(file, 22);
    if (width <= 0 || height <= 0 || width > (1 << 24))
        return std::nullopt;
    const int rowBytes = (width * kTileBitsPerPixel + 31) / 32 * 4;
    if (file.size() - dataOffset < qsizetype(height) * rowBytes)
        return std::nullopt;
    return TileShape{width, height, rowBytes};
}

// Reads each tile in turn, deleting its file, and hands its shape and rows
// to `place`; false at the first tile that is missing or that `place`
// refuses.
template <typename Place>
bool readTiles(int64_t largest, const Place& place)
{
    QByteArray buffer;
    buffer.reserve(qsizetype(largest));
    for (int index = 0; index < g_ScrollCapture.tileCount; ++index) {
        QFile file(BuildTileFileName(index));
        if (!file.open(QIODevice::ReadOnly) || file.size() > largest)
            return false;
        buffer.resize(qsizetype(file.size()));
        const bool read = file.read(buffer.data(), buffer.size()) == buffer.size();
        file.close();
        file.remove();
        const std::optional<TileShape> shape = read ? tileShapeOf(buffer) : std::nullopt;
        if (!shape || !place(*shape, buffer.constData() + kFileHeaderSize + kInfoHeaderSize))
            return false;
    }
    return true;
}

// Tile 0 on top: each tile, as wide as the picture and no taller than the
// rows still to fill, goes below the one before it.
bool joinTilesDown(XImage& picture, int64_t largest)
{
    ScrollCaptureState& s = g_ScrollCapture;
    const int rowBytes = picture.GetRowBytes();
    const bool joined = readTiles(largest, [&](const TileShape& tile, const char* rows) {
        if (tile.width != picture.m_nWidth || tile.height > s.stitchedHeight)
            return false;
        // The file's rows run bottom-up like the picture's: its top row
        // goes to the highest free row of the picture.
        for (int row = tile.height - 1; row >= 0; --row) {
            --s.stitchedHeight;
            std::memcpy(picture.m_hDibBits.data() + qsizetype(s.stitchedHeight) * rowBytes,
                        rows + qsizetype(row) * tile.rowBytes, size_t(rowBytes));
        }
        return true;
    });
    return joined && s.stitchedHeight == 0;
}

// Tile 0 at the left: each tile, as high as the picture and no wider than
// the columns still to fill, goes right of the one before it.
bool joinTilesAcross(XImage& picture, int64_t largest)
{
    const int pictureRowBytes = picture.GetRowBytes();
    const int pixelBytes = picture.m_nBitsPerPixel / 8;
    int filled = 0;
    const bool joined = readTiles(largest, [&](const TileShape& tile, const char* rows) {
        if (tile.height != picture.m_nHeight || tile.width > picture.m_nWidth - filled)
            return false;
        for (int row = 0; row < tile.height; ++row)
            std::memcpy(picture.m_hDibBits.data() + qsizetype(row) * pictureRowBytes + qsizetype(filled) * pixelBytes,
                        rows + qsizetype(row) * tile.rowBytes, size_t(tile.width) * size_t(pixelBytes));
        filled += tile.width;
        return true;
    });
    return joined && filled == picture.m_nWidth;
}

int failJoin(uint32_t id)
{
    platform::messageBox(id);
    return 0;
}

// The picture of the given size from the tiles, with its mask; 1, or 0 with
// the message that says why and no picture.
int joinIntoCaptureBuffers(int width, int height, bool (*join)(XImage&, int64_t))
{
    const int64_t largest = GetLargestTileFileSize();
    if (width <= 0 || height <= 0 || largest == 0)
        return failJoin(IDS_DOCUMENT_CAPTURE_FAILED);
    XImage& picture = *g_pCaptureImage;
    // A complete join writes every byte of the picture; an incomplete one
    // releases it.
    if (!AllocateCaptureDib(picture, width, height, true)) {
        picture.FreeDIB();
        return failJoin(IDS_INSUFFICIENT_MEMORY);
    }
    bool joined = false;
    {
        const std::unique_ptr<QDialog> note = showJoiningNote();
        joined = join(picture, largest);
    }
    if (!joined) {
        picture.FreeDIB();
        return failJoin(IDS_DOCUMENT_CAPTURE_FAILED);
    }
    if (!AllocateCaptureDib(*g_pCaptureMask, width, height)) {
        picture.FreeDIB();
        return failJoin(IDS_INSUFFICIENT_MEMORY);
    }
    return 1;
}

}  // namespace

void BeginScrollTiles()
{
    g_ScrollCapture.tileCount = 0;
    g_ScrollCapture.stitchedHeight = 0;
    g_ScrollCapture.stitchedWidth = 0;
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

int GrabHorizontalTile(int width, int rightOffset, const ScreenRectSource& source)
{
    const platform::Rect area = g_rcCapture;
    const int right = area.right - rightOffset;
    XImage tile;
    if (!source.Grab({right - width, area.top, right, area.top + g_pCaptureImage->m_nHeight}, tile) ||
        !SaveTileFile(tile))
        return 0;
    g_ScrollCapture.stitchedWidth += width;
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
    return joinIntoCaptureBuffers(g_pCaptureImage->m_nWidth, s.stitchedHeight, joinTilesDown);
}

int StitchHorizontalTiles(const ScreenRectSource& source)
{
    ScrollCaptureState& s = g_ScrollCapture;
    if (!GrabHorizontalTile(s.margin, 0, source))
        return failJoin(IDS_DOCUMENT_CAPTURE_FAILED);
    return joinIntoCaptureBuffers(s.stitchedWidth, g_pCaptureImage->m_nHeight, joinTilesAcross);
}
