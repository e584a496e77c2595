#pragma once

#include "annotation/NullDocumentHost.h"
#include "shell/mywork/MyWorkEditor.h"
#include "shell/mywork/XStoredImage.h"

class CImgEditDoc;
class XMyWorkStore;

// The editor document's My Work hooks, carried out on the application's
// store. A document's entry is the id of its record; ids are never given
// twice, so an entry that outlived its record finds nothing.
// The ribbon, explorer and PDF-options hooks keep the Null host's answers.
// It is also the store's editor while it lives.
class MyWorkDocumentHost : public NullDocumentHost, public MyWorkEditor {
public:
    MyWorkDocumentHost(XMyWorkStore& store, CImgEditDoc& document);
    ~MyWorkDocumentHost();
    MyWorkDocumentHost(const MyWorkDocumentHost&) = delete;
    MyWorkDocumentHost& operator=(const MyWorkDocumentHost&) = delete;

    int32_t EntryId() override;
    // The user chose to delete the record: pending changes go into it only
    // as automatic saving would put them there, without a question whose
    // "Yes" would write a file that is deleted next.
    void CloseContents() override;
    // Without automatic saving the edits in the editor are the user's only
    // copy: the user is asked before another document replaces them.
    bool Open(const QString& path, const QString& title) override;

    int FindStoredImageByDocument(const QString& path) override;
    // The editor's picture becomes a new record, first in Today: the
    // document takes it as its entry and is titled with the text, and its
    // save into the record's two files is queued behind the saves before
    // it (pictures and their layers only; other contents save at once).
    // The thumbnail is read from the image file once it is written, while
    // the document's file may still be written; once both files are
    // written the index names the record (while the thumbnail may still be
    // read), all off this thread, and the pane shows the thumbnail once
    // both are done; a save that fails takes the record back
    // whole and is reported.
    int AddToMyWork(const QString& text) override;
    QString StoredDocumentPath(int entry) override;
    QString StoredImagePath(int entry) override;
    QString StoredImageTitle(int entry) override;
    void StampNow(int entry) override;
    void ReloadThumbnail(int entry) override;
    void MoveStoredImageToTop(int entry) override;
    void ClearNewestMarks() override;
    void RefreshMyWorkPane() override;

private:
    // The end of an added record's save, written or not; the thumbnail
    // read from the written files.
    void FinishAdding(int32_t id, const QString& text, bool written, bool wasModified, StoredThumbnail thumbnail);

    XMyWorkStore& m_store;
    CImgEditDoc& m_document;
};
