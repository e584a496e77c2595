/*
 * Restyles and aligns labels in bulk. The commands take an undo entry before they change a label
 * and, when they succeed, refresh the view, save and leave the selection empty. The settings
 * command also updates the document's numbering and the stored label size, while aligning works
 * either against one focused label or within the current selection.
 */
#include "annotation/ImgEditView.h"

#include "annotation/EditDialogRunner.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/Label.h"
#include "annotation/LabelOutline.h"
#include "annotation/LabelSettings.h"
#include "annotation/ToolObjects.h"
#include "platform/core/MessageService.h"
#include "settings/AnnotationSettings.h"

namespace {

constexpr uint32_t kSelectAnchorLabel = 47341;
constexpr uint32_t kSelectLabelsToAlign = 47342;

}  // namespace

void CImgEditView::OnLabelSettings()
{
    // A label can be chosen in two ways, as the focused object or as a member of the group, and
    // either one counts.
    const bool labelSelected =
        (HasFocusedSelection() && dynamic_cast<CLabel*>(GetFocusedObject())) || m_selection.GetSelection().HasLabels();
    CLabelSettings dialog(this, labelSelected, g_AnnotationSettings.labelStyle, g_AnnotationSettings.labelSize,
                          m_document->m_firstLabelNumber);
    if (!RunEditDialog(dialog))
        return;
    // When the dialog applies to selected labels only, the document's first number and its count
    // of labels made stay as they were.
    ApplyLabelSettings(dialog.GetStyle(), dialog.GetSize(), dialog.AppliesToSelectedOnly());
    if (!dialog.AppliesToSelectedOnly()) {
        m_document->m_firstLabelNumber = dialog.GetStartNumber();
        m_document->m_labelsMade = 0;
    }
    ChooseLabelStamp(dialog.GetStyle());
    g_AnnotationSettings.labelSize = dialog.GetSize();
    SetBufferDirty();
}

void CImgEditView::ApplyLabelSettings(int32_t style, int32_t size, bool selectedOnly)
{
    // The selection may also hold objects that are not labels, so a separate list records just the
    // labels to change. The undo entry and the loop below work on that list.
    CSelectedObjs& selection = m_selection.GetSelection();
    CSelectedObjs changed;
    const CDrawableArray& objects = m_document->GetObjects();
    for (int i = 0; i < objects.GetSize(); ++i) {
        auto* label = dynamic_cast<CLabel*>(objects.GetAt(i));
        if (!label || label->IsDeleted() || (selectedOnly && !label->IsSelected()))
            continue;
        if (!selection.Contains(label))
            selection.Add(label);
        changed.Add(label);
    }
    // One entry holds every label that changes, whether or not an object
    // is focused, so one Undo restores them all.
    m_selection.PushUndoFor(changed);
    for (CDrawable* object : changed) {
        object->SetEffectStale(true);
        if (auto* outline = dynamic_cast<CLabelOutline*>(object->GetOutline()))
            outline->SetLabelStyle(style);
        // The top-left corner stays and the box becomes a square: corner (40, 30) with size 24
        // gives (40, 30, 64, 54). The bounds are recalculated last because they must follow the
        // new outline.
        const platform::Point corner = object->GetOutlineRect().topLeft();
        object->SetOutlineRect({corner.x, corner.y, corner.x + size, corner.y + size});
        object->RecalcBounds(this);
    }
    ClearSelection();
    RefreshView();
    AutoSaveChanges();
}

void CImgEditView::AnchorAlignLabels(bool top)
{
    // The focused label is the anchor. Without one the user gets a message and nothing changes.
    auto* anchor = HasFocusedSelection() ? dynamic_cast<CLabel*>(GetFocusedObject()) : nullptr;
    if (!anchor) {
        platform::messageBox(kSelectAnchorLabel);
        return;
    }
    const platform::Point corner = anchor->GetLabelTopLeft();
    CSelectedObjs& selection = m_selection.GetSelection();
    const CDrawableArray& objects = m_document->GetObjects();
    for (int i = 2; i < objects.GetSize(); ++i) {
        auto* label = dynamic_cast<CLabel*>(objects.GetAt(i));
        // Deleted labels stay where they were deleted: moving them would
        // show them elsewhere after an Undo that brings them back.
        if (label && label != anchor && !label->IsDeleted() && !selection.Contains(label))
            selection.Add(label);
    }
    // All the labels are gathered before this call, so a single entry covers the whole alignment.
    m_selection.PushUndoFor(selection);
    for (CDrawable* object : selection) {
        // The selection may have held other objects before the command; they are passed over and
        // stay in place.
        auto* label = dynamic_cast<CLabel*>(object);
        if (!label)
            continue;
        label->SetEffectStale(true);
        // Only one coordinate changes. With the anchor at (100, 50), a label at (300, 80) goes to
        // (300, 50) for the top and to (100, 80) for the left.
        if (top)
            label->SetLabelTop(corner.y);
        else
            label->SetLabelLeft(corner.x);
        label->RecalcBounds(this);
    }
    selection.Clear();
    RefreshView();
    AutoSaveChanges();
}

void CImgEditView::GroupAlignLabels(bool top)
{
    PushUndo();
    CSelectedObjs& selection = m_selection.GetSelection();
    // AlignLabels both tests and moves, and its false result gets the same message as an empty
    // selection.
    if (selection.IsEmpty() || !selection.AlignLabels(top)) {
        platform::messageBox(kSelectLabelsToAlign);
        return;
    }
    RefreshView();
    selection.Clear();
    AutoSaveChanges();
}
