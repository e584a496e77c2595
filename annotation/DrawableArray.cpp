/*
 * Keeps a document's objects in stacking order and answers questions about the whole stack: what
 * lies under a point, how far the objects reach, and what goes into the file. The ownership mode
 * chosen at construction decides whether objects come in through Add or AddReference and whether
 * they are deleted with the list. HitTest stores the index it found, which GetHitObject then turns
 * into an object.
 */
#include "annotation/DrawableArray.h"

#include "annotation/DDBImage.h"
#include "annotation/Drawable.h"
#include "imaging/EffectGeometry.h"
#include "platform/framework/Archive.h"

#include <stdexcept>

using platform::Archive;
using platform::ArchiveError;
using platform::Point;
using platform::Rect;

namespace {

// The least an object reference takes in a stream: its class reference.
constexpr size_t kMinObjectBytes = 2;

bool IsBitmapObject(const CDrawable* d)
{
    return d->IsKindOf(QV_RUNTIME_CLASS(CDDBImage));
}

}  // namespace

CDrawableArray::CDrawableArray(bool ownsObjects) : m_ownsObjects(ownsObjects) {}

CDrawableArray::~CDrawableArray()
{
    DeleteAll();
}

CDrawable* CDrawableArray::GetAt(int index) const
{
    if (index < 0 || index >= GetSize())
        throw std::out_of_range("object index");
    return m_objects[size_t(index)];
}

void CDrawableArray::Add(std::unique_ptr<CDrawable> object)
{
    if (!m_ownsObjects)
        throw std::logic_error("a non-owning object list takes no objects over");
    m_objects.push_back(object.release());
}

void CDrawableArray::AddReference(CDrawable* object)
{
    if (m_ownsObjects)
        throw std::logic_error("an owning object list holds only its own objects");
    m_objects.push_back(object);
}

// A bad index throws in GetAt before anything changes. A non-owning list returns null even though
// the element was taken out.
std::unique_ptr<CDrawable> CDrawableArray::RemoveAt(int index)
{
    CDrawable* object = GetAt(index);
    m_objects.erase(m_objects.begin() + index);
    return m_ownsObjects ? std::unique_ptr<CDrawable>(object) : nullptr;
}

void CDrawableArray::Move(int from, int to)
{
    if (from < 0 || from >= GetSize() || to < 0 || to >= GetSize())
        throw std::out_of_range("object index");
    CDrawable* object = m_objects[size_t(from)];
    // The target counts in the finished list, so it needs no correction after the erase: moving 1
    // to 3 in [C, a, b, c] leaves [C, b, c], then gives [C, b, c, a].
    m_objects.erase(m_objects.begin() + from);
    m_objects.insert(m_objects.begin() + to, object);
    // The stored index may now name a different object.
    m_hitIndex = -1;
}

int CDrawableArray::IndexOf(const CDrawable* object) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (m_objects[size_t(i)] == object)
            return i;
    return -1;
}

void CDrawableArray::DeleteAll()
{
    if (m_ownsObjects)
        for (CDrawable* object : m_objects)
            delete object;  // the array owns its objects
    m_objects.clear();
    m_hitIndex = -1;
}

int CDrawableArray::HitTest(Point pt, bool testCanvas, bool skipBottomObject)
{
    m_hitIndex = -1;
    if (m_objects.empty())
        return 0;
    const CDrawable* canvas = m_objects.front();
    // Index 0 is the canvas, tested separately at the end, so the search stops at 1, or at 2 when
    // the object above the canvas is passed over.
    const int lowest = skipBottomObject ? 2 : 1;
    const Rect canvasBox = Rect::fromXYWH(canvas->GetX(), canvas->GetY(), canvas->GetWidth(), canvas->GetHeight());
    if (!testCanvas || canvasBox.contains(pt)) {
        // Selected annotations first, so that a selection lying under another
        // object can still be dragged; pictures keep their place in z-order.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = GetSize() - 1; i >= lowest; --i) {
                const CDrawable* d = m_objects[size_t(i)];
                // Each object is tested in exactly one pass. With a selected annotation at index 2
                // under an unselected one at 3, both hit, the first pass finds index 2.
                const bool firstPass = d->IsSelected() && !IsBitmapObject(d);
                if (firstPass != (pass == 0))
                    continue;
                if (const int code = d->HitTest(pt)) {
                    m_hitIndex = i;
                    return code;
                }
            }
        }
    }
    const int code = canvas->HitTest(pt);
    // Code 19 is returned to the caller but records no hit, so GetHitObject gives null for it.
    if (code != 0 && code != 19)
        m_hitIndex = 0;
    return code;
}

CDrawable* CDrawableArray::GetHitObject() const
{
    return m_hitIndex >= 0 && m_hitIndex < GetSize() ? m_objects[size_t(m_hitIndex)] : nullptr;
}

Rect CDrawableArray::GetUnionBounds() const
{
    Rect all;
    for (size_t i = 1; i < m_objects.size(); ++i) {
        const CDrawable* d = m_objects[i];
        if (d->IsDeleted() || !d->GetOutline())
            continue;
        const Rect bounds = d->GetOutline()->GetBounds(true);
        all = all.united(bounds);
        if (d->IsShadowOn()) {
            const ShadowRecord& s = d->GetShadow();
            const ShadowOffset offset = ComputeShadowOffset(s.angle, s.distance);
            Rect shadow = bounds;
            // The vertical offset changes sign because document y grows downward. Bounds
            // (10,10)-(50,40) with dx 3, dy -4 and size 5 give a shadow of (8,9)-(58,49).
            shadow.offset(offset.dx, -offset.dy);
            shadow.inflate(s.size, s.size);
            all = all.united(shadow);
        }
    }
    return all;
}

void CDrawableArray::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        // The count goes ahead of the objects, so it is taken in a pass of its own; both loops
        // must skip the same objects or the reader would lose its place.
        int32_t count = 0;
        for (const CDrawable* d : m_objects)
            count += d->IsDeleted() ? 0 : 1;
        ar.writeI32(count);
        for (const CDrawable* d : m_objects)
            if (!d->IsDeleted())
                ar.writeObject(d);
        return;
    }
    if (!m_ownsObjects)
        throw std::logic_error("a document reads its objects into an owning list");
    const int32_t count = ar.readI32();
    // Tested before the cast below, which would turn -1 into a huge unsigned number.
    if (count < 0)
        throw ArchiveError(ArchiveError::Cause::BadRecord, "object count " + std::to_string(count));
    // The count is checked, at 2 bytes or more per object, before DeleteAll and reserve, so a
    // count rejected here leaves the present list as it was.
    ar.checkCount(uint64_t(count), kMinObjectBytes);
    DeleteAll();
    m_objects.reserve(size_t(count));
    // Objects are added in file order, which restores the stacking from the canvas up. If a read
    // throws, those already added stay owned by the list.
    for (int32_t i = 0; i < count; ++i)
        Add(ar.readOwned<CDrawable>(QV_RUNTIME_CLASS(CDrawable)));
}
