#include "shell/mywork/MyWorkDocumentHost.h"

#include "annotation/ImgEditDoc.h"
#include "settings/MyWorkOptions.h"
#include "shell/mywork/XMyWorkStore.h"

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
    const int32_t id = record->id();
    m_document.m_myWorkEntry = id;
    // The index names the record only once its files are in place; a record
    // whose files could not be written (a full disk) is taken back whole.
    if (!m_document.SaveToMyWork()) {
        m_store.DropUnstored(id);
        m_document.m_myWorkEntry = 0;
        m_document.SetTitle(text);
        return 0;
    }
    m_store.SaveIndex();
    m_document.SetTitle(text);
    m_store.ReloadThumbnail(m_store.FindStoredImageById(id));
    m_store.RefreshPane(true);
    return id;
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
