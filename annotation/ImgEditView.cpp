/*
 * Displays the document in a scrolling viewport and converts between client pixels and document
 * coordinates. Zoom, resize and ruler changes all lead to RecalcLayout, which places the canvas,
 * sets the scroll ranges and moves the edit controls. Selection and undo are passed to
 * m_selection, while small forwarding methods give it and the tracker access to the document and
 * the viewport. The constructor attaches the view to the document and the destructor detaches it,
 * so the document has to outlive the view.
 */
#include "annotation/ImgEditView.h"

#include "annotation/Canvas.h"
#include "annotation/HitCodes.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ViewGeometry.h"
#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/framework/PrivateMessage.h"
#include "platform/settings/SettingsStore.h"
#include "settings/SettingsGroups.h"

#include <QScopedValueRollback>
#include <QScrollBar>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// Posted by the document after it read a file: the objects take their
// places for the view before the first paint.
constexpr uint kRefreshObjectsMessage = platform::WM_USER + 0x100;

const QString kRunState = QString::fromLatin1(groups::kRunState);
const QString kShowRuler = QStringLiteral("ShowRuler");

// The cast cuts toward zero: 1.9 becomes 1 and -1.5 becomes -1. Positions just left of or above
// the canvas therefore land on its edge.
int32_t Truncated(float value)
{
    return static_cast<int32_t>(value);
}

}  // namespace

OutlineTracker CImgEditView::TrackerForObjects()
{
    return [this](COutlines& outlines, int32_t x, int32_t y, int hitCode) {
        // The end of tracking may be reported after the view is gone; the QPointer is null by then
        // and the call is dropped. The returned function itself holds a plain this, so it must not
        // be called after the view's end.
        QPointer<CImgEditView> guard(this);
        return ViewTracker().Track(*this, outlines, x, y, hitCode, [guard](bool applied) {
            if (guard)
                guard->OnTrackingEnded(applied);
        });
    };
}

CImgEditView::CImgEditView(CImgEditDoc& document, QWidget* parent) : QAbstractScrollArea(parent), m_document(&document)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background with this attribute, so painting has to cover the whole
    // exposed area.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    InitDefaults();
    m_rulerShown = platform::userSettings().readInt(kRunState, kShowRuler, 0) != 0;
    m_document->SetView(this);
}

CImgEditView::~CImgEditView()
{
    // Tracking is cancelled first, while the view's members are still intact.
    if (ViewTracker().IsTrackingFor(*this))
        ViewTracker().Cancel();
    // The registered handlers capture this, so they must be removed before the view goes. It also
    // means the registry has to outlive a view that registered with it.
    if (m_registry) {
        for (const uint id :
             {ID_FIT_TO_WINDOW, ID_ACTUAL_SIZE, ID_CANVAS_RULER, ID_ZOOM_IN, ID_ZOOM_OUT, ID_EDIT_UNDO, ID_EDIT_REDO})
            m_registry->remove(id);
        for (const uint id : {ID_TOOL_CROP, ID_GROUP_SELECTION, ID_TOOL_ERASER})
            m_registry->removeUpdateOverride(id);
        UnregisterEditCommands(*m_registry);
    }
    platform::userSettings().writeInt(kRunState, kShowRuler, m_rulerShown ? 1 : 0);
    m_selection.GetSelection().Clear();
    // Another view may have been attached in the meantime, and its pointer must not be cleared.
    if (m_document->GetView() == this)
        m_document->SetView(nullptr);
}

bool CImgEditView::HasPicture() const
{
    return m_document->CanUsePictureCommands() && m_document->GetCanvas();
}

void CImgEditView::RegisterCommands(platform::CommandRegistry& registry)
{
    m_registry = &registry;
    // Zoom steps are off while fitting, since the next resize would compute the zoom anew and
    // discard the step.
    const auto zoomStep = [this](platform::CommandUpdate& u) { u.enable(!m_fitToWindow && HasPicture()); };
    registry.add(
        ID_ZOOM_IN, [this] { OnZoomIn(); }, zoomStep);
    registry.add(
        ID_ZOOM_OUT, [this] { OnZoomOut(); }, zoomStep);
    registry.add(
        ID_ACTUAL_SIZE, [this] { OnActualSize(); },
        [this](platform::CommandUpdate& u) {
            u.setCheck(!m_fitToWindow && HasPicture());
            u.enable(HasPicture());
        });
    registry.add(
        ID_FIT_TO_WINDOW, [this] { OnFitToWindow(); },
        [this](platform::CommandUpdate& u) {
            u.setCheck(m_fitToWindow && HasPicture());
            u.enable(HasPicture());
        });
    registry.add(
        ID_CANVAS_RULER, [this] { OnCanvasRuler(); }, [this](platform::CommandUpdate& u) { u.setCheck(m_rulerShown); });
    registry.add(
        ID_EDIT_UNDO, [this] { OnEditUndo(); },
        [this](platform::CommandUpdate& u) { u.enable(m_selection.CanUndo()); });
    registry.add(
        ID_EDIT_REDO, [this] { OnEditRedo(); },
        [this](platform::CommandUpdate& u) { u.enable(m_selection.CanRedo()); });
    RegisterToolUpdates(registry);
    RegisterEditCommands(registry);
}

// --- Zoom and layout ------------------------------------------------------

void CImgEditView::SetZoom(float zoom)
{
    // The clamped zoom is kept even without a picture; only the repaint and layout are left out.
    m_zoom = ClampZoom(zoom);
    if (!HasPicture())
        return;
    if (CDrawable* focused = GetFocusedObject())
        focused->Select(true, 1);
    viewport()->update();
    RecalcLayout();
    emit FrameTitleChanged();
}

void CImgEditView::FitToWindow()
{
    // Callers may use this freely: it does nothing unless fitting is switched on.
    if (!m_fitToWindow || !HasPicture())
        return;
    const QSize client = viewport()->size();
    SetZoom(FitZoom({client.width(), client.height()}, m_document->GetCanvasSize()));
}

void CImgEditView::RecalcLayout()
{
    // The marks are cleared even when there is no canvas to lay out.
    m_document->ClearFitMarks();
    if (!m_document->GetCanvas())
        return;
    if (!HasPicture()) {
        ApplyScrollSize({0, 0});
        return;
    }
    // Scroll bars that come or go change the client area the canvas is
    // centred in; a few rounds here settle it rather than the resizes that
    // the scroll bars cause.
    const QScopedValueRollback<bool> layingOut(m_layingOut, true);
    for (int round = 0; round < 3; ++round) {
        const QSize client = viewport()->size();
        const ViewLayout layout =
            LayoutCanvas({client.width(), client.height()}, m_document->GetCanvasSize(), m_zoom, m_rulerShown);
        // When the canvas moves right or down, it uncovers viewport area it used to fill, so a
        // repaint is requested.
        const bool grew = layout.canvasOrigin.x > m_canvasOrigin.x || layout.canvasOrigin.y > m_canvasOrigin.y;
        m_canvasOrigin = layout.canvasOrigin;
        ApplyScrollSize(layout.scrollSize);
        // Edit controls are placed from m_canvasOrigin and so have to follow its update.
        RepositionCalloutEditors();
        if (grew)
            viewport()->update();
        // An unchanged viewport means the layout fits the space it was computed for. After the
        // third round the last layout stands, even if the size changed again.
        if (viewport()->size() == client)
            break;
    }
}

void CImgEditView::ApplyScrollSize(Size size)
{
    m_scrollSize = size;
    const QSize client = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    // A scroll width of 1000 in a 400-pixel client gives the range 0 to 600, a page step of 400
    // and a single step of 40. Content smaller than the client gives the range 0 to 0, and the
    // steps never fall below 1.
    h->setRange(0, std::max(0, size.cx - client.width()));
    h->setPageStep(std::max(1, client.width()));
    h->setSingleStep(std::max(1, client.width() / 10));
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, size.cy - client.height()));
    v->setPageStep(std::max(1, client.height()));
    v->setSingleStep(std::max(1, client.height() / 10));
}

void CImgEditView::RefreshView()
{
    SetBufferDirty();
    RecalcLayout();
    viewport()->update();
    emit LayersChanged();
}

void CImgEditView::InitDefaults()
{
    // The ruler choice is left out on purpose of these resets, so it carries over from one picture
    // to the next.
    m_zoom = 1.0f;
    m_fitToWindow = false;
    m_toolState = 0;
    m_canvasOrigin = {};
    m_selection.ForgetFocus();
    m_buffers = ViewBuffers();
}

Point CImgEditView::GetScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CImgEditView::OnActivateView()
{
    RepositionCalloutEditors();
    // This global describes the canvas of the view activated last, which is why showing, focusing
    // and a new picture all set it again. Without a canvas it keeps its former value.
    if (const CCanvas* canvas = m_document->GetCanvas())
        g_rcCanvas = {0, 0, canvas->GetWidth(), canvas->GetHeight()};
}

void CImgEditView::RepositionCalloutEditors()
{
    const CDrawableArray& objects = m_document->GetObjects();
    // The canvas and the picture layer take elements 0 and 1, so the annotations start at 2. A
    // null element ends the loop.
    for (int i = 2; i < objects.GetSize(); ++i) {
        CDrawable* object = objects.GetAt(i);
        if (!object)
            break;
        if (object->IsSelected())
            object->PositionEditControl(m_canvasOrigin.x, m_canvasOrigin.y);
    }
}

// --- Coordinates --------------------------------------------------------------

Point CImgEditView::ClientToDocument(Point pt) const
{
    // With zoom 2, scroll 30, the canvas drawn at 10 and a document origin of 5, client 100 gives
    // (100 + 30 - 10) / 2 + 5 = 65.
    const Point scroll = GetScrollPosition();
    const Point canvas = m_document->GetCanvasOrigin();
    return {Truncated(float(pt.x + scroll.x - m_canvasOrigin.x) / m_zoom) + canvas.x,
            Truncated(float(pt.y + scroll.y - m_canvasOrigin.y) / m_zoom) + canvas.y};
}

Rect CImgEditView::ClientRectToDocument(const Rect& r) const
{
    // The corners are truncated separately, so sizes can be off by one from the scaled size. At
    // zoom 2 with no offsets, the span 1 to 4 becomes 0 to 2.
    const Point topLeft = ClientToDocument(r.topLeft());
    const Point bottomRight = ClientToDocument(r.bottomRight());
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

Point CImgEditView::DocumentToClient(Point pt) const
{
    // Reverses ClientToDocument: 65 in its example gives (65 - 5) * 2 - 30 + 10 = 100. Truncation
    // makes the round trip inexact at small zooms; at 0.5 with no offsets, 5 goes to 2 and comes
    // back as 4.
    const Point scroll = GetScrollPosition();
    const Point canvas = m_document->GetCanvasOrigin();
    return {Truncated(float(pt.x - canvas.x) * m_zoom) - scroll.x + m_canvasOrigin.x,
            Truncated(float(pt.y - canvas.y) * m_zoom) - scroll.y + m_canvasOrigin.y};
}

Rect CImgEditView::DocumentRectToClient(const Rect& r) const
{
    const Point topLeft = DocumentToClient(r.topLeft());
    const Point bottomRight = DocumentToClient(r.bottomRight());
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

Point CImgEditView::DocumentOffset()
{
    // Gives the shift to add to a coordinate that is already scaled. With the numbers used in
    // ClientToDocument it is 10 - 10 - 30 = -30, and 65 * 2 - 30 is client 100 again.
    const Point scroll = GetScrollPosition();
    const Point canvas = m_document->GetCanvasOrigin();
    return {m_canvasOrigin.x - Truncated(m_zoom * float(canvas.x)) - scroll.x,
            m_canvasOrigin.y - Truncated(m_zoom * float(canvas.y)) - scroll.y};
}

// --- Commands -----------------------------------------------------------------

void CImgEditView::OnZoomIn()
{
    SetBufferDirty();
    SetZoom(ZoomedIn(m_zoom));
}

void CImgEditView::OnZoomOut()
{
    SetBufferDirty();
    SetZoom(ZoomedOut(m_zoom));
}

void CImgEditView::OnActualSize()
{
    // Fitting must be off, or the next resize would replace the zoom of 1.
    m_fitToWindow = false;
    SetZoom(1.0f);
}

void CImgEditView::OnFitToWindow()
{
    // The flag comes first because FitToWindow returns at once without it.
    m_fitToWindow = true;
    FitToWindow();
}

void CImgEditView::OnCanvasRuler()
{
    m_rulerShown = !m_rulerShown;
    RecalcLayout();
    viewport()->update();
}

void CImgEditView::OnEditUndo()
{
    m_selection.Undo();
}

void CImgEditView::OnEditRedo()
{
    m_selection.Redo();
}

// --- Selection and history ------------------------------------------------------

void CImgEditView::FocusObject(CDrawable* object)
{
    m_selection.FocusObject(object);
}

void CImgEditView::AddToSelection(CDrawable* object)
{
    m_selection.AddToSelection(object, m_document->GetObjects());
}

void CImgEditView::CtrlClickSelect(Point client)
{
    CDrawableArray& objects = m_document->GetObjects();
    const int hit = objects.HitTest(ClientToDocument(client), !m_document->m_canvasFollowsObjects, false);
    // Only a hit on an object's centre or move area extends the selection; other hits leave it and
    // the tool state alone. The view is refreshed either way.
    if (hit == HitCentre || hit == HitMove) {
        AddToSelection(objects.GetHitObject());
        m_toolState = kGroupReady;
    }
    RefreshView();
}

void CImgEditView::SelectObjectsInRect(const Rect& documentRect)
{
    m_selection.SelectObjectsInRect(documentRect, m_document->GetObjects());
}

void CImgEditView::PushUndo()
{
    m_selection.PushUndo();
}

void CImgEditView::ReplaceDocumentUndoably(const std::function<void()>& command)
{
    // The bytes must be taken before the command runs, because it may delete the contents they
    // describe.
    const QByteArray before = m_document->ContentsBytes();
    const unsigned serial = m_document->GetContentsSerial();
    command();
    // An unchanged serial means the command was cancelled or replaced nothing, so the kept bytes
    // are dropped and no undo step appears.
    if (m_document->GetContentsSerial() != serial && m_document->CanUsePictureCommands())
        m_selection.PushDocumentUndo(before);
}

// --- What the document asks of the view -------------------------------------------

void CImgEditView::InitForNewImage()
{
    InitDefaults();
    OnActivateView();
    const QSize client = viewport()->size();
    const Size canvas = m_document->GetCanvasSize();
    // One side that is too large is enough: a 1000 x 500 canvas in an 800 x 600 client is fitted.
    // A canvas that fits both ways stays at the zoom of 1 from InitDefaults.
    if (client.width() < canvas.cx || client.height() < canvas.cy) {
        m_fitToWindow = true;
        FitToWindow();
    }
    // Needed for the canvas that was not fitted, since SetZoom has not laid it out.
    RecalcLayout();
    viewport()->update();
    emit FrameTitleChanged();
}

void CImgEditView::ResetView()
{
    m_selection.Reset(m_document->GetObjects());
}

void CImgEditView::SetBufferDirty()
{
    m_buffers.SetDirty();
}

void CImgEditView::SelectNewObject(CDrawable* object)
{
    m_selection.SelectNewObject(object, m_document->GetObjects());
}

void CImgEditView::ClearSelection()
{
    m_selection.ClearSelection();
}

void CImgEditView::EndTextEditing()
{
    if (CDrawable* focused = GetFocusedObject()) {
        focused->EndEdit();
        SetBufferDirty();
    }
}

void CImgEditView::PostRefreshObjects()
{
    // Posting delays the refresh until the event loop runs, so RestoreContents can finish
    // InitForNewImage and the objects see the new canvas origin.
    platform::postMessage(this, kRefreshObjectsMessage);
}

void CImgEditView::OnRefreshObjects()
{
    const CDrawableArray& objects = m_document->GetObjects();
    // Null elements are skipped here and do not end the loop, and the canvas is refreshed too.
    for (int i = 0; i < objects.GetSize(); ++i)
        if (CDrawable* object = objects.GetAt(i))
            object->Refresh(m_canvasOrigin.x, m_canvasOrigin.y);
    RefreshView();
}

// --- What the selection asks of the view ------------------------------------------

void CImgEditView::MarkDocumentModified()
{
    m_document->SetModifiedFlag(true);
}

void CImgEditView::AutoSaveChanges()
{
    m_document->AutoSaveChanges();
}

CDrawableArray* CImgEditView::StackedObjects()
{
    return &m_document->GetObjects();
}

QByteArray CImgEditView::DocumentBytes()
{
    return m_document->ContentsBytes();
}

bool CImgEditView::RestoreDocument(const QByteArray& bytes)
{
    return m_document->RestoreContents(bytes);
}

// --- What the tracker asks of the view --------------------------------------------

QWidget* CImgEditView::TrackingWidget()
{
    return viewport();
}

Point CImgEditView::TrackingClientToDocument(Point client) const
{
    return ClientToDocument(client);
}

void CImgEditView::TrackingScrollBy(int32_t dx, int32_t dy)
{
    const Point before = GetScrollPosition();
    horizontalScrollBar()->setValue(before.x + dx);
    verticalScrollBar()->setValue(before.y + dy);
    // The scroll bars limit values to their range, so the position is compared to see whether
    // anything moved. repaint draws at once, where update would wait for the event loop.
    if (GetScrollPosition() != before)
        viewport()->repaint();
}

// --- Events -------------------------------------------------------------------------

void CImgEditView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Resizes caused by the scroll bars during RecalcLayout are ignored, because its own loop
    // already deals with them.
    if (m_layingOut || !HasPicture())
        return;
    FitToWindow();
    // Still required after FitToWindow, which does nothing when fitting is off.
    RecalcLayout();
}

void CImgEditView::scrollContentsBy(int, int)
{
    // The viewport is redrawn whole and not shifted, so the scroll distances go unused.
    viewport()->update();
    RepositionCalloutEditors();
}

void CImgEditView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    OnActivateView();
}

void CImgEditView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    OnActivateView();
}

bool CImgEditView::event(QEvent* event)
{
    if (event->type() == platform::PrivateMessageEvent::eventType()) {
        auto* message = static_cast<platform::PrivateMessageEvent*>(event);
        // Other private messages fall through to the base class.
        if (message->message() == kRefreshObjectsMessage) {
            OnRefreshObjects();
            message->setResult(0);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}
