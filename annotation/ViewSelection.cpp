/*
 * Keeps either one focused object or a group selected together, and moves edits between an undo
 * and a redo stack. An entry names objects, whose own recorded states hold the change, or carries
 * the bytes of a whole document. Undo and Redo take the top entry, leave its counterpart on the
 * other stack and put the recorded state back. The host supplies the document, its stacking order
 * and the repainting.
 */
#include "annotation/ViewSelection.h"

#include "annotation/Drawable.h"
#include "annotation/DrawableArray.h"
#include "annotation/Tracker.h"

namespace {

// The canvas and the layer directly above it are never selected together
// with other objects.
bool IsBaseLayer(const CDrawable* object, const CDrawableArray& objects)
{
    for (int i = 0; i < 2 && i < objects.GetSize(); ++i)
        if (objects.GetAt(i) == object)
            return true;
    return false;
}

}  // namespace

bool ViewSelection::HasFocusedSelection() const
{
    return m_focused && m_focused->IsSelected();
}

void ViewSelection::DropFocus()
{
    if (m_focused)
        m_focused->Select(false, 0);
    m_focused = nullptr;
}

void ViewSelection::ClearSelection()
{
    m_host.SetBufferDirty();
    m_selection.Clear();
    DropFocus();
    m_selection.Clear();
}

void ViewSelection::FocusObject(CDrawable* object)
{
    m_host.SetBufferDirty();
    DropFocus();
    m_selection.Clear();
    m_focused = object;
    if (object) {
        object->Select(true, 1);
        object->EndEdit();
    }
}

void ViewSelection::AddToSelection(CDrawable* object, const CDrawableArray& objects)
{
    m_host.SetBufferDirty();
    // The focused object joins before the new one is checked, so even a null or refused object
    // turns the focus into a group of one. With A focused, adding B gives A, B.
    if (CDrawable* former = m_focused) {
        former->EndEdit();
        DropFocus();
        m_selection.Clear();
        m_selection.Add(former);
    }
    if (!object || IsBaseLayer(object, objects) || m_selection.Contains(object))
        return;
    m_selection.Add(object);
    object->EndEdit();
}

void ViewSelection::SelectObjectsInRect(const platform::Rect& rect, const CDrawableArray& objects)
{
    m_host.SetBufferDirty();
    m_selection.Clear();
    // With the focus dropped first, AddToSelection has no former object to carry into the group.
    DropFocus();
    for (int i = 0; i < objects.GetSize(); ++i)
        if (CDrawable* object = objects.GetAt(i); object && object->IsInsideRect(rect))
            AddToSelection(object, objects);
}

void ViewSelection::SelectNewObject(CDrawable* object, const CDrawableArray& objects)
{
    AddToSelection(object, objects);
    // Marked deleted only while PushUndo records it, so the saved state is the one before the
    // object existed. The object must not be null here, though AddToSelection accepts null.
    object->MarkDeleted(true);
    PushUndo();
    object->Undelete(0);
    object->Select(true, 1);
}

void ViewSelection::PushUndo()
{
    m_redo.Clear();
    if (m_focused) {
        m_undo.PushObject(m_focused);
        m_focused->PushUndoState();
        m_host.MarkDocumentModified();
        return;
    }
    if (!m_selection.AnyChanged())
        return;
    m_selection.RecordUndoStates();
    m_undo.PushCopy(m_selection);
    m_host.MarkDocumentModified();
}

void ViewSelection::PushUndoFor(const CSelectedObjs& objects)
{
    if (objects.IsEmpty())
        return;
    m_redo.Clear();
    // Recording works on a copy, since the caller's list is const. It can leave the copy empty,
    // and then no entry is pushed.
    CSelectedObjs entry(objects);
    entry.RecordUndoStates();
    if (entry.IsEmpty())
        return;
    m_undo.PushCopy(entry);
    m_host.MarkDocumentModified();
}

void ViewSelection::PushDocumentUndo(QByteArray before)
{
    m_redo.Clear();
    auto entry = std::make_unique<CSelectedObjs>();
    entry->SetDocumentBytes(std::move(before));
    m_undo.Push(std::move(entry));
}

void ViewSelection::SwapDocument(CGroupObjStack& from, CGroupObjStack& to)
{
    // Popped into a local owner first, because RestoreDocument empties both stacks; for the same
    // reason the current document is captured before the restore and pushed after it.
    const std::unique_ptr<CSelectedObjs> entry = from.Pop();
    auto current = std::make_unique<CSelectedObjs>();
    current->SetDocumentBytes(m_host.DocumentBytes());
    if (!m_host.RestoreDocument(entry->DocumentBytes()))
        return;
    to.Push(std::move(current));
    m_host.MarkDocumentModified();
    m_host.AutoSaveChanges();
}

// An entry holding the order A, B, met while the document stands at B, A, passes B, A to the other
// stack; RestoreOrder then puts A, B back. Entries without an order are copied unchanged.
CSelectedObjs ViewSelection::WithCurrentOrder(const CSelectedObjs& entry)
{
    CSelectedObjs copy(entry);
    if (entry.HasObjectOrder())
        if (const CDrawableArray* objects = m_host.StackedObjects())
            copy.SetObjectOrder(objects->GetOrder());
    return copy;
}

void ViewSelection::RestoreOrder(const CSelectedObjs& entry)
{
    if (!entry.HasObjectOrder())
        return;
    if (CDrawableArray* objects = m_host.StackedObjects())
        objects->RestoreOrder(entry.ObjectOrder());
}

void ViewSelection::Undo()
{
    m_host.CancelInsertTool();
    if (m_undo.IsEmpty())
        return;
    if (m_undo.Top()->HoldsDocument()) {
        SwapDocument(m_undo, m_redo);
        return;
    }
    // The states to redo and the current order must be captured before entry->Undo() and
    // RestoreOrder replace them.
    m_undo.Top()->RecordRedoStates();
    m_redo.PushCopy(WithCurrentOrder(*m_undo.Top()));
    m_host.MarkDocumentModified();
    const std::unique_ptr<CSelectedObjs> entry = m_undo.Pop();
    const platform::Point origin = m_host.GetCanvasOrigin();
    entry->Undo();
    RestoreOrder(*entry);
    entry->Refresh(origin.x, origin.y);
    m_host.RefreshView();
    m_host.AutoSaveChanges();
}

void ViewSelection::Redo()
{
    m_host.CancelInsertTool();
    if (m_redo.IsEmpty())
        return;
    if (m_redo.Top()->HoldsDocument()) {
        SwapDocument(m_redo, m_undo);
        return;
    }
    const std::unique_ptr<CSelectedObjs> entry = m_redo.Pop();
    // The same capture as in Undo, the other way round: what is current now becomes what a later
    // Undo returns to.
    entry->RecordUndoStates();
    m_undo.PushCopy(WithCurrentOrder(*entry));
    m_host.MarkDocumentModified();
    const platform::Point origin = m_host.GetCanvasOrigin();
    entry->Redo();
    RestoreOrder(*entry);
    entry->Refresh(origin.x, origin.y);
    m_host.RefreshView();
    m_host.AutoSaveChanges();
}

// Must run while the focused object still exists, since ClearSelection deselects it; ForgetFocus
// serves once it is gone.
void ViewSelection::Reset(const CDrawableArray& objects)
{
    ViewTracker().Cancel();
    m_host.CancelInsertTool();
    m_selection.Clear();
    m_undo.Clear();
    m_redo.Clear();
    // The layer above the canvas may be any kind of object: each resets its
    // own stacks the same way.
    for (int i = 0; i < 2 && i < objects.GetSize(); ++i)
        if (CDrawable* object = objects.GetAt(i))
            object->ResetUndo();
    ClearSelection();
    m_host.RefreshView();
}
