/*
 * Keeps a file as a compressed block plus its original length and turns it back into bytes, a file
 * on disk or text. Writing, the temporary copy and the icon all go through Unpack, which needs the
 * stored length to match the packed bytes, so code that rebuilds an object must set both.
 */
#include "common/XFile.h"

#include "common/PathNames.h"
#include "platform/core/Compression.h"
#include "platform/core/MessageService.h"
#include "platform/core/SaveFile.h"
#include "platform/core/XdgPaths.h"

#include <QAbstractFileIconProvider>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>
#include <new>

namespace {

constexpr uint32_t IDS_INSUFFICIENT_MEMORY = 3129;
// What a caller that wants a look at a file, not the file, gets.
constexpr qsizetype kPartialWriteLength = 5000;

void reportNoMemory()
{
    platform::messageBox(IDS_INSUFFICIENT_MEMORY, platform::MB_OK | platform::MB_ICONERROR);
}

}  // namespace

bool XFile::LoadFromFile(const QString& path)
{
    QFile file(path);
    // The length is kept as int32_t, so a larger file is refused before it is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > std::numeric_limits<int32_t>::max())
        return false;
    const time_t modified = GetFileModificationTime(path);
    try {
        const QByteArray contents = file.readAll();
        // A short read, or a file whose size changed meanwhile, counts as a failure.
        if (contents.size() != file.size())
            return false;
        std::optional<QByteArray> packed = platform::DeflateBuffer(contents);
        if (!packed) {
            // zlib fails only when it cannot have its memory.
            reportNoMemory();
            return false;
        }
        // Members change only from here on, once reading and packing have succeeded, so a failed
        // load keeps the old contents.
        m_packed = std::move(*packed);
        m_nFileLength = int32_t(contents.size());
    } catch (const std::bad_alloc&) {
        reportNoMemory();
        return false;
    }
    m_strPath = path;
    m_strName = GetFileTitleFromPath(path, false);
    m_tModified = modified;
    return true;
}

std::optional<QByteArray> XFile::Unpack() const
{
    try {
        return platform::InflateBuffer(m_packed, m_nFileLength);
    } catch (const std::bad_alloc&) {
        reportNoMemory();
        return std::nullopt;
    }
}

bool XFile::WriteToFile(const QString& path, bool wholeFile) const
{
    const std::optional<QByteArray> contents = Unpack();
    if (!contents)
        return false;
    // Without wholeFile, 12000 bytes are cut to 5000, while 300 bytes are written in full.
    const qsizetype count = wholeFile ? contents->size() : std::min(contents->size(), kPartialWriteLength);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Leaving before the commit makes QSaveFile discard its temporary file, and an existing target
    // stays as it was.
    if (file.write(contents->constData(), count) != count)
        return false;
    return platform::commitSaveFile(file);
}

QString XFile::TempFilePath() const
{
    // A stored name comes from another program or machine: only its last
    // part may name a file, and only inside the temporary folder.
    const QString baseName = GetFileTitleFromPath(m_strName, false);
    if (baseName.isEmpty() || baseName == u"." || baseName == u"..")
        return {};
    return platform::tempFolder() + u'/' + baseName;
}

bool XFile::WriteToTempFolder() const
{
    const QString target = TempFilePath();
    return !target.isEmpty() && platform::ensureFolder(platform::tempFolder()) && WriteToFile(target, true);
}

QIcon XFile::GetShellIcon() const
{
    if (!WriteToTempFolder())
        return {};
    return QAbstractFileIconProvider().icon(QFileInfo(TempFilePath()));
}

QString XFile::GetPackedBytesAsWords() const
{
    QString words(m_packed.size(), Qt::Uninitialized);
    // The uint8_t step prevents sign extension: byte 0xE9 becomes U+00E9, where a signed char
    // would give U+FFE9.
    for (qsizetype i = 0; i < m_packed.size(); ++i)
        words[i] = QChar(char16_t(uint8_t(m_packed[i])));
    return words;
}

bool XFile::SetPackedBytesFromWords(QStringView words)
{
    try {
        // Filled aside and moved in at the end, so a failed allocation leaves m_packed alone. The
        // file length is not set here.
        QByteArray packed(words.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < words.size(); ++i)
            packed[i] = char(words[i].unicode() & 0xFF);
        m_packed = std::move(packed);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
