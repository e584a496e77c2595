#include "annotation/DrawableStack.h"

#include "annotation/Drawable.h"

#include <iterator>
#include <set>

CDrawableStack::CDrawableStack(int capacity, int64_t pixelBudget) : capacity_(capacity), pixelBudget_(pixelBudget) {}

CDrawableStack::~CDrawableStack()
{
    RemoveAll();
}

void CDrawableStack::Push(std::unique_ptr<CDrawable> state)
{
    if (!state)
        return;
    if (int(entries_.size()) >= capacity_)
        entries_.pop_back();
    entries_.push_front(std::move(state));
    TrimToBudget();
}

void CDrawableStack::TrimToBudget()
{
    while (entries_.size() > 1 && HeldPixelBytesBelowNewest() > pixelBudget_)
        entries_.pop_back();
}

namespace {

template <typename It>
int64_t DistinctPixelBytes(It first, It last)
{
    std::set<int64_t> seen;
    int64_t bytes = 0;
    for (; first != last; ++first)
        if (const CDrawable::PixelHold hold = (*first)->HeldPixels(); hold.bytes > 0 && seen.insert(hold.key).second)
            bytes += hold.bytes;
    return bytes;
}

}  // namespace

int64_t CDrawableStack::HeldPixelBytes() const
{
    return DistinctPixelBytes(entries_.begin(), entries_.end());
}

int64_t CDrawableStack::HeldPixelBytesBelowNewest() const
{
    return entries_.empty() ? 0 : DistinctPixelBytes(std::next(entries_.begin()), entries_.end());
}

CDrawable* CDrawableStack::Top() const
{
    return entries_.empty() ? nullptr : entries_.front().get();
}

std::unique_ptr<CDrawable> CDrawableStack::Pop()
{
    if (entries_.empty())
        return nullptr;
    std::unique_ptr<CDrawable> top = std::move(entries_.front());
    entries_.pop_front();
    return top;
}

void CDrawableStack::RemoveAll()
{
    // Oldest first, as the states were made.
    while (!entries_.empty())
        entries_.pop_back();
}
