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
    return focused_ && focused_->IsSelected();
}

void ViewSelection::DropFocus()
{
    if (focused_)
        focused_->Select(false, 0);
    focused_ = nullptr;
}

void ViewSelection::ClearSelection()
{
    host_.SetBufferDirty();
    selection_.Clear();
    DropFocus();
    selection_.Clear();
}

void ViewSelection::FocusObject(CDrawable* object)
{
    host_.SetBufferDirty();
    DropFocus();
    selection_.Clear();
    focused_ = object;
    if (object) {
        object->Select(true, 1);
        object->EndEdit();
    }
}

void ViewSelection::AddToSelection(CDrawable* object, const CDrawableArray& objects)
{
    host_.SetBufferDirty();
    if (CDrawable* former = focused_) {
        former->EndEdit();
        DropFocus();
        selection_.Clear();
        selection_.Add(former);
    }
    if (!object || IsBaseLayer(object, objects) || selection_.Contains(object))
        return;
    selection_.Add(object);
    object->EndEdit();
}

void ViewSelection::SelectObjectsInRect(const platform::Rect& rect, const CDrawableArray& objects)
{
    host_.SetBufferDirty();
    selection_.Clear();
    DropFocus();
    for (int i = 0; i < objects.GetSize(); ++i)
        if (CDrawable* object = objects.GetAt(i); object && object->IsInsideRect(rect))
            AddToSelection(object, objects);
}

void ViewSelection::SelectNewObject(CDrawable* object, const CDrawableArray& objects)
{
    AddToSelection(object, objects);
    object->MarkDeleted(true);
    PushUndo();
    object->Undelete(0);
    object->Select(true, 1);
}

void ViewSelection::PushUndo()
{
    redo_.Clear();
    if (focused_) {
        undo_.PushObject(focused_);
        focused_->PushUndoState();
        host_.MarkDocumentModified();
        return;
    }
    if (!selection_.AnyChanged())
        return;
    selection_.RecordUndoStates();
    undo_.PushCopy(selection_);
    host_.MarkDocumentModified();
}

void ViewSelection::PushUndoFor(const CSelectedObjs& objects)
{
    if (objects.IsEmpty())
        return;
    redo_.Clear();
    CSelectedObjs entry(objects);
    entry.RecordUndoStates();
    if (entry.IsEmpty())
        return;
    undo_.PushCopy(entry);
    host_.MarkDocumentModified();
}

void ViewSelection::PushDocumentUndo(QByteArray before)
{
    redo_.Clear();
    auto entry = std::make_unique<CSelectedObjs>();
    entry->SetDocumentBytes(std::move(before));
    undo_.Push(std::move(entry));
}

void ViewSelection::SwapDocument(CGroupObjStack& from, CGroupObjStack& to)
{
    const std::unique_ptr<CSelectedObjs> entry = from.Pop();
    auto current = std::make_unique<CSelectedObjs>();
    current->SetDocumentBytes(host_.DocumentBytes());
    if (!host_.RestoreDocument(entry->DocumentBytes()))
        return;
    to.Push(std::move(current));
    host_.MarkDocumentModified();
    host_.AutoSaveChanges();
}

CSelectedObjs ViewSelection::WithCurrentOrder(const CSelectedObjs& entry)
{
    CSelectedObjs copy(entry);
    if (entry.HasObjectOrder())
        if (const CDrawableArray* objects = host_.StackedObjects())
            copy.SetObjectOrder(objects->GetOrder());
    return copy;
}

void ViewSelection::RestoreOrder(const CSelectedObjs& entry)
{
    if (!entry.HasObjectOrder())
        return;
    if (CDrawableArray* objects = host_.StackedObjects())
        objects->RestoreOrder(entry.ObjectOrder());
}

void ViewSelection::Undo()
{
    host_.CancelInsertTool();
    if (undo_.IsEmpty())
        return;
    if (undo_.Top()->HoldsDocument()) {
        SwapDocument(undo_, redo_);
        return;
    }
    undo_.Top()->RecordRedoStates();
    redo_.PushCopy(WithCurrentOrder(*undo_.Top()));
    host_.MarkDocumentModified();
    const std::unique_ptr<CSelectedObjs> entry = undo_.Pop();
    const platform::Point origin = host_.GetCanvasOrigin();
    entry->Undo();
    RestoreOrder(*entry);
    entry->Refresh(origin.x, origin.y);
    host_.RefreshView();
    host_.AutoSaveChanges();
}

void ViewSelection::Redo()
{
    host_.CancelInsertTool();
    if (redo_.IsEmpty())
        return;
    if (redo_.Top()->HoldsDocument()) {
        SwapDocument(redo_, undo_);
        return;
    }
    const std::unique_ptr<CSelectedObjs> entry = redo_.Pop();
    entry->RecordUndoStates();
    undo_.PushCopy(WithCurrentOrder(*entry));
    host_.MarkDocumentModified();
    const platform::Point origin = host_.GetCanvasOrigin();
    entry->Redo();
    RestoreOrder(*entry);
    entry->Refresh(origin.x, origin.y);
    host_.RefreshView();
    host_.AutoSaveChanges();
}

void ViewSelection::Reset(const CDrawableArray& objects)
{
    ViewTracker().Cancel();
    host_.CancelInsertTool();
    selection_.Clear();
    undo_.Clear();
    redo_.Clear();
    // The layer above the canvas may be any kind of object: each resets its
    // own stacks the same way.
    for (int i = 0; i < 2 && i < objects.GetSize(); ++i)
        if (CDrawable* object = objects.GetAt(i))
            object->ResetUndo();
    ClearSelection();
    host_.RefreshView();
}
