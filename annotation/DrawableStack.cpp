/*
 * Holds the states in a deque whose front is the newest, so pushing and popping work at the front
 * and dropping works at the back. Push makes room by count first and then trims by pixel bytes.
 * The byte sums take a block once per key, however many states hold it.
 */
#include "annotation/DrawableStack.h"

#include "annotation/Drawable.h"

#include <iterator>
#include <set>

CDrawableStack::CDrawableStack(int capacity, int64_t pixelBudget) : m_capacity(capacity), m_pixelBudget(pixelBudget) {}

CDrawableStack::~CDrawableStack()
{
    RemoveAll();
}

void CDrawableStack::Push(std::unique_ptr<CDrawable> state)
{
    if (!state)
        return;
    if (int(m_entries.size()) >= m_capacity)
        m_entries.pop_back();
    m_entries.push_front(std::move(state));
    TrimToBudget();
}

void CDrawableStack::TrimToBudget()
{
    // The newest state is left out of the sum and is not dropped here, however large it is. With a
    // budget of 128 MiB, older states that hold three different blocks of 70 MiB lose the oldest
    // two: 210, then 140, then 70.
    while (m_entries.size() > 1 && HeldPixelBytesBelowNewest() > m_pixelBudget)
        m_entries.pop_back();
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
    return DistinctPixelBytes(m_entries.begin(), m_entries.end());
}

int64_t CDrawableStack::HeldPixelBytesBelowNewest() const
{
    return m_entries.empty() ? 0 : DistinctPixelBytes(std::next(m_entries.begin()), m_entries.end());
}

CDrawable* CDrawableStack::Top() const
{
    return m_entries.empty() ? nullptr : m_entries.front().get();
}

std::unique_ptr<CDrawable> CDrawableStack::Pop()
{
    if (m_entries.empty())
        return nullptr;
    std::unique_ptr<CDrawable> top = std::move(m_entries.front());
    m_entries.pop_front();
    return top;
}

void CDrawableStack::RemoveAll()
{
    // Oldest first, as the states were made.
    while (!m_entries.empty())
        m_entries.pop_back();
}
