#include "annotation/ImgEditView.h"

#include "annotation/Canvas.h"
#include "annotation/HitCodes.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ViewGeometry.h"
#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/framework/PrivateMessage.h"
#include "platform/settings/SettingsStore.h"

#include <QScopedValueRollback>
#include <QScrollBar>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// Posted by the document after it read a file: the objects take their
// places for the view before the first paint.
constexpr uint kRefreshObjectsMessage = platform::WM_USER + 0x100;

const QString kRunState = QStringLiteral("RunState");
const QString kShowRuler = QStringLiteral("ShowRuler");

int32_t Truncated(float value)
{
    return static_cast<int32_t>(value);
}

}  // namespace

OutlineTracker CImgEditView::TrackerForObjects()
{
    return [this](COutlines& outlines, int32_t x, int32_t y, int hitCode) {
        QPointer<CImgEditView> guard(this);
        return ViewTracker().Track(*this, outlines, x, y, hitCode, [guard](bool applied) {
            if (guard)
                guard->OnTrackingEnded(applied);
        });
    };
}

CImgEditView::CImgEditView(CImgEditDoc& document, QWidget* parent) : QAbstractScrollArea(parent), document_(&document)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    InitDefaults();
    rulerShown_ = platform::userSettings().readInt(kRunState, kShowRuler, 0) != 0;
    document_->SetView(this);
}

CImgEditView::~CImgEditView()
{
    if (ViewTracker().IsTrackingFor(*this))
        ViewTracker().Cancel();
    if (registry_) {
        for (const uint id :
             {ID_FIT_TO_WINDOW, ID_ACTUAL_SIZE, ID_CANVAS_RULER, ID_ZOOM_IN, ID_ZOOM_OUT, ID_EDIT_UNDO, ID_EDIT_REDO})
            registry_->remove(id);
        for (const uint id : {ID_TOOL_CROP, ID_GROUP_SELECTION, ID_TOOL_ERASER})
            registry_->removeUpdateOverride(id);
        UnregisterEditCommands(*registry_);
    }
    platform::userSettings().writeInt(kRunState, kShowRuler, rulerShown_ ? 1 : 0);
    selection_.GetSelection().Clear();
    if (document_->GetView() == this)
        document_->SetView(nullptr);
}

bool CImgEditView::HasPicture() const
{
    return document_->CanUsePictureCommands() && document_->GetCanvas();
}

void CImgEditView::RegisterCommands(platform::CommandRegistry& registry)
{
    registry_ = &registry;
    const auto zoomStep = [this](platform::CommandUpdate& u) { u.enable(!fitToWindow_ && HasPicture()); };
    registry.add(
        ID_ZOOM_IN, [this] { OnZoomIn(); }, zoomStep);
    registry.add(
        ID_ZOOM_OUT, [this] { OnZoomOut(); }, zoomStep);
    registry.add(
        ID_ACTUAL_SIZE, [this] { OnActualSize(); },
        [this](platform::CommandUpdate& u) {
            u.setCheck(!fitToWindow_ && HasPicture());
            u.enable(HasPicture());
        });
    registry.add(
        ID_FIT_TO_WINDOW, [this] { OnFitToWindow(); },
        [this](platform::CommandUpdate& u) {
            u.setCheck(fitToWindow_ && HasPicture());
            u.enable(HasPicture());
        });
    registry.add(
        ID_CANVAS_RULER, [this] { OnCanvasRuler(); }, [this](platform::CommandUpdate& u) { u.setCheck(rulerShown_); });
    registry.add(
        ID_EDIT_UNDO, [this] { OnEditUndo(); }, [this](platform::CommandUpdate& u) { u.enable(selection_.CanUndo()); });
    registry.add(
        ID_EDIT_REDO, [this] { OnEditRedo(); }, [this](platform::CommandUpdate& u) { u.enable(selection_.CanRedo()); });
    RegisterToolUpdates(registry);
    RegisterEditCommands(registry);
}

// --- Zoom and layout ------------------------------------------------------

void CImgEditView::SetZoom(float zoom)
{
    zoom_ = ClampZoom(zoom);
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
    if (!fitToWindow_ || !HasPicture())
        return;
    const QSize client = viewport()->size();
    SetZoom(FitZoom({client.width(), client.height()}, document_->GetCanvasSize()));
}

void CImgEditView::RecalcLayout()
{
    document_->ClearFitMarks();
    if (!document_->GetCanvas())
        return;
    if (!HasPicture()) {
        ApplyScrollSize({0, 0});
        return;
    }
    // Scroll bars that come or go change the client area the canvas is
    // centred in; a few rounds here settle it rather than the resizes that
    // the scroll bars cause.
    const QScopedValueRollback<bool> layingOut(layingOut_, true);
    for (int round = 0; round < 3; ++round) {
        const QSize client = viewport()->size();
        const ViewLayout layout =
            LayoutCanvas({client.width(), client.height()}, document_->GetCanvasSize(), zoom_, rulerShown_);
        const bool grew = layout.canvasOrigin.x > canvasOrigin_.x || layout.canvasOrigin.y > canvasOrigin_.y;
        canvasOrigin_ = layout.canvasOrigin;
        ApplyScrollSize(layout.scrollSize);
        RepositionCalloutEditors();
        if (grew)
            viewport()->update();
        if (viewport()->size() == client)
            break;
    }
}

void CImgEditView::ApplyScrollSize(Size size)
{
    scrollSize_ = size;
    const QSize client = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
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
    zoom_ = 1.0f;
    fitToWindow_ = false;
    toolState_ = 0;
    canvasOrigin_ = {};
    selection_.ForgetFocus();
    buffers_ = ViewBuffers();
}

Point CImgEditView::GetScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CImgEditView::OnActivateView()
{
    RepositionCalloutEditors();
    if (const CCanvas* canvas = document_->GetCanvas())
        g_rcCanvas = {0, 0, canvas->GetWidth(), canvas->GetHeight()};
}

void CImgEditView::RepositionCalloutEditors()
{
    const CDrawableArray& objects = document_->GetObjects();
    for (int i = 2; i < objects.GetSize(); ++i) {
        CDrawable* object = objects.GetAt(i);
        if (!object)
            break;
        if (object->IsSelected())
            object->PositionEditControl(canvasOrigin_.x, canvasOrigin_.y);
    }
}

// --- Coordinates --------------------------------------------------------------

Point CImgEditView::ClientToDocument(Point pt) const
{
    const Point scroll = GetScrollPosition();
    const Point canvas = document_->GetCanvasOrigin();
    return {Truncated(float(pt.x + scroll.x - canvasOrigin_.x) / zoom_) + canvas.x,
            Truncated(float(pt.y + scroll.y - canvasOrigin_.y) / zoom_) + canvas.y};
}

Rect CImgEditView::ClientRectToDocument(const Rect& r) const
{
    const Point topLeft = ClientToDocument(r.topLeft());
    const Point bottomRight = ClientToDocument(r.bottomRight());
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

Point CImgEditView::DocumentToClient(Point pt) const
{
    const Point scroll = GetScrollPosition();
    const Point canvas = document_->GetCanvasOrigin();
    return {Truncated(float(pt.x - canvas.x) * zoom_) - scroll.x + canvasOrigin_.x,
            Truncated(float(pt.y - canvas.y) * zoom_) - scroll.y + canvasOrigin_.y};
}

Rect CImgEditView::DocumentRectToClient(const Rect& r) const
{
    const Point topLeft = DocumentToClient(r.topLeft());
    const Point bottomRight = DocumentToClient(r.bottomRight());
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

Point CImgEditView::DocumentOffset()
{
    const Point scroll = GetScrollPosition();
    const Point canvas = document_->GetCanvasOrigin();
    return {canvasOrigin_.x - Truncated(zoom_ * float(canvas.x)) - scroll.x,
            canvasOrigin_.y - Truncated(zoom_ * float(canvas.y)) - scroll.y};
}

// --- Commands -----------------------------------------------------------------

void CImgEditView::OnZoomIn()
{
    SetBufferDirty();
    SetZoom(ZoomedIn(zoom_));
}

void CImgEditView::OnZoomOut()
{
    SetBufferDirty();
    SetZoom(ZoomedOut(zoom_));
}

void CImgEditView::OnActualSize()
{
    fitToWindow_ = false;
    SetZoom(1.0f);
}

void CImgEditView::OnFitToWindow()
{
    fitToWindow_ = true;
    FitToWindow();
}

void CImgEditView::OnCanvasRuler()
{
    rulerShown_ = !rulerShown_;
    RecalcLayout();
    viewport()->update();
}

void CImgEditView::OnEditUndo()
{
    selection_.Undo();
}

void CImgEditView::OnEditRedo()
{
    selection_.Redo();
}

// --- Selection and history ------------------------------------------------------

void CImgEditView::FocusObject(CDrawable* object)
{
    selection_.FocusObject(object);
}

void CImgEditView::AddToSelection(CDrawable* object)
{
    selection_.AddToSelection(object, document_->GetObjects());
}

void CImgEditView::CtrlClickSelect(Point client)
{
    CDrawableArray& objects = document_->GetObjects();
    const int hit = objects.HitTest(ClientToDocument(client), !document_->m_canvasFollowsObjects, false);
    if (hit == HitCentre || hit == HitMove) {
        AddToSelection(objects.GetHitObject());
        toolState_ = kGroupReady;
    }
    RefreshView();
}

void CImgEditView::SelectObjectsInRect(const Rect& documentRect)
{
    selection_.SelectObjectsInRect(documentRect, document_->GetObjects());
}

void CImgEditView::PushUndo()
{
    selection_.PushUndo();
}

void CImgEditView::ReplaceDocumentUndoably(const std::function<void()>& command)
{
    const QByteArray before = document_->ContentsBytes();
    const unsigned serial = document_->GetContentsSerial();
    command();
    if (document_->GetContentsSerial() != serial && document_->CanUsePictureCommands())
        selection_.PushDocumentUndo(before);
}

// --- What the document asks of the view -------------------------------------------

void CImgEditView::InitForNewImage()
{
    InitDefaults();
    OnActivateView();
    const QSize client = viewport()->size();
    const Size canvas = document_->GetCanvasSize();
    if (client.width() < canvas.cx || client.height() < canvas.cy) {
        fitToWindow_ = true;
        FitToWindow();
    }
    RecalcLayout();
    viewport()->update();
    emit FrameTitleChanged();
}

void CImgEditView::ResetView()
{
    selection_.Reset(document_->GetObjects());
}

void CImgEditView::SetBufferDirty()
{
    buffers_.SetDirty();
}

void CImgEditView::SelectNewObject(CDrawable* object)
{
    selection_.SelectNewObject(object, document_->GetObjects());
}

void CImgEditView::ClearSelection()
{
    selection_.ClearSelection();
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
    platform::postMessage(this, kRefreshObjectsMessage);
}

void CImgEditView::OnRefreshObjects()
{
    const CDrawableArray& objects = document_->GetObjects();
    for (int i = 0; i < objects.GetSize(); ++i)
        if (CDrawable* object = objects.GetAt(i))
            object->Refresh(canvasOrigin_.x, canvasOrigin_.y);
    RefreshView();
}

// --- What the selection asks of the view ------------------------------------------

void CImgEditView::MarkDocumentModified()
{
    document_->SetModifiedFlag(true);
}

void CImgEditView::AutoSaveChanges()
{
    document_->AutoSaveChanges();
}

CDrawableArray* CImgEditView::StackedObjects()
{
    return &document_->GetObjects();
}

QByteArray CImgEditView::DocumentBytes()
{
    return document_->ContentsBytes();
}

bool CImgEditView::RestoreDocument(const QByteArray& bytes)
{
    return document_->RestoreContents(bytes);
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
    if (GetScrollPosition() != before)
        viewport()->repaint();
}

// --- Events -------------------------------------------------------------------------

void CImgEditView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (layingOut_ || !HasPicture())
        return;
    FitToWindow();
    RecalcLayout();
}

void CImgEditView::scrollContentsBy(int, int)
{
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
        if (message->message() == kRefreshObjectsMessage) {
            OnRefreshObjects();
            message->setResult(0);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}
