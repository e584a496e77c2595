#include "annotation/DocumentSaveSnapshot.h"

#include "annotation/Canvas.h"
#include "annotation/DDBImage.h"
#include "annotation/ImgEditDoc.h"
#include "common/ImageFormats.h"
#include "common/Messages.h"
#include "imaging/ImageFileMessages.h"
#include "imaging/XImage.h"
#include "platform/core/SaveFile.h"
#include "platform/framework/Archive.h"

#include <QSaveFile>

#include <future>
#include <mutex>
#include <thread>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The block of the last document stream written, kept for the next one: a
// screen's packed picture written into pages the process already holds is
// ready several milliseconds sooner than in fresh pages (and the queue's
// worker gives freed pages back). Only the stream's own pages stay
// resident: those past its end, where its picture was packed before being
// moved into place, are given back.
class KeptStreamBlock {
public:
    QByteArray take()
    {
        const std::lock_guard guard(m_mutex);
        return std::exchange(m_block, QByteArray());
    }
    void keep(QByteArray block)
    {
        releasePagesPastTheEnd(block);
        const std::lock_guard guard(m_mutex);
        m_block = std::move(block);
    }

private:
    static void releasePagesPastTheEnd(QByteArray& block)
    {
        if (!block.isDetached())
            return;
        const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
        const auto end = reinterpret_cast<uintptr_t>(block.constData()) + uintptr_t(block.size());
        // The byte at the end holds the terminating zero.
        const uintptr_t first = (end + 1 + page - 1) & ~(page - 1);
        const uintptr_t last = (end + uintptr_t(block.data_ptr().freeSpaceAtEnd())) & ~(page - 1);
        if (last > first)
            madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }

    std::mutex m_mutex;
    QByteArray m_block;
};

KeptStreamBlock& keptStreamBlock()
{
    static KeptStreamBlock kept;
    return kept;
}

}  // namespace

DocumentSaveSnapshot::DocumentSaveSnapshot(std::unique_ptr<platform::Archive> header, const CDrawableArray& objects,
                                           Picture picture)
    : m_archive(std::move(header)), m_picture(std::move(picture))
{
    for (int i = 0; i < objects.GetSize(); ++i)
        m_objects.Add(objects.GetAt(i)->Clone());
}

DocumentSaveSnapshot::~DocumentSaveSnapshot() = default;

bool DocumentSaveSnapshot::WriteDocument(const QString& path)
{
    m_documentFailure = {path, {}, 0};
    QSaveFile file(path);
    if (!m_archive || !file.open(QIODevice::WriteOnly)) {
        m_documentFailure.reason = file.errorString();
        return false;
    }
    try {
        m_archive->storeInto(keptStreamBlock().take());
        m_objects.Serialize(*m_archive);
    } catch (const std::exception&) {
        return false;
    }
    QByteArray bytes = m_archive->takeBytes();
    const bool written = file.write(bytes) == bytes.size() && platform::commitSaveFile(file);
    keptStreamBlock().keep(std::move(bytes));
    // The stream is complete now: a second write would append to it.
    m_archive.reset();
    if (!written) {
        file.cancelWriting();
        return false;
    }
    m_documentFailure.path.clear();
    return true;
}

bool DocumentSaveSnapshot::WriteImage(const QString& path)
{
    m_imageFailure = {path, {}, IDS_FORMAT_ERROR_NOT_SAVED};
    const auto* canvas = m_objects.GetSize() > 0 ? dynamic_cast<const CCanvas*>(m_objects.GetAt(0)) : nullptr;
    if (!canvas)
        return false;
    XImage image;
    image.m_strTitle = m_picture.title;
    image.m_nTitleId = 4200;
    image.m_nFileType = m_picture.fileType;
    image.m_nXResolution = image.m_nYResolution = m_picture.resolution;
    image.m_tTime = m_picture.time;
    const platform::Point at = m_picture.origin;
    const platform::Size size = m_picture.size;
    if (const QImage* alone = canvas->PictureShownAlone(m_objects, at.x, at.y, size.cx, size.cy)) {
        // A capture as it was taken: its pixels go into the file without
        // being rendered and copied into a bitmap first. Seen as RGB32 (its
        // alpha is opaque throughout), they are encoded where they lie.
        image.m_ddb =
            QImage(alone->constBits(), alone->width(), alone->height(), alone->bytesPerLine(), QImage::Format_RGB32);
        image.m_nBitsPerPixel = 24;
    } else {
        const QImage bitmap = canvas->RenderToBitmap(m_objects, at.x, at.y, size.cx, size.cy);
        if (bitmap.isNull() || !image.SetFromDDB(bitmap))
            return false;
    }
    m_imageFailure.messageId = image.WriteFileAs(path, GetFormatIndexFromExtension(path));
    m_imageFailure.reason = image.m_strFileError;
    if (m_imageFailure.messageId != 0)
        return false;
    m_imageFailure.path.clear();
    return true;
}

bool DocumentSaveSnapshot::WriteDocumentAndImage(const QString& documentPath, const QString& imagePath,
                                                 const std::function<void()>& afterImage,
                                                 const std::function<void()>& afterFiles)
{
    // Both writes only read the objects; each keeps its failure apart.
    bool imageWritten = false;
    std::promise<bool> imageFile;
    std::future<bool> imageFileWritten = imageFile.get_future();
    {
        // The image's thread runs at the priority of this one, which a
        // background save has lowered.
        const std::jthread image([this, &imagePath, &imageWritten, &imageFile, &afterImage] {
            try {
                imageWritten = WriteImage(imagePath);
            } catch (...) {
                // Reported as the image's failure, which it set first.
            }
            imageFile.set_value(imageWritten);
            try {
                if (imageWritten && afterImage)
                    afterImage();
            } catch (...) {
                // What follows the image is no part of its file.
            }
        });
        if (!WriteDocument(documentPath))
            return false;
        // Both files are complete once the image's is: what follows them
        // need not wait for what follows the image.
        if (imageFileWritten.get() && afterFiles)
            afterFiles();
    }
    return imageWritten;
}

void DocumentSaveSnapshot::ReportFailure() const
{
    if (!m_documentFailure.path.isEmpty())
        CImgEditDoc::ReportSaveFailure(m_documentFailure.reason);
    else if (!m_imageFailure.path.isEmpty())
        ShowMessageWithReason(uint32_t(m_imageFailure.messageId), m_imageFailure.path, m_imageFailure.reason);
}
