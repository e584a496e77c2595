#include "capture/CaptureFileSave.h"

#include "capture/CaptureCompletion.h"
#include "common/BackgroundSaves.h"
#include "common/FileDialogs.h"
#include "common/ImageFormats.h"
#include "common/Messages.h"
#include "common/PathNames.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/ImageFileMessages.h"
#include "imaging/XImage.h"
#include "settings/CaptureSettings.h"
#include "settings/ClockSettings.h"
#include "settings/FileNameSettings.h"
#include "settings/RunSettings.h"

#include <QFile>

#include <memory>

namespace {

// Where the extension of the file name starts; -1 without one.
qsizetype extensionStart(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return dot > slash ? dot : -1;
}

bool isPdfPath(const QString& path)
{
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

// Every number a numbered name can take: ten for each digit before its
// extension, so that trying that many names comes back to the first one.
qint64 numberedNameCount(const QString& path)
{
    const qsizetype dot = extensionStart(path);
    qint64 count = 1;
    for (qsizetype i = dot - 1; i >= 0 && path[i].isDigit() && count < 1'000'000'000; --i)
        count *= 10;
    return count;
}

bool writeCopy(XImage& copy, const QString& path)
{
    if (isPdfPath(path))
        return copy.SaveAsPdf(path);
    if (!copy.SaveFile(path))
        return false;
    NotifyExplorerFileSaved(path);
    return true;
}

}  // namespace

void IncrementFileNameNumber(QString& path)
{
    const qsizetype dot = extensionStart(path);
    for (qsizetype i = dot - 1; i >= 0 && path[i].isDigit(); --i) {
        if (path[i] != QLatin1Char('9')) {
            path[i] = QChar(path[i].unicode() + 1);
            return;
        }
        path[i] = QLatin1Char('0');
    }
}

QString WithExtensionCase(const QString& path, bool lowerCase)
{
    const qsizetype dot = extensionStart(path);
    if (dot < 0)
        return path;
    const QString extension = path.mid(dot);
    return path.left(dot) + (lowerCase ? extension.toLower() : extension.toUpper());
}

QString TimeStampedFileName(const QString& path, time_t t, int dateOrder)
{
    struct tm local {};
    localtime_r(&t, &local);
    const int year = local.tm_year + 1900, month = local.tm_mon + 1, day = local.tm_mday;
    int first = month, second = day, third = year;
    if (dateOrder == 1) {
        first = day;
        second = month;
    } else if (dateOrder == 2) {
        first = year;
        second = month;
        third = day;
    }
    const QString name = QString::asprintf("%02d-%02d-%02d (%02d%02d%02d)", first, second, third, local.tm_hour,
                                           local.tm_min, local.tm_sec);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = extensionStart(path);
    return path.left(slash + 1) + name + (dot < 0 ? QString() : path.mid(dot));
}

QString FirstFreeFileName(const QString& path, bool numbered, const std::function<bool(const QString&)>& exists)
{
    if (!exists(path))
        return path;
    if (numbered) {
        QString candidate = path;
        for (qint64 tries = numberedNameCount(path) - 1; tries > 0; --tries) {
            IncrementFileNameNumber(candidate);
            if (!exists(candidate))
                return candidate;
        }
        return {};
    }
    const qsizetype dot = extensionStart(path);
    const QString stem = dot < 0 ? path : path.left(dot);
    const QString extension = dot < 0 ? QString() : path.mid(dot);
    for (int n = 2;; ++n) {
        const QString candidate = stem + QStringLiteral(" (%1)").arg(n) + extension;
        if (!exists(candidate))
            return candidate;
    }
}

namespace {

// The next automatic name, claimed as a new empty file: an automatic name
// never replaces a file the user already has, nor writes through a link of
// that name, as the save then replaces the empty file in place. A name taken
// in between is skipped like any other. Empty when every numbered name is
// taken (the user has been told).
QString claimAutoSaveName(const XImage& copy)
{
    const bool numbered = g_CaptureSettings.fileOpt == 0;
    QString path = WithExtensionCase(g_FileNameSettings.fileNameAutoSave, g_RunSettings.lowerCase != 0);
    if (g_CaptureSettings.fileOpt == 2)
        path = TimeStampedFileName(path, copy.m_tTime, g_ClockSettings.mdy);
    QString free;
    do {
        free = FirstFreeFileName(path, numbered, EntryExists);
        if (free.isEmpty()) {
            ShowFormattedMessage(IDS_NO_FREE_FILE_NAME, path);
            return {};
        }
    } while (!CreateNewFile(free) && EntryExists(free));
    return free;
}

QString nameAfter(const QString& saved)
{
    QString next = saved;
    if (g_CaptureSettings.fileOpt == 0)
        IncrementFileNameNumber(next);
    return next;
}

// The claimed name's file is written in the background, behind the saves
// queued before it. The next capture takes the next name at once; a write
// that fails removes the claimed file, is reported and gives its name back
// when no later capture has taken another since. False when the save has
// failed already (written at once, without a started queue).
bool queueAutoSave(std::unique_ptr<XImage> copy, const QString& path)
{
    const QString nameBefore = g_FileNameSettings.fileNameAutoSave;
    const QString next = nameAfter(path);
    g_FileNameSettings.fileNameAutoSave = next;
    std::shared_ptr<XImage> picture(std::move(copy));
    auto messageId = std::make_shared<int>(0);
    auto failed = std::make_shared<bool>(false);
    g_BackgroundSaves().Queue(
        [picture, path, messageId] {
            *messageId = picture->WriteFileAs(path, GetFormatIndexFromExtension(path));
            return *messageId == 0;
        },
        [picture, path, messageId, nameBefore, next, failed](bool written) {
            if (written) {
                picture->WriteNoteFile(path);
                NotifyExplorerFileSaved(path);
                return;
            }
            *failed = true;
            QFile::remove(path);
            if (g_FileNameSettings.fileNameAutoSave == next)
                g_FileNameSettings.fileNameAutoSave = nameBefore;
            ShowMessageWithReason(uint32_t(*messageId != 0 ? *messageId : IDS_FORMAT_ERROR_NOT_SAVED), path,
                                  picture->m_strFileError);
        });
    return !*failed;
}

}  // namespace

bool SaveCaptureAuto(XImage& copy)
{
    const QString free = claimAutoSaveName(copy);
    if (free.isEmpty())
        return false;
    if (!writeCopy(copy, free)) {
        QFile::remove(free);
        return false;
    }
    copy.m_strTitle = free;
    g_FileNameSettings.fileNameAutoSave = nameAfter(free);
    return true;
}

void SaveCaptureToFile()
{
    if (g_CaptureSettings.fileOpt == 1) {
        const std::unique_ptr<XImage> copy = FlattenedCapturePicture();
        if (!copy)
            return;
        QString path;
        if (!AskSaveFileName(path, g_FileNameSettings.fileNameAutoSave))
            return;
        g_FileNameSettings.fileNameAutoSave = path;
        const bool pdf = isPdfPath(path);
        if (!writeCopy(*copy, path))
            return;
        g_pCaptureImage->m_strTitle = path;
        // A PDF keeps the mode's name as the title id.
        if (pdf)
            return;
    } else {
        // An automatic file is only encoded, unless it is a PDF: the encoder
        // reads the rows where they lie, without a bitmap copied from them.
        std::unique_ptr<XImage> copy = FlattenedCaptureRows();
        if (!copy)
            return;
        const QString free = claimAutoSaveName(*copy);
        if (free.isEmpty())
            return;
        if (isPdfPath(free)) {
            copy = FlattenedCapturePicture();
            if (!copy || !writeCopy(*copy, free)) {
                QFile::remove(free);
                return;
            }
            g_FileNameSettings.fileNameAutoSave = nameAfter(free);
        } else {
            // The editor shows the capture while its file is written.
            if (!queueAutoSave(std::move(copy), free))
                return;
        }
        g_pCaptureImage->m_strTitle = free;
    }
    // The editor and the printout show the path instead of the mode's name.
    g_pCaptureImage->m_nTitleId = 0;
}
