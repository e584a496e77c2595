#pragma once

#include "annotation/CanvasView.h"

#include <QString>

class CDrawable;

// What the document asks of the editor view that shows it.
class DocumentView : public CanvasView {
public:
    // A new picture arrived: zoom, scroll and selection start afresh.
    virtual void InitForNewImage() = 0;
    // Selection, undo and redo are emptied.
    virtual void ResetView() = 0;
    virtual void SetBufferDirty() = 0;
    // Selects a new object with an undo entry.
    virtual void SelectNewObject(CDrawable* object) = 0;
    // Deselects the focused object and empties the selection.
    virtual void ClearSelection() = 0;
    // The view leaves text editing so the text is part of what is drawn.
    virtual void EndTextEditing() = 0;
    // The objects changed wholesale (after an open).
    virtual void PostRefreshObjects() = 0;
    // The canvas origin the view shows, kept in the view record of .qvd files.
    virtual platform::Point GetScrollOrigin() const = 0;
    virtual void SetScrollOrigin(platform::Point origin) = 0;
};

class XImage;

// What the document asks of the application around it: the ribbon, the My
// Work store and the explorer pane. Until the application installs its
// own, a host that does nothing stands in.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual void DeselectRibbonTool() {}
    virtual void NotifyExplorerFileSaved(const QString& /*path*/) {}
    // The PDF options dialog; false when cancelled.
    virtual bool EditPdfOptions() { return true; }
    // My Work: the record holding a document path (an opaque id, 0 none),
    // adding a document, saving into a record and the pane's upkeep.
    virtual int FindStoredImageByDocument(const QString& /*path*/) { return 0; }
    // Makes a new record the document's entry and saves the document into
    // it (SaveToMyWork); the document is then titled with the text. 0 when
    // no record was made.
    virtual int AddToMyWork(const QString& /*titleOrPath*/) { return 0; }
    virtual QString StoredDocumentPath(int /*entry*/) { return {}; }
    virtual QString StoredImagePath(int /*entry*/) { return {}; }
    virtual void StampNow(int /*entry*/) {}
    virtual void ReloadThumbnail(int /*entry*/) {}
    virtual void MoveStoredImageToTop(int /*entry*/) {}
    virtual void ClearNewestMarks() {}
    virtual void RefreshMyWorkPane() {}
    // Asks whether to save changes before new contents replace them.
    virtual bool ConfirmSaveChanges(const QString& title);
    // The round trip of the editor's picture commands through the work
    // image (g_pCaptureImage): the work image becomes the editor's new
    // contents, or, when the command left no picture, its error is shown.
    virtual void ShowWorkImageInEditor() {}
    virtual void ApplyWorkImageResult() {}
};

DocumentHost& CurrentDocumentHost();
void SetDocumentHost(DocumentHost* host);
