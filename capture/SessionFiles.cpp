#include "annotation/AlphaImage.h"
#include "annotation/Canvas.h"
#include "annotation/ImgEditDoc.h"
#include "capture/CaptureSession.h"
#include "common/ImageFormats.h"
#include "imaging/XImage.h"
#include "platform/core/SaveFile.h"
#include "settings/CaptureSettings.h"

#include <QFileInfo>
#include <QSaveFile>

#include <memory>

namespace {

bool isTaken(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() || file.isSymLink();
}

// A document of its own, never the editor's: one locked picture layer on a
// canvas of its size, written whole or not at all.
bool writeSessionDocument(XImage& picture, const QString& path)
{
    if (!picture.BitmapFromDIB())
        return false;
    const QImage* bitmap = picture.GetDDB();
    if (!bitmap)
        return false;
    CImgEditDoc document;
    auto layer = std::make_unique<CAlphaImage>();
    auto canvas = std::make_unique<CCanvas>();
    if (!layer->CreateFromBitmap(*bitmap) ||
        !canvas->Create({layer->GetWidth(), layer->GetHeight()}, &document.GetObjects()))
        return false;
    layer->SetLocked(true);
    document.GetObjects().Add(std::move(canvas));
    document.GetObjects().Add(std::move(layer));
    document.m_canvasFollowsObjects = true;
    const QByteArray bytes = document.ContentsBytes();
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && platform::commitSaveFile(file);
}

bool writeSessionFile(XImage& picture, const QString& path)
{
    if (!picture.HasDIB())
        return false;
    const int format = GetFormatIndexFromExtension(path);
    if (format == IFT_QVD)
        return writeSessionDocument(picture, path);
    // Silent: the shot's own message says that the file was not written.
    return picture.WriteFileAs(path, format) == 0;
}

}  // namespace

QString BuildSessionFileName(const QString& pattern, int32_t number)
{
    const qsizetype extensionLength = FileExtension(pattern).size();
    const qsizetype stem = pattern.size() - extensionLength;
    return pattern.left(stem) + QString::asprintf("%05d", number) + pattern.mid(stem);
}

bool SaveSessionShot(XImage& picture)
{
    ++g_nSessionShots;
    const QString& pattern = g_SessionCaptureSettings.saveTo;
    if (QFileInfo(pattern).fileName().isEmpty())
        return false;
    // The numbers go on past the files of earlier sessions with the same
    // pattern, so none of their pictures is overwritten.
    QString path;
    do
        path = BuildSessionFileName(pattern, ++g_nSessionFileNumber);
    while (isTaken(path));
    return writeSessionFile(picture, path);
}
