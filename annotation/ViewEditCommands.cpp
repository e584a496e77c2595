/*
 * Connects the editor's commands to the view and carries out those that act on the focused object
 * or the group selection. The registered handlers capture this view, so UnregisterEditCommands()
 * has to run before it is destroyed. When deleting, a focused object takes precedence over a group
 * selection, and objects are only marked, so code walking the document's array must expect deleted
 * entries. Edit dialogs go through one runner shared by all views.
 */
#include "annotation/ImgEditView.h"

#include "annotation/AnnotationClasses.h"
#include "annotation/Callout.h"
#include "annotation/EditDialogRunner.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/Label.h"
#include "annotation/TextDrawing.h"
#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"

#include <QDialog>

namespace {

// Upper end of the tool states, from kRubberBandSelect, in which the group command shows as
// checked.
constexpr int kGroupDragged = 7;

// Must match RegisterEditCommands(): an id added there but not here would stay registered with a
// handler pointing to this view.
constexpr uint kEditCommands[] = {
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    ID_EDIT_CUT,
    ID_DELETE_OBJECT,
    ID_TOGGLE_LOCK,
    ID_BRING_TO_TOP,
    ID_OBJECT_PROPERTIES,
    ID_GROUP_SELECTION,
    ID_LABEL_SETTINGS,
    ID_LABEL_TOP_ANCHOR_ALIGN,
    ID_LABEL_LEFT_ANCHOR_ALIGN,
    ID_LABEL_TOP_GROUP_ALIGN,
    ID_LABEL_LEFT_GROUP_ALIGN,
    ID_CANVAS_PROPERTIES,
};

CImgEditView::DialogRunner& dialogRunner()
{
    // Built on first use; while it is empty, RunEditDialog() runs the dialog itself.
    static CImgEditView::DialogRunner runner;
    return runner;
}

}  // namespace

void CImgEditView::SetDialogRunner(DialogRunner runner)
{
    dialogRunner() = std::move(runner);
}

bool RunEditDialog(QDialog& dialog)
{
    if (dialogRunner())
        return dialogRunner()(dialog);
    return dialog.exec() == QDialog::Accepted;
}

void CImgEditView::RegisterEditCommands(platform::CommandRegistry& registry)
{
    using platform::CommandUpdate;
    registry.add(
        ID_EDIT_COPY, [this] { OnEditCopy(); },
        [this](CommandUpdate& u) { u.enable(m_document->HasAnnotations() && GetFocusedObject()); });
    registry.add(ID_EDIT_CUT, [this] { OnEditCut(); });
    registry.add(
        ID_EDIT_PASTE, [this] { OnEditPaste(); },
        [this](CommandUpdate& u) {
            // Text being edited, a picture on the system clipboard or copied objects each suffice,
            // but only with a picture open.
            u.enable(HasPicture() && (EditedCallout() || ClipboardHasPicture() || g_ObjectClipboard.GetSize() > 0));
        });
    registry.add(
        ID_DELETE_OBJECT, [this] { OnDeleteObject(); },
        [this](CommandUpdate& u) { u.enable(!m_selection.GetSelection().IsEmpty() || HasFocusedSelection()); });
    registry.add(
        ID_TOGGLE_LOCK, [this] { OnToggleLock(); },
        [this](CommandUpdate& u) {
            u.enable(HasFocusedSelection());
            // The && keeps GetFocusedObject() from being dereferenced when nothing is focused.
            u.setCheck(HasFocusedSelection() && GetFocusedObject()->IsLocked());
        });
    registry.add(
        ID_BRING_TO_TOP, [this] { OnBringToTop(); }, [this](CommandUpdate& u) { u.enable(HasFocusedSelection()); });
    registry.add(
        ID_OBJECT_PROPERTIES, [this] { OnObjectProperties(); },
        [this](CommandUpdate& u) { u.enable(GetFocusedObject() != nullptr); });
    registry.add(
        ID_GROUP_SELECTION, [this] { OnGroupSelection(); },
        [this](CommandUpdate& u) {
            u.setCheck(m_toolState >= kRubberBandSelect && m_toolState <= kGroupDragged);
            u.enable(m_document->HasAnnotations());
        });
    registry.add(ID_LABEL_SETTINGS, [this] { OnLabelSettings(); });
    registry.add(
        ID_CANVAS_PROPERTIES, [this] { OnCanvasProperties(); }, [this](CommandUpdate& u) { u.enable(HasPicture()); });
    const auto withLabels = [this](CommandUpdate& u) { u.enable(HasLabels()); };
    registry.add(
        ID_LABEL_TOP_ANCHOR_ALIGN, [this] { AnchorAlignLabels(true); }, withLabels);
    registry.add(
        ID_LABEL_LEFT_ANCHOR_ALIGN, [this] { AnchorAlignLabels(false); }, withLabels);
    registry.add(
        ID_LABEL_TOP_GROUP_ALIGN, [this] { GroupAlignLabels(true); }, withLabels);
    registry.add(
        ID_LABEL_LEFT_GROUP_ALIGN, [this] { GroupAlignLabels(false); }, withLabels);
}

void CImgEditView::UnregisterEditCommands(platform::CommandRegistry& registry)
{
    for (const uint id : kEditCommands)
        registry.remove(id);
}

// Ends editing in the focused object before redrawing; with no focus and no selection it does
// nothing.
void CImgEditView::RefreshFocusOrSelection()
{
    if (HasFocusedSelection()) {
        GetFocusedObject()->EndEdit();
    } else if (m_selection.GetSelection().IsEmpty()) {
        return;
    }
    RefreshView();
}

// Null unless the focused object is a callout being edited. The clipboard commands use it to hand
// copy, cut and paste to the text editor.
CCallout* CImgEditView::EditedCallout() const
{
    if (!HasFocusedSelection())
        return nullptr;
    auto* callout = dynamic_cast<CCallout*>(GetFocusedObject());
    return callout && callout->IsEditing() ? callout : nullptr;
}

bool CImgEditView::HasLabels() const
{
    const CDrawableArray& objects = m_document->GetObjects();
    // Skips the first two entries; index 1 is where the clipboard code looks for the picture.
    // Labels marked deleted stay in the array and do not count.
    for (int i = 2; i < objects.GetSize(); ++i)
        if (const auto* label = dynamic_cast<const CLabel*>(objects.GetAt(i)); label && !label->IsDeleted())
            return true;
    return false;
}

bool CImgEditView::HasTextObjects() const
{
    // With nothing chosen the answer is true whatever the document holds.
    if (!HasFocusedSelection() && m_selection.GetSelection().IsEmpty())
        return true;
    const CDrawableArray& objects = m_document->GetObjects();
    for (int i = 1; i < objects.GetSize(); ++i) {
        const CDrawable* object = objects.GetAt(i);
        if (!object->IsSelected())
            continue;
        if (dynamic_cast<const CLabel*>(object))
            return true;
        // A CTextDrawing can pass the callout cast too, so it is excluded explicitly.
        if (dynamic_cast<const CCallout*>(object) && !dynamic_cast<const CTextDrawing*>(object))
            return true;
    }
    return false;
}

void CImgEditView::OnDeleteObject()
{
    if (HasFocusedSelection()) {
        PushUndo();
        GetFocusedObject()->MarkDeleted(true);
        RefreshView();
    } else if (!m_selection.GetSelection().IsEmpty()) {
        PushUndo();
        m_selection.GetSelection().MarkDeleted();
        RefreshView();
    } else {
        SetBufferDirty();
    }
}

void CImgEditView::OnToggleLock()
{
    if (!HasFocusedSelection())
        return;
    CDrawable* focused = GetFocusedObject();
    PushUndo();
    focused->SetLocked(!focused->IsLocked());
    RefreshView();
    // Locking also clears the selection; unlocking keeps it.
    if (focused->IsLocked())
        ClearSelection();
}

void CImgEditView::OnBringToTop()
{
    CDrawable* focused = GetFocusedObject();
    if (!focused || !HasPicture())
        return;
    CDrawableArray& objects = m_document->GetObjects();
    // The order is taken before the move, because undo needs the old one. It is pushed only after
    // MoveToTop() succeeds, so a failed move adds no undo step.
    CSelectedObjs entry(focused);
    entry.SetObjectOrder(objects.GetOrder());
    if (!objects.MoveToTop(focused))
        return;
    // The restacking is an edit like any other: it can be undone and the
    // document has changed.
    m_selection.PushUndoFor(entry);
    MarkDocumentModified();
    RefreshView();
}

void CImgEditView::OnGroupSelection()
{
    SetBufferDirty();
    // The bounds must be read before ClearSelection() runs. The tool state is set last, after
    // CancelInsertTool() has ended the previous tool.
    viewport()->update(DocumentRectToClient(m_selection.GetSelection().GetBounds()).toQRect());
    ClearSelection();
    CancelInsertTool();
    viewport()->setCursor(Qt::CrossCursor);
    m_toolState = kRubberBandSelect;
}
