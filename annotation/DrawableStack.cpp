#include "annotation/DrawableStack.h"

#include "annotation/Drawable.h"

CDrawableStack::CDrawableStack(int capacity) : capacity_(capacity) {}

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
