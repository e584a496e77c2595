#pragma once

#include "annotation/SelectedObjs.h"

class CDrawableArray;

// What the selection and the edit history need of the view that owns them.
class SelectionHost {
public:
    virtual ~SelectionHost() = default;
    virtual void SetBufferDirty() = 0;
    virtual void MarkDocumentModified() = 0;
    // Lays out and repaints the view and the Layers pane.
    virtual void RefreshView() = 0;
    virtual void CancelInsertTool() = 0;
    virtual void AutoSaveChanges() = 0;
    virtual platform::Point GetCanvasOrigin() const = 0;
    // The document's objects, whose stacking order undo entries may restore.
    virtual CDrawableArray* StackedObjects() { return nullptr; }
    // The whole document in its .qvd form, and back: what undo and redo of
    // an edit that replaced the document need. Restoring resets the
    // selection and both histories.
    virtual QByteArray DocumentBytes() { return {}; }
    virtual bool RestoreDocument(const QByteArray&) { return false; }
};

// The editor view's selection, either one focused object or a list selected
// together, and its two-level undo history: each entry of the view's stacks
// names the objects whose newest own state belongs to one edit.
class ViewSelection {
public:
    explicit ViewSelection(SelectionHost& host) : m_host(host) {}

    CDrawable* GetFocusedObject() const { return m_focused; }
    const CSelectedObjs& GetSelection() const { return m_selection; }
    CSelectedObjs& GetSelection() { return m_selection; }
    const CGroupObjStack& UndoStack() const { return m_undo; }
    const CGroupObjStack& RedoStack() const { return m_redo; }

    bool HasFocusedSelection() const;
    // After new contents: the focused object is gone with the old ones, so
    // it is dropped without being told.
    void ForgetFocus() { m_focused = nullptr; }
    void ClearSelection();
    void FocusObject(CDrawable* object);
    // A focused object becomes the group's first member; the canvas and the
    // layer directly above it never join.
    void AddToSelection(CDrawable* object, const CDrawableArray& objects);
    void SelectObjectsInRect(const platform::Rect& rect, const CDrawableArray& objects);
    // The undo entry holds the new object deleted, so Undo removes it and
    // Redo brings it back.
    void SelectNewObject(CDrawable* object, const CDrawableArray& objects);

    // Records the state before an undoable edit; a new edit ends the redo
    // history.
    void PushUndo();
    // Records one entry for exactly these objects, whatever is focused: an
    // edit that changes objects besides the focused one.
    void PushUndoFor(const CSelectedObjs& objects);
    // Records the document as it was before an edit that replaced it whole
    // (its objects are gone, and with them every entry that named them).
    void PushDocumentUndo(QByteArray before);
    void Undo();
    void Redo();
    bool CanUndo() const { return !m_undo.IsEmpty(); }
    bool CanRedo() const { return !m_redo.IsEmpty(); }

    // Before the document's contents are replaced: any drag is cancelled,
    // the selection and both histories emptied, and the canvas and the layer
    // above it keep only their current states.
    void Reset(const CDrawableArray& objects);

private:
    void DropFocus();
    // An entry that restacked the objects takes the current order along to
    // the other stack and puts its own back.
    CSelectedObjs WithCurrentOrder(const CSelectedObjs& entry);
    void RestoreOrder(const CSelectedObjs& entry);
    // Puts back the document an entry keeps; the current one goes onto
    // the other stack, which is all that survives the restore.
    void SwapDocument(CGroupObjStack& from, CGroupObjStack& to);

    SelectionHost& m_host;
    CDrawable* m_focused = nullptr;  // not owned
    CSelectedObjs m_selection;
    CGroupObjStack m_undo;
    CGroupObjStack m_redo;
};
