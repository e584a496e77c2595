#include "annotation/DrawableArray.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

std::vector<CDrawable*> CDrawableArray::GetOrder() const
{
    return objects_;
}

void CDrawableArray::RestoreOrder(const std::vector<CDrawable*>& order)
{
    const std::unordered_set<CDrawable*> listed(objects_.begin(), objects_.end());
    std::unordered_set<CDrawable*> placed;
    std::vector<CDrawable*> restacked;
    restacked.reserve(objects_.size());
    // Objects that left the array since the order was taken are not brought
    // back; each listed object is placed once.
    for (CDrawable* object : order)
        if (listed.count(object) && placed.insert(object).second)
            restacked.push_back(object);
    for (CDrawable* object : objects_)
        if (!placed.count(object))
            restacked.push_back(object);
    objects_ = std::move(restacked);
    hitIndex_ = -1;
}

bool CDrawableArray::MoveToTop(const CDrawable* object)
{
    const auto last = std::find(objects_.rbegin(), objects_.rend(), object);
    if (last == objects_.rend())
        return false;
    const auto at = std::prev(last.base());
    // The canvas is the document's element 0 and never moves.
    if (at == objects_.begin() || std::next(at) == objects_.end())
        return false;
    std::rotate(at, std::next(at), objects_.end());
    hitIndex_ = -1;
    return true;
}
