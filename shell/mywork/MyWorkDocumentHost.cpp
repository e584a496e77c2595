/*
 * Carries out the editor document's My Work hooks on the record store, and serves that store as
 * its editor from construction to destruction. Entry ids are turned into records anew at each
 * call, so a dropped record gives an empty path or title and not a dangling pointer. Adding a
 * picture is the long path: AddToMyWork creates the record and queues the save, and FinishAdding
 * later keeps the record or takes it back, depending on whether the files were written.
 */
#include "shell/mywork/MyWorkDocumentHost.h"

#include "annotation/ImgEditDoc.h"
#include "common/BackgroundSaves.h"
#include "settings/MyWorkOptions.h"
#include "shell/mywork/XMyWorkStore.h"

#include <memory>

namespace {

// 0 is the document's "no entry".
XStoredImage* recordOf(const XMyWorkStore& store, int entry)
{
    return entry > 0 ? store.FindStoredImageById(entry) : nullptr;
}

}  // namespace

MyWorkDocumentHost::MyWorkDocumentHost(XMyWorkStore& store, CImgEditDoc& document)
    : m_store(store), m_document(document)
{
    m_store.AttachEditor(this);
}

MyWorkDocumentHost::~MyWorkDocumentHost()
{
    // Completions of saves queued through this host still refer to it.
    g_BackgroundSaves().WaitForAll();
    // Detached only after the wait, so a completion that runs during it still finds the host
    // attached to the store.
    m_store.AttachEditor(nullptr);
}

int32_t MyWorkDocumentHost::EntryId()
{
    return int32_t(m_document.m_myWorkEntry);
}

void MyWorkDocumentHost::CloseContents()
{
    m_document.CloseContents(CImgEditDoc::Replace::AfterSavePrompt);
    DeselectRibbonTool();
}

bool MyWorkDocumentHost::Open(const QString& path, const QString& title)
{
    // With automatic saving on, no question is asked here. Otherwise a false from SaveModified
    // ends the call before OnOpenDocument is reached.
    if (!g_MyWorkOptions.autoSaveChanges && !m_document.SaveModified())
        return false;
    if (!m_document.OnOpenDocument(path))
        return false;
    m_document.SetTitle(title);
    return true;
}

int MyWorkDocumentHost::FindStoredImageByDocument(const QString& path)
{
    const XStoredImage* record = m_store.FindStoredImageByDocument(path);
    return record ? record->id() : 0;
}

int MyWorkDocumentHost::AddToMyWork(const QString& text)
{
    const XStoredImage* record = m_store.AddToMyWork(text);
    if (!record)
        return 0;
    // Id and path are copied because the save goes on after this method returns, when the record
    // may be gone; the callbacks work by id.
    const int32_t id = record->id();
    const QString imagePath = record->GetImagePath();
    m_document.m_myWorkEntry = id;
    // The index names the record only once its files are in place.
    m_store.SetFilesPending(id, true);
    // Read before the save can change it; FinishAdding puts this value back if the save fails.
    const bool wasModified = m_document.IsModified();
    // Shared by the reading callback, which fills it, and the completion, which moves it out; the
    // completion must therefore run after the read.
    auto thumbnail = std::make_shared<StoredThumbnail>();
    const bool queued = m_document.QueueSaveToMyWork(
        [this, id, text, wasModified, thumbnail](bool written) {
            FinishAdding(id, text, written, wasModified, std::move(*thumbnail));
        },
        [this, id] { m_store.ListStoredFiles(id); },
        // The thumbnail is read while the document is still being written.
        [imagePath, thumbnail] { *thumbnail = XStoredImage::ReadThumbnail(imagePath); });
    if (queued) {
        m_document.SetTitle(text);
        return id;
    }
    // Nothing was queued, so the same steps run here in turn: save, list, read, finish. When 0 is
    // returned, FinishAdding has already taken the record back.
    const bool written = m_document.SaveToMyWork();
    if (written) {
        m_store.ListStoredFiles(id);
        *thumbnail = XStoredImage::ReadThumbnail(imagePath);
    }
    FinishAdding(id, text, written, wasModified, std::move(*thumbnail));
    return written ? id : 0;
}

void MyWorkDocumentHost::FinishAdding(int32_t id, const QString& text, bool written, bool wasModified,
                                      StoredThumbnail thumbnail)
{
    // Another picture may have been opened while the save was running. The document's entry, title
    // and modified flag are then left alone and only the store is updated.
    const bool shown = m_document.m_myWorkEntry == id;
    if (!written) {
        // A record whose files could not be written (a full disk) is taken
        // back whole; the editor keeps the picture as unsaved.
        m_store.DropUnstored(id);
        if (shown) {
            m_document.m_myWorkEntry = 0;
            m_document.SetTitle(text);
            m_document.SetModifiedFlag(wasModified);
        }
        return;
    }
    if (shown)
        m_document.SetTitle(text);
    m_store.SetThumbnail(m_store.FindStoredImageById(id), std::move(thumbnail));
    m_store.RefreshPane(true);
}

QString MyWorkDocumentHost::StoredDocumentPath(int entry)
{
    const XStoredImage* record = recordOf(m_store, entry);
    return record ? record->GetDocumentPath() : QString();
}

QString MyWorkDocumentHost::StoredImagePath(int entry)
{
    const XStoredImage* record = recordOf(m_store, entry);
    return record ? record->GetImagePath() : QString();
}

QString MyWorkDocumentHost::StoredImageTitle(int entry)
{
    const XStoredImage* record = recordOf(m_store, entry);
    return record ? record->title() : QString();
}

void MyWorkDocumentHost::StampNow(int entry)
{
    m_store.StampNow(recordOf(m_store, entry));
}

void MyWorkDocumentHost::ReloadThumbnail(int entry)
{
    m_store.ReloadThumbnail(recordOf(m_store, entry));
}

void MyWorkDocumentHost::MoveStoredImageToTop(int entry)
{
    m_store.MoveStoredImageToTop(recordOf(m_store, entry));
}

void MyWorkDocumentHost::ClearNewestMarks()
{
    m_store.ClearNewestMarks(0);
}

void MyWorkDocumentHost::RefreshMyWorkPane()
{
    m_store.RefreshPane(false);
}
