#pragma once

#include "platform/core/Geometry.h"

#include <memory>
#include <vector>

class CDrawable;

namespace platform {
class Archive;
}

// The z-ordered objects of a document, index 0 at the bottom; element 0 is
// the canvas. An owning array deletes its objects; a non-owning one only
// lists objects that live elsewhere.
class CDrawableArray {
public:
    explicit CDrawableArray(bool ownsObjects = true);
    ~CDrawableArray();
    CDrawableArray(const CDrawableArray&) = delete;
    CDrawableArray& operator=(const CDrawableArray&) = delete;

    bool OwnsObjects() const { return m_ownsObjects; }
    int GetSize() const { return int(m_objects.size()); }
    // Throws std::out_of_range for an index outside the array.
    CDrawable* GetAt(int index) const;
    // An owning array takes the object over.
    void Add(std::unique_ptr<CDrawable> object);
    // A non-owning array lists an object owned elsewhere.
    void AddReference(CDrawable* object);
    // Takes the element out; from an owning array the caller receives it.
    std::unique_ptr<CDrawable> RemoveAt(int index);
    // Moves the element at `from` so that it ends at index `to`, the others
    // keeping their order; throws std::out_of_range for either index outside
    // the array.
    void Move(int from, int to);
    // The index of the element, -1 when it is not in the array.
    int IndexOf(const CDrawable* object) const;
    // Deletes every element of an owning array (forgets them otherwise).
    void DeleteAll();

    // The hit code at a document point, the topmost object first (selected
    // annotations before everything else), the canvas last. testCanvas:
    // points outside the canvas reach only the canvas; skipBottomObject:
    // the object directly above the canvas is passed over.
    int HitTest(platform::Point pt, bool testCanvas, bool skipBottomObject);
    // The object the last hit test found, or null.
    CDrawable* GetHitObject() const;
    int GetHitIndex() const { return m_hitIndex; }

    // The objects bottom to top, for an undo entry that restacks them.
    std::vector<CDrawable*> GetOrder() const;
    // Restacks the objects that the order names in its order; objects it
    // does not name (added since) keep their order above them.
    void RestoreOrder(const std::vector<CDrawable*>& order);
    // Moves the object (its last occurrence) to the top; false when it is
    // not listed, is the canvas or is already the topmost.
    bool MoveToTop(const CDrawable* object);

    // What every object above the canvas covers, shadows included.
    platform::Rect GetUnionBounds() const;

    // The object list of a document: the objects that are not deleted.
    void Serialize(platform::Archive& ar);

private:
    std::vector<CDrawable*> m_objects;  // owned when m_ownsObjects
    int m_hitIndex = -1;
    bool m_ownsObjects;
};
