#pragma once

#include "annotation/DocumentLinks.h"

class CImgEditDoc;
class XMyWorkStore;

// The editor document's My Work hooks, carried out on the application's
// store. A document's entry is the id of its record; ids are never given
// twice, so an entry that outlived its record finds nothing.
// The ribbon, explorer and PDF-options hooks keep the base class's answers.
class MyWorkDocumentHost : public DocumentHost {
public:
    // Links the store to the editor: which record it shows, closing its
    // contents and opening a record's document.
    MyWorkDocumentHost(XMyWorkStore& store, CImgEditDoc& document);

    int FindStoredImageByDocument(const QString& path) override;
    // The editor's picture becomes a new record, first in Today: the
    // document takes it as its entry, saves itself into the record's two
    // files and is titled with the text; then the thumbnail is read. The
    // record stays when a save fails, so the pane shows what happened.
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
    XMyWorkStore& m_store;
    CImgEditDoc& m_document;
};
