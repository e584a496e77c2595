#pragma once

#include "annotation/DocumentLinks.h"
#include "annotation/Tracker.h"
#include "annotation/ViewBuffers.h"
#include "annotation/ViewSelection.h"

#include "platform/core/Color.h"
#include "platform/core/LogFont.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointer>
#include <QRubberBand>

#include <functional>
#include <memory>
#include <optional>

class CCallout;
class CImgEditDoc;
class QDialog;
class QMenu;

namespace platform {
class CommandRegistry;
}

// The editor's view of an annotated-image document: the canvas and its
// objects at a zoom, centred over a gradient, with an optional inch ruler.
// It converts between client and document coordinates, paints from cached
// buffers, hosts the tracker and owns the selection and the edit history.
// The client area is the viewport; the scroll position is the scroll bars'.
class CImgEditView : public QAbstractScrollArea, public DocumentView, public TrackerHost, public SelectionHost {
    Q_OBJECT

public:
    // The tool states: what the next press does.
    enum ToolState : int {
        kSelect = 0,
        kOverObject = 1,
        kTrackingObject = 2,
        kOverText = 3,
        kObjectActive = 4,
        kRubberBandSelect = 5,
        kGroupReady = 6,
        kTrackingGroup = 7,
        kInsertCallout = 8,
        kInsertDrawing = 9,
        kInsertLabel = 11,
        kBlurTool = 13,
        kCropTool = 14,
        kHighlightTool = 16,
        kColorChecker = 18,
        kEraserTool = 19,
    };
    // The colour checker's two dialogs; tests replace them so nothing
    // blocks. checkColor answers XDialogCheckColor's result.
    struct ColorCheckDialogs {
        std::function<int(QRgb picked, QWidget* parent)> checkColor;
        std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)> chooseColor;
    };
    static void SetColorCheckDialogs(ColorCheckDialogs dialogs);
    // The area preview replaces the picture in these tool states.
    static constexpr int kCropAreaPending = 15;
    static constexpr int kEraserAreaPending = 20;

    // The view registers itself with the document and leaves it again when
    // destroyed; the document must outlive it.
    explicit CImgEditView(CImgEditDoc& document, QWidget* parent = nullptr);
    ~CImgEditView() override;

    CImgEditDoc& GetDocument() const { return *m_document; }
    bool HasPicture() const;

    // Binds the view's commands and their update rules; they leave the
    // registry with the view.
    void RegisterCommands(platform::CommandRegistry& registry);

    // --- Zoom and layout ----------------------------------------------
    float GetZoom() const override { return m_zoom; }
    // Below the floor the zoom is raised to it.
    void SetZoom(float zoom);
    bool IsFitToWindow() const { return m_fitToWindow; }
    void FitToWindow();
    bool IsRulerShown() const { return m_rulerShown; }
    void RecalcLayout() override;
    void RefreshView() override;
    void InitDefaults();
    platform::Point GetCanvasOrigin() const override { return m_canvasOrigin; }
    CDrawableArray* StackedObjects() override;
    QByteArray DocumentBytes() override;
    bool RestoreDocument(const QByteArray& bytes) override;
    platform::Point GetScrollPosition() const;
    // The scroll sizes of the last layout.
    platform::Size GetScrollSize() const { return m_scrollSize; }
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

    // --- Editing commands (ViewEditCommands.cpp, ViewClipboard.cpp,
    // ViewLabelCommands.cpp, ViewPropertyCommands.cpp) ------------------
    // Runs a modal dialog of the editing commands; true when accepted.
    // Tests install one that answers without waiting for a user.
    using DialogRunner = std::function<bool(QDialog& dialog)>;
    static void SetDialogRunner(DialogRunner runner);

    // Copies the focused object, else the selected ones, into the object
    // clipboard; a document that is nothing but its picture goes to the
    // system clipboard through the document instead. True when objects
    // were copied.
    bool CopyObjects();
    void PasteObjects();
    // A picture on the system clipboard becomes a new layer; 0 when there
    // is none.
    int PasteImage();
    static bool ClipboardHasPicture();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnDeleteObject();
    void OnToggleLock();
    void OnBringToTop();
    void OnGroupSelection();
    void OnObjectProperties();
    void OnLabelSettings();
    void ApplyLabelSettings(int32_t style, int32_t size, bool selectedOnly);
    void AnchorAlignLabels(bool top);
    void GroupAlignLabels(bool top);
    // A label that is not deleted exists at index 2 or above.
    bool HasLabels() const;
    bool HasTextObjects() const;
    // The callout of the focused selected object while its text is edited.
    CCallout* EditedCallout() const;
    // Repaints what the focused selected object, else the selection, covers.
    void RefreshFocusOrSelection();

    // The canvas values the canvas properties dialog shows and returns.
    struct CanvasProperties {
        int32_t width = 0;
        int32_t height = 0;
        platform::COLORREF color = 0;
        int32_t followsObjects = 0;
    };
    void OnCanvasProperties();
    void ApplyCanvasProperties(const CanvasProperties& chosen);

    // --- Styles the ribbon applies (ViewStyleCommands.cpp) -------------
    void ApplyRibbonStyle(uint commandId);
    void SetTextColor(platform::COLORREF color);
    void SetFillColor1(platform::COLORREF color);
    void SetFillColor2(platform::COLORREF color);
    void SetLineColor(platform::COLORREF color);
    void SetLineWidth(int32_t width);
    void SetLineEndStyle(int32_t style);
    void ApplyFont(const platform::LOGFONTW& font);
    void SetObjectShadow(bool on);
    void SetCalloutTextBold();
    void SetCalloutTextItalic();
    void SetCalloutTextUnderline();
    void AlignCalloutTextLeft();
    void AlignCalloutTextCenter();
    void AlignCalloutTextRight();
    void AlignCalloutTextTop();
    void AlignCalloutTextMiddle();
    void AlignCalloutTextBottom();

    // --- Context menu (ViewContextMenus.cpp) ---------------------------
    // Opens the object or the image menu at a screen point.
    void OnContextMenu(platform::Point screen);
    // The context menu on show, null when none is.
    QMenu* ContextMenu() const;

    // --- Selection and history ----------------------------------------
    // The view's tracker for its objects and selection; the end of a run
    // reaches OnTrackingEnded while the view lives.
    OutlineTracker TrackerForObjects();
    ViewSelection& Selection() { return m_selection; }
    const ViewSelection& Selection() const { return m_selection; }
    bool HasFocusedSelection() const { return m_selection.HasFocusedSelection(); }
    CDrawable* GetFocusedObject() const { return m_selection.GetFocusedObject(); }
    void FocusObject(CDrawable* object);
    void AddToSelection(CDrawable* object);
    void CtrlClickSelect(platform::Point client);
    void SelectObjectsInRect(const platform::Rect& documentRect);
    void PushUndo();
    // Runs a command that may replace the whole document (crop, the picture
    // commands); when it did, one Undo brings the document before it back.
    void ReplaceDocumentUndoably(const std::function<void()>& command);

    // --- Tools --------------------------------------------------------
    int GetToolState() const { return m_toolState; }
    void SetToolState(int state) { m_toolState = state; }
    int GetHitCode() const { return m_hitCode; }
    void SetHitCode(int hitCode) { m_hitCode = hitCode; }
    // The pending crop or eraser rectangle, document coordinates.
    const platform::Rect& GetArea() const { return m_area; }
    void SetArea(const platform::Rect& area) { m_area = area; }
    // Leaves the current tool for the state; see the Select...Tool calls
    // for the tools the ribbon chooses.
    void SetTool(int state);
    void SelectDrawTool();
    void SelectCalloutTool();
    void SelectLabelTool();
    void SelectBlurTool();
    void SelectHighlightTool();
    void SelectEraserTool();
    void SelectCropTool();
    void SelectColorCheckerTool();
    bool IsPointerOverCanvas() const { return m_pointerOverCanvas; }
    // The focused object when it is selected, else every selected object,
    // moves by (dx, dy).
    void MoveSelectionBy(int32_t dx, int32_t dy);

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
    const ViewBuffers& Buffers() const { return m_buffers; }

    // --- What the document asks of the view ---------------------------
    void InitForNewImage() override;
    void ResetView() override;
    void SetBufferDirty() override;
    void SelectNewObject(CDrawable* object) override;
    void ClearSelection() override;
    void EndTextEditing() override;
    void PostRefreshObjects() override;
    platform::Point GetScrollOrigin() const override { return m_canvasOrigin; }
    void SetScrollOrigin(platform::Point origin) override { m_canvasOrigin = origin; }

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
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnRefreshObjects();
    void ApplyScrollSize(platform::Size size);
    // The offset that puts a document point scaled by the zoom at its
    // client point: canvas origin - zoom x canvas position - scroll.
    platform::Point DocumentOffset();
    void ComposeFrame(QPainter& painter, QSize client);
    // The zoomed picture's top-left lies at client point `at`.
    void DrawPicture(QPainter& painter, QPoint at, ViewBuffers::Coverage coverage);
    void DrawAreaPreview(QPainter& painter, QPoint at);
    void RegisterEditCommands(platform::CommandRegistry& registry);
    static void UnregisterEditCommands(platform::CommandRegistry& registry);
    void ApplyCalloutCharFormat(int effect);
    void AlignCalloutText(int32_t alignment);
    void AlignCalloutTextVertically();
    // Focuses the uppermost picture layer, records its undo state and lets
    // the change work on the rectangle moved into the layer's pixels.
    using LayerChange = void (*)(CImgEditDoc&, CDrawable*, const platform::Rect&, uint32_t);
    bool ChangeTopLayer(const platform::Rect& documentRect, LayerChange change, uint32_t color);
    void ShowArea(const platform::Rect& area);

    void RegisterToolUpdates(platform::CommandRegistry& registry);

    // Mouse and keys by tool state.
    bool UpdatePointerOverCanvas(platform::Point document);
    void HoverHitTest(platform::Point document);
    void PressObject(platform::Point client, Qt::KeyboardModifiers modifiers);
    void PressText(platform::Point client, Qt::KeyboardModifiers modifiers);
    void InsertObject(platform::Point client);
    void InsertLabel(platform::Point client);
    void PickColor(platform::Point client);
    void EndObjectTracking(Qt::KeyboardModifiers modifiers);
    void DeleteSelected();
    CCallout* FocusedSelectedCallout() const;
    // Key releases in the callout's open editor re-lay out its text.
    void WatchCalloutEditor(CDrawable* object);

    // The rubber band of the band tools, from the press point to the
    // pointer. Its end does the tool's work with the band, or without one
    // when it was cancelled or left empty.
    void StartRubberBand(platform::Point client);
    void MoveRubberBand(platform::Point client);
    void FinishRubberBand(bool cancelled);

    // The picture dragged out of the editor onto My Work or the explorer.
    void StartDragOut();
    void DragOutMoved(QPoint global, platform::Point client);
    void FinishDragOut(QPoint global);
    void DropOnMyWork();
    void DropOnFile(const QString& path);
    void DropOnFolder(const QString& folder);

    CImgEditDoc* m_document;  // not owned
    bool m_fitToWindow = false;
    float m_zoom = 1.0f;
    bool m_rulerShown = false;
    ViewBuffers m_buffers;
    int m_hitCode = 0;
    int m_toolState = 0;
    platform::Point m_canvasOrigin;
    platform::Size m_scrollSize;
    bool m_layingOut = false;
    ViewSelection m_selection{*this};
    platform::Rect m_area;
    QPointer<platform::CommandRegistry> m_registry;
    bool m_buttonDown = false;
    bool m_pointerOverCanvas = false;
    platform::Point m_pressPoint;
    platform::Rect m_areaAtPress;
    int m_areaHitCode = 0;
    QPointer<QRubberBand> m_rubberBand;
    platform::Rect m_bandRect;
    int m_rubberBandState = 0;
    struct DragOut {
        platform::Point scrollAtPress;
        DragOutTarget target;
    };
    std::optional<DragOut> m_dragOut;
    QPointer<QMenu> m_contextMenu;
};

// The colour the colour checker read last, and the colour it last put in
// place of a picked one (0xAARRGGBB).
extern QRgb g_LastPickedColor;
extern QRgb g_LastReplaceColor;

// The object menu that the view and the Layers pane show, its items bound to
// the registry's commands; Object Properties is its default item.
QMenu* BuildObjectMenu(platform::CommandRegistry& registry, QWidget* parent);
