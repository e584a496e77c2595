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
// Work store and the explorer pane. This class is also the host that stands
// in until the application installs its own: it does nothing.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual void DeselectRibbonTool() {}
    // What the ribbon's galleries chose for new callouts and drawings, and
    // the highlighter's colour (0xAARRGGBB); without a ribbon, the items the
    // ribbon starts with.
    virtual int CalloutShapeCode() { return 16; }
    virtual int DrawingShapeCode() { return 0; }
    virtual uint32_t HighlightColor() { return 0x80FFFF00u; }
    // The pane, tree item or other window under a screen point.
    virtual DragOutTarget DragOutTargetAt(QPoint /*globalPos*/) { return {}; }
    // A file the program saved, for the explorer tree; select: also make it
    // the tree's selected item (document saves, not captures).
    virtual void NotifyExplorerFileSaved(const QString& /*path*/, bool /*select*/) {}
    // Apply Effects hands its ARGB result in the work image (g_pCaptureImage)
    // to the editor the way a capture arrives, so the transparency stays.
    virtual void ShowCaptureInEditor() {}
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
    // The title the My Work pane shows for the record.
    virtual QString StoredImageTitle(int /*entry*/) { return {}; }
    virtual void StampNow(int /*entry*/) {}
    virtual void ReloadThumbnail(int /*entry*/) {}
    virtual void MoveStoredImageToTop(int /*entry*/) {}
    virtual void ClearNewestMarks() {}
    virtual void RefreshMyWorkPane() {}
    // Full Screen View: shows the picture alone over the screen, or closes
    // the view that is showing.
    virtual void ToggleFullScreenView() {}
    // Asks whether to save changes before new contents replace them.
    virtual bool ConfirmSaveChanges(const QString& title);
    // The round trip of the editor's picture commands through the work
    // image (g_pCaptureImage): the work image becomes the editor's new
    // contents, or, when the command left no picture, its error is shown.
    virtual void ShowWorkImageInEditor() {}
    virtual void ApplyWorkImageResult() {}
};

extern platform::Wire<DocumentHost> g_DocumentHost;

// The installed host, or the one that does nothing.
DocumentHost& CurrentDocumentHost();
