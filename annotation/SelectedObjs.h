#pragma once

#include "annotation/OutlineTracker.h"
#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/LogFont.h"

#include <QByteArray>

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <vector>

class CDrawable;
class CImgEditView;

// Objects selected together, in the order they joined. The list does not
// own its objects.
class CSelectedObjs {
public:
    CSelectedObjs() = default;
    explicit CSelectedObjs(CDrawable* object) : m_objects{object} {}
    CSelectedObjs(const CSelectedObjs&) = default;
    CSelectedObjs& operator=(const CSelectedObjs&) = default;
    virtual ~CSelectedObjs() = default;

    // Tracks the outlines of every object that is not deleted with the
    // tracker; 1 when tracking started.
    virtual int Track(const OutlineTracker& tracker, int32_t x, int32_t y, int hitCode);
    virtual void RecalcBounds(CImgEditView* view);
    virtual void Offset(int32_t dx, int32_t dy);
    int GetCount() const { return int(m_objects.size()); }
    // The index-th object from the head, null outside the list.
    CDrawable* GetAt(int index) const;
    bool Contains(const CDrawable* object) const;
    bool IsEmpty() const { return m_objects.empty(); }

    // Deselects every object and empties the list.
    void Clear();
    void Add(CDrawable* object);
    // The first object hit; 10 for the whole group when it has two or more.
    int HitTest(platform::Point pt) const;
    platform::Rect GetBounds() const;
    void MarkDeleted();
    void Undo();
    void Redo();
    int Refresh(int32_t x, int32_t y);
    int AnyChanged() const;
    // Records each changed object's state; unchanged ones leave the list.
    void RecordUndoStates();
    void RecordRedoStates();

    // Style setters: each object is marked stale and takes the value; the
    // result is 1 when at least one object accepted it.
    int SetTextColor(platform::COLORREF color);
    int SetFillColor1(platform::COLORREF color);
    int SetFillColor2(platform::COLORREF color);
    int SetLineColor(platform::COLORREF color);
    // Only the objects that accept the width are marked stale.
    int SetLineWidth(int32_t width);
    // Every object is marked stale; only line callouts and line drawings
    // have line ends to change.
    void SetLineEndStyle(int32_t style);
    int SetFont(const platform::LOGFONTW& font, float zoom);
    void SetShadowOn(bool on);
    bool HasLines() const;
    bool HasLabels() const;
    // Lines the listed labels up with the one of the lowest number (the
    // first listed among equals) by their top or left edges; 1 when the
    // list holds a label.
    int AlignLabels(bool top);

    // An edit that restacks the document's objects keeps the order before
    // it (or, on the redo stack, after it), so that undo and redo restore
    // it along with the objects' own states.
    void SetObjectOrder(std::vector<CDrawable*> order) { m_order = std::move(order); }
    const std::vector<CDrawable*>& ObjectOrder() const { return m_order; }
    bool HasObjectOrder() const { return !m_order.empty(); }

    // An edit that replaced the whole document (a crop, a picture command)
    // lists no objects; it keeps the document before it (or, on the redo
    // stack, after it) in its .qvd form, which undo and redo put back whole.
    void SetDocumentBytes(QByteArray bytes) { m_document = std::move(bytes); }
    const QByteArray& DocumentBytes() const { return m_document; }
    bool HoldsDocument() const { return !m_document.isEmpty(); }

    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }

private:
    template <typename Record>
    void RecordStates(Record record);

    std::list<CDrawable*> m_objects;
    std::vector<CDrawable*> m_order;
    QByteArray m_document;
};

// The view's bounded stack of edits, newest first; it owns its entries. A
// push onto a full stack drops the oldest entry; empty entries are not kept.
// The documents that entries below the newest keep are bounded too: beyond
// the budget the oldest entries go.
class CGroupObjStack {
public:
    static constexpr int kCapacity = 200;
    static constexpr int64_t kDefaultDocumentBudget = int64_t(256) << 20;

    explicit CGroupObjStack(int capacity = kCapacity, int64_t documentBudget = kDefaultDocumentBudget)
        : m_capacity(capacity), m_documentBudget(documentBudget)
    {
    }
    virtual ~CGroupObjStack() = default;
    CGroupObjStack(const CGroupObjStack&) = delete;
    CGroupObjStack& operator=(const CGroupObjStack&) = delete;

    virtual void Clear() { m_entries.clear(); }
    virtual void Push(std::unique_ptr<CSelectedObjs> entry);
    virtual void PushCopy(const CSelectedObjs& objects);
    virtual void PushObject(CDrawable* object);
    CSelectedObjs* Top() const { return m_entries.empty() ? nullptr : m_entries.front().get(); }
    std::unique_ptr<CSelectedObjs> Pop();
    int GetCount() const { return int(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    int64_t DocumentBytesBelowNewest() const;

    int m_capacity;
    int64_t m_documentBudget;
    std::deque<std::unique_ptr<CSelectedObjs>> m_entries;
};
