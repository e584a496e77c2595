/*
 * Turns mouse events into selecting, moving, inserting and area edits, steered by m_toolState.
 * Hovering sets the state and m_hitCode, a press acts on the state, and a tracked drag finishes in
 * OnTrackingEnded, which the press handlers call themselves when no tracking began. A drag-out or
 * a rubber band takes moves and releases before the state is looked at. Hit tests and insertion
 * use document points, while trackers get client points.
 */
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
    // The event's position is fractional; toPoint rounds it to the nearest whole pixel.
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
    // A drag in progress takes the move before anything else, so neither the cursor nor the tool
    // state changes under it.
    if (m_dragOut) {
        DragOutMoved(event->globalPosition().toPoint(), client);
        return;
    }
    if (m_rubberBand) {
        MoveRubberBand(client);
        return;
    }
    if (!HasPicture()) {
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    const Point document = ClientToDocument(client);
    if (m_toolState == kCropAreaPending || m_toolState == kEraserAreaPending) {
        // With a pending area the pointer counts as over the canvas wherever it is; otherwise
        // mousePressEvent could turn away a press on a handle at the edge.
        m_pointerOverCanvas = true;
        if (!m_buttonDown) {
            // The handle is looked up only while the button is up, so a drag keeps the one it
            // started with even when the pointer crosses another.
            m_areaHitCode = AreaHitTest(document);
            viewport()->setCursor(SizingCursor(m_areaHitCode));
            return;
        }
        // Offsets run from the press point and apply to the area as it was at the press, so the
        // cut-off fractions do not add up from move to move. 31 client pixels at zoom 2.0 give 15.
        const int32_t dx = int32_t(float(client.x - m_pressPoint.x) / m_zoom);
        const int32_t dy = int32_t(float(client.y - m_pressPoint.y) / m_zoom);
        DragArea(m_areaAtPress, m_areaHitCode, dx, dy);
        viewport()->update();
        return;
    }

    if (UpdatePointerOverCanvas(document)) {
        if (m_toolState == kInsertLabel)
            viewport()->setCursor(ProgramCursor(kCursorLabelTool));
        else if (m_toolState == kColorChecker)
            viewport()->setCursor(ProgramCursor(kCursorColorChecker));
        else if (IsToolState(m_toolState))
            viewport()->setCursor(Qt::CrossCursor);
    }
    // With the button held or an insertion or area tool active, the state must stay as it is.
    // Otherwise the hover test runs even off the canvas, because objects can be hit there too.
    if (event->buttons().testFlag(Qt::LeftButton) || IsToolState(m_toolState))
        return;
    HoverHitTest(document);
}

// Returns whether the pointer counts as over the canvas and keeps the answer in
// m_pointerOverCanvas, which mousePressEvent reads later.
bool CImgEditView::UpdatePointerOverCanvas(Point document)
{
    const CCanvas* canvas = m_document->GetCanvas();
    bool inside = true;
    if (!m_document->m_canvasFollowsObjects && canvas->HitTest(document) == 0) {
        inside = false;
    } else if (m_toolState != kOverObject && m_toolState != kInsertCallout && m_toolState != kInsertDrawing) {
        // Only the right and bottom edges are compared, and both count as inside: with origin (0,
        // 0) and size 800 x 600, (800, 600) is inside and (801, 600) is not. The states named
        // above skip this test, so work on an object can go past the edge.
        const Point at = m_document->GetCanvasOrigin();
        const platform::Size size = m_document->GetCanvasSize();
        inside = document.x <= at.x + size.cx && document.y <= at.y + size.cy;
    }
    if (!inside) {
        // The arrow is set just on the move that leaves the canvas, so later moves outside do not
        // overwrite a cursor chosen by HoverHitTest.
        if (m_pointerOverCanvas)
            viewport()->setCursor(Qt::ArrowCursor);
        m_pointerOverCanvas = false;
        return false;
    }
    m_pointerOverCanvas = true;
    return true;
}

void CImgEditView::HoverHitTest(Point document)
{
    CDrawableArray& objects = m_document->GetObjects();
    const CSelectedObjs& selected = m_selection.GetSelection();
    // The group and the focused object are tested alone, so a miss says nothing about the canvas.
    // The canvas is asked as well only when it follows the objects.
    const auto canvasFallback = [&](int code) {
        if (code == 0 && m_document->m_canvasFollowsObjects)
            return m_document->GetCanvas()->HitTest(document);
        return code;
    };
    CDrawable* focused = GetFocusedObject();
    // A group goes before a focused object, and that goes before the full list. A focused image is
    // tested through the list, so that objects other than the image can be found too.
    if (!selected.IsEmpty())
        m_hitCode = canvasFallback(selected.HitTest(document));
    else if (HasFocusedSelection() && !dynamic_cast<const CDDBImage*>(focused))
        m_hitCode = canvasFallback(focused->HitTest(document));
    else
        m_hitCode = objects.HitTest(document, !m_document->m_canvasFollowsObjects, false);

    // The state set here decides what the next press does: kOverObject leads to PressObject,
    // kOverText to PressText and kGroupReady to tracking the group.
    const auto over = [this](const QCursor& cursor, int state) {
        viewport()->setCursor(cursor);
        m_toolState = state;
    };
    // The first match wins, so the order of these ranges matters. When nothing matches, kSelect
    // and kObjectActive are kept, so moving off an active object does not end its active state.
    if (m_hitCode >= HitTopLeft && m_hitCode <= HitMove)
        over(SizingCursor(m_hitCode), kOverObject);
    else if (m_hitCode == kVertexMoveHit)
        over(Qt::SizeAllCursor, kOverObject);
    else if (m_hitCode == kImageHit)
        over(ProgramCursor(kCursorImageLayer), kOverObject);
    else if (m_hitCode == kGroupHit)
        over(Qt::SizeAllCursor, kGroupReady);
    else if (m_hitCode == HitCentre)
        over(Qt::IBeamCursor, kOverText);
    else if (m_hitCode >= HitVertex && m_hitCode <= kLastVertexCursorHit)
        over(Qt::CrossCursor, kOverObject);
    else if (m_toolState != kSelect && m_toolState != kObjectActive)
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
    // DragArea needs the area as it stood at the press as the base for its offsets.
    m_areaAtPress = m_area;
    m_buttonDown = true;
    m_pressPoint = client;
    // m_pointerOverCanvas comes from the last move, not from the point of this press.
    if (!m_pointerOverCanvas && !m_document->m_canvasFollowsObjects) {
        // Outside a canvas of its own size only the selection goes.
        if (m_toolState == kSelect || m_toolState == kObjectActive) {
            ClearSelection();
            RefreshView();
        }
        return;
    }
    switch (m_toolState) {
    case kSelect:
    case kObjectActive:
        if (CtrlHeld(event->modifiers())) {
            CtrlClickSelect(client);
        } else {
            ClearSelection();
            m_toolState = kSelect;
            RefreshView();
        }
        // Starts with or without Ctrl, after the selection has been settled. While m_dragOut is
        // set, moves and the release go to the drag-out.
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
        // These tools share one gesture: the old selection goes, and the band is drawn until
        // mouseReleaseEvent finishes it or Escape ends it.
        viewport()->setCursor(Qt::CrossCursor);
        ClearSelection();
        StartRubberBand(client);
        return;
    case kGroupReady:
        // Set before Track, because OnTrackingEnded picks its branch by this state.
        m_toolState = kTrackingGroup;
        // The move is undone as one edit of every object it moves.
        PushUndo();
        // Marked before the tracking can end: its end keeps the change in
        // My Work once the objects have moved.
        MarkDocumentModified();
        // When tracking does not begin, the end is run here; without it m_buttonDown would stay
        // set after the press.
        if (!m_selection.GetSelection().Track(TrackerForObjects(), client.x, client.y, HitMove))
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
        // The grab keeps moves coming when the pointer leaves the viewport during the drag.
        // mouseReleaseEvent gives it back.
        viewport()->grabMouse();
        break;
    case kColorChecker:
        PickColor(client);
        break;
    default:
        break;
    }
    // Reached by the cases that break; those that return above do not mark the buffer dirty here.
    SetBufferDirty();
}

// Ctrl changes the selection instead of dragging. Otherwise the object under the pointer gets the
// focus, an undo entry is taken, and its tracking starts.
void CImgEditView::PressObject(Point client, Qt::KeyboardModifiers modifiers)
{
    if (CtrlHeld(modifiers)) {
        CtrlClickSelect(client);
        return;
    }
    m_toolState = kTrackingObject;
    CDrawableArray& objects = m_document->GetObjects();
    // The hit is taken afresh from the full list, because hovering may have tested only the group
    // or the focused object, and GetHitObject needs a list test to answer for this point.
    m_hitCode = objects.HitTest(ClientToDocument(client), !m_document->m_canvasFollowsObjects, false);
    CDrawable* hit = objects.GetHitObject();
    if (hit && hit != GetFocusedObject()) {
        ClearSelection();
        FocusObject(hit);
    }
    // Follows the change of focus, so the entry is for the object about to be tracked, and
    // precedes Track, so it holds the old state.
    PushUndo();
    CDrawable* focused = GetFocusedObject();
    // The state is already kTrackingObject, so the end must still run to clear m_buttonDown.
    if (!focused) {
        OnTrackingEnded(false);
        return;
    }
    focused->SetEffectStale(true);
    focused->Track(TrackerForObjects(), client.x, client.y, m_hitCode);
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
    CDrawableArray& objects = m_document->GetObjects();
    // The point is tested again, since the state came from an earlier move. A press no longer on
    // text changes neither selection nor focus.
    if (objects.HitTest(ClientToDocument(client), !m_document->m_canvasFollowsObjects, false) != HitCentre)
        return;
    CDrawable* hit = objects.GetHitObject();
    ClearSelection();
    FocusObject(hit);
    m_hitCode = HitNothing;
    m_toolState = kObjectActive;
    RefreshView();
    hit->Select(true, 0);
    // Must follow Select: WatchCalloutEditor does nothing for a callout that has no edit control
    // yet.
    WatchCalloutEditor(hit);
}

void CImgEditView::InsertObject(Point client)
{
    // The state tells which kind to make, a callout or a drawing, and the document host gives the
    // shape. A null result leaves everything as it was.
    const Point at = ClientToDocument(client);
    DocumentHost& host = CurrentDocumentHost();
    const AnnotationToolState& ribbon = g_AnnotationToolState;
    CDrawable* made = nullptr;
    if (m_toolState == kInsertCallout) {
        made = m_document->NewCallout(host.CalloutShapeCode());
        if (made)
            made->SetShadowOn(ribbon.calloutShadow != 0);
    } else {
        const int shape = host.DrawingShapeCode();
        made = m_document->NewDrawing(shape);
        if (made)
            made->SetShadowOn((shape == kTextBoxShape ? ribbon.drawTextShadow : ribbon.drawLineShadow) != 0);
    }
    if (!made)
        return;
    // The object starts as a single pixel that the drag then sizes: a press at (120, 80) gives
    // (120, 80, 121, 81).
    made->SetOutlineRect({at.x, at.y, at.x + 1, at.y + 1});
    FocusObject(made);
    // The entry holds the object's 1 x 1 state of creation: undone, the
    // object has no state left and goes.
    PushUndo();
    made->SetEffectStale(true);
    // The drag that sizes the object goes on after the press; the end of the
    // tracking keeps it in My Work with its size.
    made->Track(TrackerForObjects(), client.x, client.y, m_hitCode);
    if (!ViewTracker().IsTrackingFor(*this))
        OnTrackingEnded(false);
}

// A label needs no drag, so unlike InsertObject this finishes within the press and saves at once.
void CImgEditView::InsertLabel(Point client)
{
    const Point at = ClientToDocument(client);
    CDrawable* label = m_document->NewLabel(at.x, at.y);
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
    if (m_dragOut) {
        FinishDragOut(event->globalPosition().toPoint());
        return;
    }
    if (m_rubberBand) {
        const Point client = ClientPoint(event);
        // The release point may differ from the last move, so the band is brought there before it
        // is finished.
        MoveRubberBand(client);
        FinishRubberBand(false);
        return;
    }
    m_buttonDown = false;
    // Only the press on a pending area grabs the mouse here, so the release first checks that the
    // viewport holds the grab.
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    AutoSaveChanges();
}

void CImgEditView::OnTrackingEnded(bool)
{
    m_buttonDown = false;
    // No mouse event comes with this call, so the modifier keys are read from the application.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    CDrawable* focused = GetFocusedObject();
    switch (m_toolState) {
    case kTrackingObject:
    case kObjectActive:
    case kInsertCallout:
    case kInsertDrawing:
        if (focused)
            EndObjectTracking(modifiers);
        break;
    // The members have moved, so their bounds are recalculated before the redraw. The focused
    // object is not consulted for a group.
    case kTrackingGroup:
        m_selection.GetSelection().RecalcBounds(this);
        RefreshView();
        break;
    default:
        if (focused)
            focused->RecalcBounds(this);
        else
            m_selection.GetSelection().RecalcBounds(this);
        RefreshView();
        break;
    }
    AutoSaveChanges();
}

// Settles an object after its drag: size, bounds, selection, then the next tool state. m_toolState
// must not change before the last step, because the earlier ones still test it.
void CImgEditView::EndObjectTracking(Qt::KeyboardModifiers modifiers)
{
    CDrawable* object = GetFocusedObject();
    const bool isCallout = dynamic_cast<CCallout*>(object) != nullptr;
    // A click without a drag can leave a new callout at its one-pixel box. The size is corrected
    // before RecalcBounds so that the bounds match it.
    if (isCallout && object->GetOutline())
        object->GetOutline()->EnsureMinimumSize();
    object->RecalcBounds(this);
    SetBufferDirty();

    if (dynamic_cast<CDrawingObject*>(object) && !object->IsEditing()) {
        object->Undelete(0);
        object->Select(false, 0);
        object->EndEdit();
    } else if (object == m_document->GetCanvas()) {
        RefreshView();
    }
    // A callout that was just inserted skips this step; a moved one, or an object of another kind,
    // is selected and its editing ended.
    if (m_toolState == kTrackingObject || !isCallout) {
        object->Select(true, 0);
        object->EndEdit();
    }
    // EndEdit has already run for this object, so a text drawing that is new or active is selected
    // again, and only then is its editor watched.
    if ((m_toolState == kObjectActive || m_toolState == kInsertDrawing) && dynamic_cast<CTextDrawing*>(object)) {
        object->Select(true, 0);
        WatchCalloutEditor(object);
    }

    // Styles 0 to 7 return to the drawing tool for the next line. Otherwise the object becomes
    // active, unless Ctrl is held: the state then stays, so after kInsertCallout the next press
    // inserts another callout.
    if (m_toolState == kInsertDrawing && g_AnnotationToolState.drawStyle < kFirstShapeStyle)
        SelectDrawTool();
    else if (!CtrlHeld(modifiers))
        m_toolState = kObjectActive;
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
    // Qt delivers the first press and release before a double-click, so the state seen here is the
    // one they and any moves left behind.
    switch (m_toolState) {
    case kSelect: {
        CDrawableArray& objects = m_document->GetObjects();
        // The returned code is not needed; the call is made so that GetHitObject answers for this
        // point.
        objects.HitTest(ClientToDocument(client), !m_document->m_canvasFollowsObjects, false);
        CDrawable* hit = objects.GetHitObject();
        // The cast also gives null when nothing was hit, so a miss ends here with the selection
        // untouched.
        if (!dynamic_cast<CDrawingObject*>(hit))
            return;
        // The group and any other focused object are let go first, so that the hit object ends up
        // as the only one selected.
        if (!m_selection.GetSelection().IsEmpty()) {
            m_selection.GetSelection().Clear();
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
        if (m_registry)
            m_registry->execute(ID_OBJECT_PROPERTIES);
        return;
    case kCropTool: {
        const platform::Size canvas = m_document->GetCanvasSize();
        // A double-click with the crop tool proposes the whole canvas: 800 x 600 gives (0, 0, 800,
        // 600), which the handles can then reduce.
        m_area = {0, 0, canvas.cx, canvas.cy};
        SetTool(kCropAreaPending);
        // With the flag cleared, the next moves look up a handle instead of dragging the area.
        m_buttonDown = false;
        ClearSelection();
        RefreshView();
        return;
    }
    // The same as releasing Enter while the area is pending: m_area is applied as it stands.
    case kCropAreaPending:
        ApplyCrop(m_area);
        return;
    case kEraserAreaPending:
        ApplyEraser(m_area);
        return;
    default:
        return;
    }
}
