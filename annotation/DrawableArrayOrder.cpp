#include "annotation/DrawableArray.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

std::vector<CDrawable*> CDrawableArray::GetOrder() const
{
    return m_objects;
}

void CDrawableArray::RestoreOrder(const std::vector<CDrawable*>& order)
{
    const std::unordered_set<CDrawable*> listed(m_objects.begin(), m_objects.end());
    std::unordered_set<CDrawable*> placed;
    std::vector<CDrawable*> restacked;
    restacked.reserve(m_objects.size());
    // Objects that left the array since the order was taken are not brought
    // back; each listed object is placed once.
    for (CDrawable* object : order)
        if (listed.count(object) && placed.insert(object).second)
            restacked.push_back(object);
    for (CDrawable* object : m_objects)
        if (!placed.count(object))
            restacked.push_back(object);
    m_objects = std::move(restacked);
    m_hitIndex = -1;
}

bool CDrawableArray::MoveToTop(const CDrawable* object)
{
    const auto last = std::find(m_objects.rbegin(), m_objects.rend(), object);
    if (last == m_objects.rend())
        return false;
    const auto at = std::prev(last.base());
    // The canvas is the document's element 0 and never moves.
    if (at == m_objects.begin() || std::next(at) == m_objects.end())
        return false;
    std::rotate(at, std::next(at), m_objects.end());
    m_hitIndex = -1;
    return true;
}
