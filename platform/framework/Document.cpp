/*
 * Moves a document between memory and disk and keeps its title, path and modified flag in step.
 * Opening reads the whole file into memory and lets the derived class's Serialize load it from an
 * archive; saving runs Serialize into an archive and commits the bytes through a temporary file.
 * SaveModified and DoFileSave both lead to DoSave, which picks the target and calls
 * OnSaveDocument. The recent-file list and the save-as prompt are shared by all documents.
 */
#include "platform/framework/Document.h"

#include "platform/core/MessageService.h"
#include "platform/core/PathBytes.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SaveFile.h"
#include "platform/core/StringTable.h"
#include "platform/framework/Archive.h"
#include "platform/framework/RecentFileList.h"

#include <QFileInfo>
#include <QSaveFile>

#include <new>

namespace platform {

namespace {

constexpr unsigned kInvalidFilename = 61696;
constexpr unsigned kFailedToOpen = 61697;
constexpr unsigned kFailedToSave = 61698;
constexpr unsigned kAskToSave = 61699;
// No document of ours comes near this; a larger file is not read whole.
constexpr qint64 kMaxDocumentFileSize = qint64(1) << 31;

// Not owned here; while it is null, SetPathName skips the recent-file entry.
RecentFileList* g_recentFiles = nullptr;
Document::SaveAsPrompt g_saveAsPrompt;

}  // namespace

Document::Document() = default;
Document::~Document() = default;

void Document::setRecentFileList(RecentFileList* list)
{
    g_recentFiles = list;
}
RecentFileList* Document::recentFileList()
{
    return g_recentFiles;
}
void Document::setSaveAsPrompt(SaveAsPrompt prompt)
{
    g_saveAsPrompt = std::move(prompt);
}

void Document::SetTitle(const QString& title)
{
    m_title = title;
}

void Document::SetPathName(const QString& path, bool addToMru)
{
    // Stored as an absolute path, so a later save doesn't depend on the current directory.
    m_pathName = QFileInfo(path).absoluteFilePath();
    SetTitle(DisplayPath(QFileInfo(m_pathName).fileName()));
    if (addToMru && g_recentFiles)
        g_recentFiles->add(m_pathName);
}

bool Document::OnNewDocument()
{
    DeleteContents();
    // With the path empty, the next DoFileSave asks for a file name instead of overwriting the
    // previous document's file.
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

void Document::DeleteContents() {}

void Document::OnCloseDocument()
{
    DeleteContents();
}

void Document::ReportFileError(const QString& description, unsigned fallbackMessageId)
{
    if (description.isEmpty())
        messageBox(fallbackMessageId, MB_OK | MB_ICONEXCLAMATION);
    else
        messageBox(description, MB_OK | MB_ICONEXCLAMATION);
}

void Document::ReportSaveFailure(const QString& description)
{
    ReportFileError(description, kFailedToSave);
}

bool Document::OnOpenDocument(const QString& path)
{
    QString reason;
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxDocumentFileSize, &reason);
    if (!bytes) {
        ReportFileError(QStringLiteral("Cannot open %1: %2.").arg(DisplayPath(path), reason), kFailedToOpen);
        return false;
    }
    // Contents are dropped only once the file has been read, so a missing or oversized file leaves
    // the current document intact. From here on the old contents are gone, and a failed load ends
    // with an empty document.
    DeleteContents();
    try {
        Archive ar(*bytes);
        ar.setDocument(this);
        Serialize(ar);
    } catch (const ArchiveError& e) {
        // Serialize may have stopped halfway, so whatever it had built is discarded before the
        // user is told.
        DeleteContents();
        messageBox(unsigned(e.readMessageId()), MB_OK | MB_ICONEXCLAMATION);
        return false;
    } catch (const std::bad_alloc&) {
        DeleteContents();
        messageBox(kFailedToOpen, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(const QString& path)
{
    // The temporary file is made before the archive is built so that an
    // unwritable folder is reported without doing the work first.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportFileError(file.errorString(), kInvalidFilename);
        return false;
    }
    try {
        Archive ar;
        ar.setDocument(this);
        Serialize(ar);
        // The commit is attempted only after a complete write. A short write or failed commit
        // cancels the temporary file, leaving the target untouched.
        if (file.write(ar.bytes()) != ar.bytes().size() || !commitSaveFile(file)) {
            file.cancelWriting();
            messageBox(kFailedToSave, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const std::exception&) {
        file.cancelWriting();
        messageBox(kFailedToSave, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Reached only after the commit, so a failed save leaves the modified flag as it was.
    SetModifiedFlag(false);
    return true;
}

bool Document::SaveModified()
{
    if (!IsModified())
        return true;
    QString name = m_title;
    if (name.isEmpty())
        name = QStringLiteral("Untitled");
    switch (messageBox(LoadString(kAskToSave).arg(name), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return false;
    case IDYES:
        // A cancelled file prompt or a failed save comes back as false too, which stops the caller
        // just as Cancel does. Answering No falls to the default and lets the caller go on without
        // saving.
        return DoFileSave();
    default:
        return true;
    }
}

bool Document::DoFileSave()
{
    return DoSave(m_pathName);
}

bool Document::DoSave(const QString& path, bool replace)
{
    QString target = path;
    if (target.isEmpty()) {
        if (!g_saveAsPrompt)
            return false;
        target = g_saveAsPrompt(*this);
        if (target.isEmpty())
            return false;
    }
    if (!OnSaveDocument(target))
        return false;
    // The path changes only after a successful save. With replace false, the document keeps its
    // old path and title and the file is just a copy.
    if (replace)
        SetPathName(target);
    return true;
}

}  // namespace platform
