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
    m_failedPath = path;
    QSaveFile file(path);
    if (!m_archive || !file.open(QIODevice::WriteOnly)) {
        m_reason = file.errorString();
        return false;
    }
    try {
        m_objects.Serialize(*m_archive);
    } catch (const std::exception&) {
        m_reason.clear();
        return false;
    }
    const QByteArray& bytes = m_archive->bytes();
    const bool written = file.write(bytes) == bytes.size() && platform::commitSaveFile(file);
    // The stream is complete now: a second write would append to it.
    m_archive.reset();
    if (!written) {
        m_reason.clear();
        file.cancelWriting();
        return false;
    }
    m_failedPath.clear();
    return true;
}

bool DocumentSaveSnapshot::WriteImage(const QString& path)
{
    m_failedPath = path;
    m_imageMessageId = IDS_FORMAT_ERROR_NOT_SAVED;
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
        // alpha is opaque throughout), they are packed where they lie.
        image.m_ddb =
            QImage(alone->constBits(), alone->width(), alone->height(), alone->bytesPerLine(), QImage::Format_RGB32);
        image.m_nBitsPerPixel = 24;
        if (!image.DIBFromDDB())
            return false;
    } else {
        const QImage bitmap = canvas->RenderToBitmap(m_objects, at.x, at.y, size.cx, size.cy);
        if (bitmap.isNull() || !image.SetFromDDB(bitmap))
            return false;
    }
    m_imageMessageId = image.WriteFileAs(path, GetFormatIndexFromExtension(path));
    m_reason = image.m_strFileError;
    if (m_imageMessageId != 0)
        return false;
    m_failedPath.clear();
    return true;
}

void DocumentSaveSnapshot::ReportFailure() const
{
    if (m_failedPath.isEmpty())
        return;
    if (m_imageMessageId != 0)
        ShowMessageWithReason(uint32_t(m_imageMessageId), m_failedPath, m_reason);
    else
        CImgEditDoc::ReportSaveFailure(m_reason);
}
