#include "common/ImageFormats.h"
#include "common/XFile.h"
#include "imaging/XImage.h"
#include "platform/core/Compression.h"
#include "platform/core/MessageService.h"
#include "platform/imaging/BitmapFileCodec.h"
#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/PngCodec.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMimeData>

namespace {

const QString kPngType = QStringLiteral("image/png");
const QString kBmpType = QStringLiteral("image/bmp");

// The picture of a clipboard offer: PNG first (it keeps alpha), then BMP,
// as a file or as a bare packed DIB.
std::optional<platform::LibraryBitmap> readOffer(const QMimeData* offer)
{
    if (!offer)
        return std::nullopt;
    std::optional<platform::PackedDib> dib;
    if (offer->hasFormat(kPngType))
        dib = platform::DecodePng(offer->data(kPngType));
    if (!dib && offer->hasFormat(kBmpType)) {
        const QByteArray bytes = offer->data(kBmpType);
        dib = bytes.startsWith("BM") ? platform::DecodeBmp(bytes) : platform::DecodeDib(bytes);
    }
    if (!dib)
        return std::nullopt;
    return platform::BitmapFromPackedDib(*dib);
}

// The pasted picture as a BMP file held by the image, so that saving it as
// BMP writes exactly what was pasted.
std::shared_ptr<XFile> attachmentOf(const QByteArray& bmp)
{
    const auto packed = platform::DeflateBuffer(bmp);
    if (!packed)
        return nullptr;
    auto file = std::make_shared<XFile>();
    file->setName(QStringLiteral("temp.bmp"));
    file->setModificationTime(QDateTime::currentSecsSinceEpoch());
    file->setFileLength(int32_t(bmp.size()));
    file->setPackedContents(*packed);
    return file;
}

}  // namespace

void XImage::CopyToClipboard()
{
    if (!m_pBitmap && !BitmapFromDDB()) {
        platform::messageBox(IDS_INSUFFICIENT_MEMORY);
        return;
    }
    ApplyResolution();
    const platform::PackedDib dib = platform::PackedDibFromBitmap(*m_pBitmap);
    const auto png = dib.isNull() ? std::nullopt : platform::EncodePng(dib);
    if (!png) {
        platform::messageBox(IDS_INSUFFICIENT_MEMORY);
        return;
    }
    auto offer = std::make_unique<QMimeData>();
    offer->setData(kPngType, *png);
    offer->setData(kBmpType, platform::EncodeBmp(dib));
    QGuiApplication::clipboard()->setMimeData(offer.release());  // the clipboard owns the offer
}

bool XImage::PasteFromClipboard()
{
    // The current picture stays until the new one has been read.
    auto pasted = readOffer(QGuiApplication::clipboard()->mimeData());
    if (!pasted)
        return false;
    const platform::PackedDib dib = platform::PackedDibFromBitmap(*pasted);
    std::shared_ptr<XFile> attachment = dib.isNull() ? nullptr : attachmentOf(platform::EncodeBmp(dib));
    if (!attachment)
        return false;

    m_pBitmap = std::make_unique<platform::LibraryBitmap>(std::move(*pasted));
    FreeDIB();
    FreeDDB();
    m_nTitleId = IDS_CLIPBOARD_IMAGE;
    m_nXResolution = m_pBitmap->xResolution();
    m_nYResolution = m_pBitmap->yResolution();
    InitInfo();
    m_nFileType = IFT_BMP;
    m_pAttachment = std::move(attachment);
    m_bHasAttachment = true;
    return true;
}
