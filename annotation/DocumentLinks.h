#pragma once

#include "annotation/CanvasView.h"
#include "platform/core/Wire.h"

#include <QPoint>
#include <QString>

#include <cstdint>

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

// What lies under the pointer while the picture is dragged out of the editor.
struct DragOutTarget {
    enum class Kind { Elsewhere, MyWork, ExplorerTree };
    Kind kind = Kind::Elsewhere;
    // Over the explorer tree: an item other than the tree's root lies under
    // the pointer (the host selects it in the tree); a file item or a folder.
    bool onItem = false;
    bool isFile = false;
    QString path;
};

// What the document asks of the application around it: the ribbon, the My
// Work store and the explorer pane. NullDocumentHost answers until the
// application installs its own.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual void DeselectRibbonTool() = 0;
    // What the ribbon's galleries chose for new callouts and drawings, and
    // the highlighter's colour (0xAARRGGBB).
    virtual int CalloutShapeCode() = 0;
    virtual int DrawingShapeCode() = 0;
    virtual uint32_t HighlightColor() = 0;
    // The pane, tree item or other window under a screen point.
    virtual DragOutTarget DragOutTargetAt(QPoint globalPos) = 0;
    // A file the program saved, for the explorer tree; select: also make it
    // the tree's selected item (document saves, not captures).
    virtual void NotifyExplorerFileSaved(const QString& path, bool select) = 0;
    // Apply Effects hands its ARGB result in the work image (g_pCaptureImage)
    // to the editor the way a capture arrives, so the transparency stays.
    virtual void ShowCaptureInEditor() = 0;
    // The PDF options dialog for the picture about to be saved; false when
    // cancelled.
    virtual bool EditPdfOptions(XImage& image) = 0;
    // My Work: the record holding a document path (an opaque id, 0 none),
    // adding a document, saving into a record and the pane's upkeep.
    virtual int FindStoredImageByDocument(const QString& path) = 0;
    // Makes a new record the document's entry and saves the document into
    // it (SaveToMyWork); the document is then titled with the text. 0 when
    // no record was made.
    virtual int AddToMyWork(const QString& titleOrPath) = 0;
    virtual QString StoredDocumentPath(int entry) = 0;
    virtual QString StoredImagePath(int entry) = 0;
    // The title the My Work pane shows for the record.
    virtual QString StoredImageTitle(int entry) = 0;
    virtual void StampNow(int entry) = 0;
    virtual void ReloadThumbnail(int entry) = 0;
    virtual void MoveStoredImageToTop(int entry) = 0;
    virtual void ClearNewestMarks() = 0;
    virtual void RefreshMyWorkPane() = 0;
    // Full Screen View: shows the picture alone over the screen, or closes
    // the view that is showing.
    virtual void ToggleFullScreenView() = 0;
    // Asks whether to save changes before new contents replace them.
    virtual bool ConfirmSaveChanges(const QString& title) = 0;
    // The round trip of the editor's picture commands through the work
    // image (g_pCaptureImage): the work image becomes the editor's new
    // contents, or, when the command left no picture, its error is shown.
    virtual void ShowWorkImageInEditor() = 0;
    virtual void ApplyWorkImageResult() = 0;
};

extern platform::Wire<DocumentHost> g_DocumentHost;

// The installed host, or the Null one.
DocumentHost& CurrentDocumentHost();
