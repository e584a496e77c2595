#pragma once

#include "annotation/DocumentLinks.h"
#include "annotation/Tracker.h"
#include "annotation/ViewBuffers.h"
#include "annotation/ViewSelection.h"

#include <QAbstractScrollArea>
#include <QPointer>

class CImgEditDoc;

namespace platform {
class CommandRegistry;
}

// The editor's view of an annotated-image document: the canvas and its
// objects at a zoom, centred over a gradient, with an optional inch ruler.
// It converts between client and document coordinates, paints from cached
// buffers, hosts the tracker and owns the selection and the edit history.
// The client area is the viewport; the scroll position is the scroll bars'.
class CImgEditView : public QAbstractScrollArea,
                     public DocumentView,
                     public TrackerHost,
                     public SelectionHost {
    Q_OBJECT

public:
    enum Command : uint {
        kFitToWindow = 260,
        kActualSize = 261,
        kCanvasRuler = 282,
        kZoomIn = 301,
        kZoomOut = 302,
        kEditUndo = 57643,
        kEditRedo = 57644,
    };
    // The area preview replaces the picture in these tool states.
    static constexpr int kCropAreaPending = 15;
    static constexpr int kEraserAreaPending = 20;

    // The view registers itself with the document and leaves it again when
    // destroyed; the document must outlive it.
    explicit CImgEditView(CImgEditDoc& document, QWidget* parent = nullptr);
    ~CImgEditView() override;

    CImgEditDoc& GetDocument() const { return *document_; }
    bool HasPicture() const;

    // Binds the view's commands and their update rules; they leave the
    // registry with the view.
    void RegisterCommands(platform::CommandRegistry& registry);

    // --- Zoom and layout ----------------------------------------------
    float GetZoom() const override { return zoom_; }
    // Below the floor the zoom is raised to it.
    void SetZoom(float zoom);
    bool IsFitToWindow() const { return fitToWindow_; }
    void FitToWindow();
    bool IsRulerShown() const { return rulerShown_; }
    void RecalcLayout() override;
    void RefreshView() override;
    void InitDefaults();
    platform::Point GetCanvasOrigin() const override { return canvasOrigin_; }
    CDrawableArray* StackedObjects() override;
    platform::Point GetScrollPosition() const;
    // The scroll sizes of the last layout.
    platform::Size GetScrollSize() const { return scrollSize_; }
    // Sets the process-wide canvas rectangle that outlines read.
    void OnActivateView();
    // Moves the text editors of selected callouts with the canvas.
    void RepositionCalloutEditors();

    // --- Coordinates --------------------------------------------------
    platform::Point ClientToDocument(platform::Point pt) const;
    platform::Rect ClientRectToDocument(const platform::Rect& r) const;
    platform::Point DocumentToClient(platform::Point pt) const override;
    platform::Rect DocumentRectToClient(const platform::Rect& r) const;

    // --- Commands -----------------------------------------------------
    void OnZoomIn();
    void OnZoomOut();
    void OnActualSize();
    void OnFitToWindow();
    void OnCanvasRuler();
    void OnEditUndo();
    void OnEditRedo();

    // --- Selection and history ----------------------------------------
    ViewSelection& Selection() { return selection_; }
    const ViewSelection& Selection() const { return selection_; }
    bool HasFocusedSelection() const { return selection_.HasFocusedSelection(); }
    CDrawable* GetFocusedObject() const { return selection_.GetFocusedObject(); }
    void FocusObject(CDrawable* object);
    void AddToSelection(CDrawable* object);
    void CtrlClickSelect(platform::Point client);
    void SelectObjectsInRect(const platform::Rect& documentRect);
    void PushUndo();

    // --- Tools --------------------------------------------------------
    int GetToolState() const { return toolState_; }
    void SetToolState(int state) { toolState_ = state; }
    int GetHitCode() const { return hitCode_; }
    void SetHitCode(int hitCode) { hitCode_ = hitCode; }
    // The pending crop or eraser rectangle, document coordinates.
    const platform::Rect& GetArea() const { return area_; }
    void SetArea(const platform::Rect& area) { area_ = area; }

    // --- Area tools ---------------------------------------------------
    // Blur, highlighter tint (ARGB) and eraser work on the uppermost picture
    // layer, at a document rectangle, with an undo entry that restores its
    // pixels; without a picture layer they are not offered and do nothing.
    bool CanUseAreaTools() const;
    void ApplyBlur(const platform::Rect& documentRect);
    void ApplyHighlight(const platform::Rect& documentRect, uint32_t color);
    // An empty rectangle is refused; after an erase the eraser draws anew.
    void ApplyEraser(const platform::Rect& documentRect);
    // The canvas cut to the rectangle, flattened with its objects, becomes
    // the new contents. An empty rectangle is refused.
    void ApplyCrop(const platform::Rect& documentRect);
    // The pending area's hit code at a document point (see AreaGeometry.h).
    int AreaHitTest(platform::Point documentPoint) const;
    // The area's key edits, held within the canvas.
    void MoveArea(int dx, int dy);
    void ResizeArea(int l, int t, int r, int b);
    // Arrows (with Shift or Ctrl), I and O on the pending area; false for
    // other keys.
    bool EditAreaByKey(uint16_t virtualKey, bool shift, bool ctrl);
    // The area dragged by (dx, dy) document pixels from where it was at the
    // press, by the area hit code of the press.
    void DragArea(const platform::Rect& areaAtPress, int areaHitCode, int dx, int dy);

    // --- Painting -----------------------------------------------------
    // The frame as it is painted, at the viewport's size.
    QImage RenderFrame();
    const ViewBuffers& Buffers() const { return buffers_; }

    // --- What the document asks of the view ---------------------------
    void InitForNewImage() override;
    void ResetView() override;
    void SetBufferDirty() override;
    void SelectNewObject(CDrawable* object) override;
    void ClearSelection() override;
    void EndTextEditing() override;
    void PostRefreshObjects() override;
    platform::Point GetScrollOrigin() const override { return canvasOrigin_; }
    void SetScrollOrigin(platform::Point origin) override { canvasOrigin_ = origin; }

    // --- What the selection asks of the view --------------------------
    void MarkDocumentModified() override;
    // Leaves an insert tool (states 5, 8, 9 and 11).
    void CancelInsertTool() override;
    void AutoSaveChanges() override;

    // --- What the tracker asks of the view ----------------------------
    QWidget* TrackingWidget() override;
    platform::Point TrackingClientToDocument(platform::Point client) const override;
    void TrackingScrollBy(int32_t dx, int32_t dy) override;

signals:
    // The zoom or the document changed what the frame's title shows.
    void FrameTitleChanged();
    // The objects changed: the Layers pane lists them again.
    void LayersChanged();

protected:
    // A drag of the view's tracker has ended; the objects it moved take
    // their new bounds.
    virtual void OnTrackingEnded(bool applied);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend int TrackForView(CImgEditView* view, COutlines& outlines, int32_t x, int32_t y, int hitCode);

    void OnRefreshObjects();
    void ApplyScrollSize(platform::Size size);
    // The offset that puts a document point scaled by the zoom at its
    // client point: canvas origin - zoom x canvas position - scroll.
    platform::Point DocumentOffset();
    void ComposeFrame(QPainter& painter, QSize client);
    // The zoomed picture's top-left lies at client point `at`.
    void DrawPicture(QPainter& painter, QPoint at, ViewBuffers::Coverage coverage);
    void DrawAreaPreview(QPainter& painter, QPoint at);
    // Focuses the uppermost picture layer, records its undo state and lets
    // the change work on the rectangle moved into the layer's pixels.
    using LayerChange = void (*)(CImgEditDoc&, CDrawable*, const platform::Rect&, uint32_t);
    bool ChangeTopLayer(const platform::Rect& documentRect, LayerChange change, uint32_t color);
    void ShowArea(const platform::Rect& area);

    CImgEditDoc* document_;  // not owned
    bool fitToWindow_ = false;
    float zoom_ = 1.0f;
    bool rulerShown_ = false;
    ViewBuffers buffers_;
    int hitCode_ = 0;
    int toolState_ = 0;
    platform::Point canvasOrigin_;
    platform::Size scrollSize_;
    bool layingOut_ = false;
    ViewSelection selection_{*this};
    platform::Rect area_;
    QPointer<platform::CommandRegistry> registry_;
};

// Makes the editor's tracker and handle painter the ones the objects use;
// every view does so when it is made.
void InstallViewTracker();
