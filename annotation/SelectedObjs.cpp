/*
 * Applies edits to a whole selection by walking its list, and keeps past selections on a bounded
 * stack. RecordUndoStates and RecordRedoStates first thin the list and save each remaining
 * object's state; Push or PushCopy can then put the selection on a stack, and Pop hands the newest
 * entry back. The stack owns its entries, but these hold plain pointers, so the objects must live
 * as long as any entry that lists them.
 */
#include "annotation/SelectedObjs.h"

#include "annotation/Drawable.h"
#include "annotation/OutlineTracker.h"

#include <iterator>

namespace {

// The hit code of a group of two or more objects.
constexpr int kGroupHit = 10;

}  // namespace

int CSelectedObjs::Track(const OutlineTracker& tracker, int32_t x, int32_t y, int hitCode)
{
    // The outline list is global, so pointers left from an earlier tracking have to go before new
    // ones are added.
    g_SelectionOutlines.clear();
    g_SelectionOutlines.shrink_to_fit();
    for (CDrawable* object : m_objects) {
        if (object->IsDeleted() || !object->GetOutline())
            continue;
        // Each outline is told of the resize before the tracker gets the list.
        object->GetOutline()->BeginResize(hitCode);
        g_SelectionOutlines.push_back(object->GetOutline());
    }
    return tracker ? tracker(g_SelectionOutlines, x, y, hitCode) : 0;
}

void CSelectedObjs::RecalcBounds(CImgEditView* view)
{
    for (CDrawable* object : m_objects)
        object->RecalcBounds(view);
}

void CSelectedObjs::Offset(int32_t dx, int32_t dy)
{
    for (CDrawable* object : m_objects) {
        object->SetEffectStale(true);
        object->Offset(dx, dy);
    }
}

CDrawable* CSelectedObjs::GetAt(int index) const
{
    // The check comes first because std::next must not step past the end. The list is walked node
    // by node, so a high index costs more.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return *std::next(m_objects.begin(), index);
}

bool CSelectedObjs::Contains(const CDrawable* object) const
{
    for (const CDrawable* member : m_objects)
        if (member == object)
            return true;
    return false;
}

void CSelectedObjs::Clear()
{
    for (CDrawable* object : m_objects)
        object->Select(false, 0);
    m_objects.clear();
}

// Duplicates are not filtered out; Contains can tell beforehand whether the object is listed.
void CSelectedObjs::Add(CDrawable* object)
{
    object->Select(true, 1);
    m_objects.push_back(object);
}

int CSelectedObjs::HitTest(platform::Point pt) const
{
    for (const CDrawable* object : m_objects)
        if (const int code = object->HitTest(pt))
            return m_objects.size() >= 2 ? kGroupHit : code;
    return 0;
}

platform::Rect CSelectedObjs::GetBounds() const
{
    platform::Rect bounds;
    for (const CDrawable* object : m_objects)
        bounds = bounds.united(object->GetInvalidRect());
    return bounds;
}

void CSelectedObjs::MarkDeleted()
{
    for (CDrawable* object : m_objects)
        object->MarkDeleted(true);
}

void CSelectedObjs::Undo()
{
    for (CDrawable* object : m_objects) {
        object->SetEffectStale(true);
        object->Undo();
    }
}

void CSelectedObjs::Redo()
{
    for (CDrawable* object : m_objects) {
        object->SetEffectStale(true);
        object->Redo();
    }
}

// Stops at the first object that fails and answers 0. Those before it have been refreshed, and
// those after it are not even marked stale.
int CSelectedObjs::Refresh(int32_t x, int32_t y)
{
    for (CDrawable* object : m_objects) {
        object->SetEffectStale(true);
        if (!object->Refresh(x, y))
            return 0;
    }
    return 1;
}

int CSelectedObjs::AnyChanged() const
{
    for (const CDrawable* object : m_objects)
        if (object->IsSameAsUndoTop())
            return 1;
    return 0;
}

template <typename Record>
void CSelectedObjs::RecordStates(Record record)
{
    // The iterator moves on in just one of two ways: by a step for a recorded object, or to the
    // position erase returns for one that is deselected and dropped, since erasing invalidates the
    // old iterator.
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if ((*it)->IsSameAsUndoTop()) {
            record(**it);
            ++it;
        } else {
            (*it)->Select(false, 0);
            it = m_objects.erase(it);
        }
    }
}

void CSelectedObjs::RecordUndoStates()
{
    RecordStates([](CDrawable& object) { object.PushUndoState(); });
}

void CSelectedObjs::RecordRedoStates()
{
    RecordStates([](CDrawable& object) { object.PushRedoState(); });
}

void CGroupObjStack::Push(std::unique_ptr<CSelectedObjs> entry)
{
    if (!entry || (entry->IsEmpty() && !entry->HoldsDocument()))
        return;
    if (GetCount() >= m_capacity)
        m_entries.pop_back();
    m_entries.push_front(std::move(entry));
    // The newest entry does not count and is never dropped, however large its document. With a
    // budget of 256 MiB and documents of 100 MiB, a fourth push leaves 300 below the newest, so
    // the oldest goes and 200 remain. Entries without a document at the old end go as well if they
    // are in the way.
    while (m_entries.size() > 1 && DocumentBytesBelowNewest() > m_documentBudget)
        m_entries.pop_back();
}

int64_t CGroupObjStack::DocumentBytesBelowNewest() const
{
    // Starting at the second entry needs a stack that is not empty; Push makes sure of this by
    // testing the size first.
    int64_t bytes = 0;
    for (auto it = std::next(m_entries.begin()); it != m_entries.end(); ++it)
        bytes += (*it)->DocumentBytes().size();
    return bytes;
}

void CGroupObjStack::PushCopy(const CSelectedObjs& objects)
{
    // The copy has its own list but points to the same objects, so later changes to the
    // selection's membership do not reach the entry.
    Push(std::make_unique<CSelectedObjs>(objects));
}

void CGroupObjStack::PushObject(CDrawable* object)
{
    Push(std::make_unique<CSelectedObjs>(object));
}

std::unique_ptr<CSelectedObjs> CGroupObjStack::Pop()
{
    if (m_entries.empty())
        return nullptr;
    // Ownership is moved out before the slot is removed, or the entry would be destroyed with it.
    std::unique_ptr<CSelectedObjs> entry = std::move(m_entries.front());
    m_entries.pop_front();
    return entry;
}
