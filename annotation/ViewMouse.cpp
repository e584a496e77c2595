#include "annotation/Callout.h"
#include "annotation/Canvas.h"
#include "annotation/DDBImage.h"
#include "annotation/HitCodes.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/TextDrawing.h"
#include "annotation/ViewCursors.h"
#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"
#include "settings/AnnotationToolState.h"

#include <QGuiApplication>
#include <QMouseEvent>

using platform::Point;
using platform::Rect;

namespace {

// The text box among the drawing types: its shadow follows the text's switch.
constexpr int kTextBoxShape = 5;
// Styles of the Drawing gallery below this one draw lines.
constexpr int kFirstShapeStyle = 8;
constexpr int kGroupHit = 10;
constexpr int kImageHit = 11;
constexpr int kLastVertexCursorHit = 17;
constexpr int kVertexMoveHit = 18;

Point ClientPoint(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

bool CtrlHeld(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::ControlModifier);
}

// States in which the pointer over the canvas shows the tool's cursor and no
// object is hit-tested.
bool IsToolState(int state)
{
    switch (state) {
    case CImgEditView::kRubberBandSelect:
    case CImgEditView::kInsertCallout:
    case CImgEditView::kInsertDrawing:
    case CImgEditView::kInsertLabel:
    case CImgEditView::kBlurTool:
    case CImgEditView::kCropTool:
    case CImgEditView::kHighlightTool:
    case CImgEditView::kColorChecker:
    case CImgEditView::kEraserTool:
        return true;
    default:
        return false;
    }
}

}  // namespace

// --- Hover ---------------------------------------------------------------------

void CImgEditView::mouseMoveEvent(QMouseEvent* event)
{
    const Point client = ClientPoint(event);
    if (dragOut_) {
        DragOutMoved(event->globalPosition().toPoint(), client);
        return;
    }
    if (rubberBand_) {
        MoveRubberBand(client);
        return;
    }
    if (!HasPicture()) {
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    const Point document = ClientToDocument(client);
    if (toolState_ == kCropAreaPending || toolState_ == kEraserAreaPending) {
        pointerOverCanvas_ = true;
        if (!buttonDown_) {
            areaHitCode_ = AreaHitTest(document);
            viewport()->setCursor(SizingCursor(areaHitCode_));
            return;
        }
        const int32_t dx = int32_t(float(client.x - pressPoint_.x) / zoom_);
        const int32_t dy = int32_t(float(client.y - pressPoint_.y) / zoom_);
        DragArea(areaAtPress_, areaHitCode_, dx, dy);
        viewport()->update();
        return;
    }

    if (UpdatePointerOverCanvas(document)) {
        if (toolState_ == kInsertLabel)
            viewport()->setCursor(ProgramCursor(kCursorLabelTool));
        else if (toolState_ == kColorChecker)
            viewport()->setCursor(ProgramCursor(kCursorColorChecker));
        else if (IsToolState(toolState_))
            viewport()->setCursor(Qt::CrossCursor);
    }
    if (event->buttons().testFlag(Qt::LeftButton) || IsToolState(toolState_))
        return;
    HoverHitTest(document);
}

bool CImgEditView::UpdatePointerOverCanvas(Point document)
{
    const CCanvas* canvas = document_->GetCanvas();
    bool inside = true;
    if (!document_->m_canvasFollowsObjects && canvas->HitTest(document) == 0) {
        inside = false;
    } else if (toolState_ != kOverObject && toolState_ != kInsertCallout && toolState_ != kInsertDrawing) {
        const Point at = document_->GetCanvasOrigin();
        const platform::Size size = document_->GetCanvasSize();
        inside = document.x <= at.x + size.cx && document.y <= at.y + size.cy;
    }
    if (!inside) {
        if (pointerOverCanvas_)
            viewport()->setCursor(Qt::ArrowCursor);
        pointerOverCanvas_ = false;
        return false;
    }
    pointerOverCanvas_ = true;
    return true;
}

void CImgEditView::HoverHitTest(Point document)
{
    CDrawableArray& objects = document_->GetObjects();
    const CSelectedObjs& selected = selection_.GetSelection();
    const auto canvasFallback = [&](int code) {
        if (code == 0 && document_->m_canvasFollowsObjects)
            return document_->GetCanvas()->HitTest(document);
        return code;
    };
    CDrawable* focused = GetFocusedObject();
    if (!selected.IsEmpty())
        hitCode_ = canvasFallback(selected.HitTest(document));
    else if (HasFocusedSelection() && !dynamic_cast<const CDDBImage*>(focused))
        hitCode_ = canvasFallback(focused->HitTest(document));
    else
        hitCode_ = objects.HitTest(document, !document_->m_canvasFollowsObjects, false);

    const auto over = [this](const QCursor& cursor, int state) {
        viewport()->setCursor(cursor);
        toolState_ = state;
    };
    if (hitCode_ >= HitTopLeft && hitCode_ <= HitMove)
        over(SizingCursor(hitCode_), kOverObject);
    else if (hitCode_ == kVertexMoveHit)
        over(Qt::SizeAllCursor, kOverObject);
    else if (hitCode_ == kImageHit)
        over(ProgramCursor(kCursorImageLayer), kOverObject);
    else if (hitCode_ == kGroupHit)
        over(Qt::SizeAllCursor, kGroupReady);
    else if (hitCode_ == HitCentre)
        over(Qt::IBeamCursor, kOverText);
    else if (hitCode_ >= HitVertex && hitCode_ <= kLastVertexCursorHit)
        over(Qt::CrossCursor, kOverObject);
    else if (toolState_ != kSelect && toolState_ != kObjectActive)
        over(Qt::ArrowCursor, kSelect);
}

// --- Press ---------------------------------------------------------------------

void CImgEditView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    if (!HasPicture())
        return;
    const Point client = ClientPoint(event);
    areaAtPress_ = area_;
    buttonDown_ = true;
    pressPoint_ = client;
    if (!pointerOverCanvas_ && !document_->m_canvasFollowsObjects) {
        // Outside a canvas of its own size only the selection goes.
        if (toolState_ == kSelect || toolState_ == kObjectActive) {
            ClearSelection();
            RefreshView();
        }
        return;
    }
    switch (toolState_) {
    case kSelect:
    case kObjectActive:
        if (CtrlHeld(event->modifiers())) {
            CtrlClickSelect(client);
        } else {
            ClearSelection();
            toolState_ = kSelect;
            RefreshView();
        }
        StartDragOut();
        return;
    case kOverObject:
        PressObject(client, event->modifiers());
        break;
    case kOverText:
        PressText(client, event->modifiers());
        break;
    case kRubberBandSelect:
    case kBlurTool:
    case kHighlightTool:
    case kCropTool:
    case kEraserTool:
        viewport()->setCursor(Qt::CrossCursor);
        ClearSelection();
        StartRubberBand(client);
        return;
    case kGroupReady:
        toolState_ = kTrackingGroup;
        // The move is undone as one edit of every object it moves.
        PushUndo();
        // Marked before the tracking can end: its end keeps the change in
        // My Work once the objects have moved.
        MarkDocumentModified();
        if (!selection_.GetSelection().Track(TrackerForObjects(), client.x, client.y, HitMove))
            OnTrackingEnded(false);
        break;
    case kInsertCallout:
    case kInsertDrawing:
        InsertObject(client);
        break;
    case kInsertLabel:
        InsertLabel(client);
        break;
    case kCropAreaPending:
    case kEraserAreaPending:
        viewport()->grabMouse();
        break;
    case kColorChecker:
        PickColor(client);
        break;
    default:
        break;
    }
    SetBufferDirty();
}

void CImgEditView::PressObject(Point client, Qt::KeyboardModifiers modifiers)
{
    if (CtrlHeld(modifiers)) {
        CtrlClickSelect(client);
        return;
    }
    toolState_ = kTrackingObject;
    CDrawableArray& objects = document_->GetObjects();
    hitCode_ = objects.HitTest(ClientToDocument(client), !document_->m_canvasFollowsObjects, false);
    CDrawable* hit = objects.GetHitObject();
    if (hit && hit != GetFocusedObject()) {
        ClearSelection();
        FocusObject(hit);
    }
    PushUndo();
    CDrawable* focused = GetFocusedObject();
    if (!focused) {
        OnTrackingEnded(false);
        return;
    }
    focused->SetEffectStale(true);
    focused->Track(TrackerForObjects(), client.x, client.y, hitCode_);
    // An object that cannot be tracked ends its tracking at once.
    if (!ViewTracker().IsTrackingFor(*this))
        OnTrackingEnded(false);
}

void CImgEditView::PressText(Point client, Qt::KeyboardModifiers modifiers)
{
    if (CtrlHeld(modifiers)) {
        CtrlClickSelect(client);
        return;
    }
    CDrawableArray& objects = document_->GetObjects();
    if (objects.HitTest(ClientToDocument(client), !document_->m_canvasFollowsObjects, false) != HitCentre)
        return;
    CDrawable* hit = objects.GetHitObject();
    ClearSelection();
    FocusObject(hit);
    hitCode_ = HitNothing;
    toolState_ = kObjectActive;
    RefreshView();
    hit->Select(true, 0);
    WatchCalloutEditor(hit);
}

void CImgEditView::InsertObject(Point client)
{
    const Point at = ClientToDocument(client);
    DocumentHost& host = CurrentDocumentHost();
    const AnnotationToolState& ribbon = g_AnnotationToolState;
    CDrawable* made = nullptr;
    if (toolState_ == kInsertCallout) {
        made = document_->NewCallout(host.CalloutShapeCode());
        if (made)
            made->SetShadowOn(ribbon.calloutShadow != 0);
    } else {
        const int shape = host.DrawingShapeCode();
        made = document_->NewDrawing(shape);
        if (made)
            made->SetShadowOn((shape == kTextBoxShape ? ribbon.drawTextShadow : ribbon.drawLineShadow) != 0);
    }
    if (!made)
        return;
    made->SetOutlineRect({at.x, at.y, at.x + 1, at.y + 1});
    FocusObject(made);
    // The entry holds the object's 1 x 1 state of creation: undone, the
    // object has no state left and goes.
    PushUndo();
    made->SetEffectStale(true);
    // The drag that sizes the object goes on after the press; the end of the
    // tracking keeps it in My Work with its size.
    made->Track(TrackerForObjects(), client.x, client.y, hitCode_);
    if (!ViewTracker().IsTrackingFor(*this))
        OnTrackingEnded(false);
}

void CImgEditView::InsertLabel(Point client)
{
    const Point at = ClientToDocument(client);
    CDrawable* label = document_->NewLabel(at.x, at.y);
    if (!label)
        return;
    FocusObject(label);
    // The entry holds the label deleted: undone, it is hidden again.
    label->MarkDeleted(true);
    PushUndo();
    label->Undelete(0);
    ClearSelection();
    RefreshView();
    AutoSaveChanges();
}

// --- Release and the end of tracking ---------------------------------------------

void CImgEditView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    if (dragOut_) {
        FinishDragOut(event->globalPosition().toPoint());
        return;
    }
    if (rubberBand_) {
        const Point client = ClientPoint(event);
        MoveRubberBand(client);
        FinishRubberBand(false);
        return;
    }
    buttonDown_ = false;
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    AutoSaveChanges();
}

void CImgEditView::OnTrackingEnded(bool)
{
    buttonDown_ = false;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    CDrawable* focused = GetFocusedObject();
    switch (toolState_) {
    case kTrackingObject:
    case kObjectActive:
    case kInsertCallout:
    case kInsertDrawing:
        if (focused)
            EndObjectTracking(modifiers);
        break;
    case kTrackingGroup:
        selection_.GetSelection().RecalcBounds(this);
        RefreshView();
        break;
    default:
        if (focused)
            focused->RecalcBounds(this);
        else
            selection_.GetSelection().RecalcBounds(this);
        RefreshView();
        break;
    }
    AutoSaveChanges();
}

void CImgEditView::EndObjectTracking(Qt::KeyboardModifiers modifiers)
{
    CDrawable* object = GetFocusedObject();
    const bool isCallout = dynamic_cast<CCallout*>(object) != nullptr;
    if (isCallout && object->GetOutline())
        object->GetOutline()->EnsureMinimumSize();
    object->RecalcBounds(this);
    SetBufferDirty();

    if (dynamic_cast<CDrawingObject*>(object) && !object->IsEditing()) {
        object->Undelete(0);
        object->Select(false, 0);
        object->EndEdit();
    } else if (object == document_->GetCanvas()) {
        RefreshView();
    }
    if (toolState_ == kTrackingObject || !isCallout) {
        object->Select(true, 0);
        object->EndEdit();
    }
    if ((toolState_ == kObjectActive || toolState_ == kInsertDrawing) && dynamic_cast<CTextDrawing*>(object)) {
        object->Select(true, 0);
        WatchCalloutEditor(object);
    }

    if (toolState_ == kInsertDrawing && g_AnnotationToolState.drawStyle < kFirstShapeStyle)
        SelectDrawTool();
    else if (!CtrlHeld(modifiers))
        toolState_ = kObjectActive;
    RecalcLayout();
    viewport()->update(DocumentRectToClient(object->GetInvalidRect()).toQRect());
    RefreshView();
}

// --- Double-click ------------------------------------------------------------------

void CImgEditView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !HasPicture())
        return;
    const Point client = ClientPoint(event);
    switch (toolState_) {
    case kSelect: {
        CDrawableArray& objects = document_->GetObjects();
        objects.HitTest(ClientToDocument(client), !document_->m_canvasFollowsObjects, false);
        CDrawable* hit = objects.GetHitObject();
        if (!dynamic_cast<CDrawingObject*>(hit))
            return;
        if (!selection_.GetSelection().IsEmpty()) {
            selection_.GetSelection().Clear();
            RefreshView();
        }
        if (CDrawable* focused = GetFocusedObject(); focused && focused != hit) {
            focused->Select(false, 0);
            RefreshView();
        }
        FocusObject(hit);
        hit->Select(true, 0);
        WatchCalloutEditor(hit);
        viewport()->update(DocumentRectToClient(hit->GetInvalidRect()).toQRect());
        return;
    }
    case kOverObject:
        if (registry_)
            registry_->execute(ID_OBJECT_PROPERTIES);
        return;
    case kCropTool: {
        const platform::Size canvas = document_->GetCanvasSize();
        area_ = {0, 0, canvas.cx, canvas.cy};
        SetTool(kCropAreaPending);
        buttonDown_ = false;
        ClearSelection();
        RefreshView();
        return;
    }
    case kCropAreaPending:
        ApplyCrop(area_);
        return;
    case kEraserAreaPending:
        ApplyEraser(area_);
        return;
    default:
        return;
    }
}
