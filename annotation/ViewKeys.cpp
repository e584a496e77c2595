/*
 * Handles the keyboard for the view. A press moves the selection, adjusts a pending crop or eraser
 * area, or goes to the focused callout, while deleting, leaving a tool and applying an area wait
 * for the release. An event filter on a callout's edit control brings that control's key releases
 * here as well, so the callout is laid out again after typing. What a key does depends on
 * m_toolState, which the mouse handlers share.
 */
#include "annotation/Callout.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "platform/core/VirtualKeys.h"
#include "settings/AnnotationToolState.h"

#include <QKeyEvent>

namespace {

// Ribbon tools above this one are the area tools, which Escape leaves.
constexpr int kLastGalleryTool = 3;

// Only the arrows and the letters A to Z are translated. 0 means no usable key, and keyPressEvent
// then hands the event to the base class.
uint16_t VirtualKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return platform::VK_LEFT;
    case Qt::Key_Up:
        return platform::VK_UP;
    case Qt::Key_Right:
        return platform::VK_RIGHT;
    case Qt::Key_Down:
        return platform::VK_DOWN;
    default:
        // Letters carry the same codes in both.
        return key >= Qt::Key_A && key <= Qt::Key_Z ? uint16_t(key) : 0;
    }
}

// y grows downward, so Up is -1. An empty result means the key is not an arrow.
std::optional<platform::Point> ArrowStep(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return platform::Point{-1, 0};
    case Qt::Key_Up:
        return platform::Point{0, -1};
    case Qt::Key_Right:
        return platform::Point{1, 0};
    case Qt::Key_Down:
        return platform::Point{0, 1};
    default:
        return std::nullopt;
    }
}

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

CCallout* CImgEditView::FocusedSelectedCallout() const
{
    // The cast yields null for a focused object of another type, so callers need one test for both
    // "nothing selected" and "not a callout".
    return HasFocusedSelection() ? dynamic_cast<CCallout*>(GetFocusedObject()) : nullptr;
}

void CImgEditView::WatchCalloutEditor(CDrawable* object)
{
    // Qt keeps a filter object installed once per watched object, so calling this again for the
    // same control does not handle its events twice.
    if (auto* callout = dynamic_cast<CCallout*>(object); callout && callout->EditControl())
        callout->EditControl()->installEventFilter(this);
}

bool CImgEditView::eventFilter(QObject* watched, QEvent* event)
{
    // The release is used because the control has taken the key into its text by then. The event
    // is only observed here and still goes to the base class.
    if (event->type() == QEvent::KeyRelease) {
        CCallout* callout = FocusedSelectedCallout();
        if (callout && watched == callout->EditControl()) {
            callout->UpdateLayout();
            MarkDocumentModified();
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CImgEditView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Tested first, so that Escape during a rubber band goes to nothing else on the press. The
    // release of the same key still runs keyReleaseEvent.
    if (m_rubberBand && key == Qt::Key_Escape) {
        FinishRubberBand(true);
        return;
    }
    if (IsEnter(key)) {
        CCallout* callout = FocusedSelectedCallout();
        if (callout && callout->ForwardMessage(event))
            return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // While an area is pending, arrows never move the selection: a key that EditAreaByKey refuses
    // goes on to the base class.
    if (m_toolState == kCropAreaPending || m_toolState == kEraserAreaPending) {
        const uint16_t vk = VirtualKeyOf(key);
        if (vk && EditAreaByKey(vk, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier))) {
            viewport()->update();
            return;
        }
    } else if (const std::optional<platform::Point> step = ArrowStep(key)) {
        // The undo entry must be taken before the move to hold the old place. Each press takes
        // one, auto-repeats included.
        PushUndo();
        MoveSelectionBy(step->x, step->y);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CImgEditView::keyReleaseEvent(QKeyEvent* event)
{
    // Any released key counts, since Enter may have reached the callout through ForwardMessage on
    // the press.
    if (CCallout* callout = FocusedSelectedCallout()) {
        callout->UpdateLayout();
        MarkDocumentModified();
    }
    const int key = event->key();
    if (key == Qt::Key_Delete) {
        DeleteSelected();
    } else if (key == Qt::Key_Escape) {
        SetTool(kSelect);
        if (g_AnnotationToolState.ribbonTool > kLastGalleryTool)
            g_AnnotationToolState.ribbonTool = -1;
    } else if (IsEnter(key)) {
        if (m_toolState == kCropAreaPending)
            ApplyCrop(m_area);
        else if (m_toolState == kEraserAreaPending)
            ApplyEraser(m_area);
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void CImgEditView::DeleteSelected()
{
    CSelectedObjs& selected = m_selection.GetSelection();
    // The focused object comes first and the group is deleted only without one. Objects are marked
    // deleted rather than taken out of the list, and the undo entry is taken while they are still
    // unmarked.
    if (HasFocusedSelection()) {
        PushUndo();
        GetFocusedObject()->MarkDeleted(true);
        RefreshView();
        AutoSaveChanges();
    } else if (!selected.IsEmpty()) {
        PushUndo();
        selected.MarkDeleted();
        RefreshView();
        AutoSaveChanges();
    }
    SetBufferDirty();
}
