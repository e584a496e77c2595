#pragma once

#include <cstdint>
#include <deque>
#include <memory>

class CDrawable;

// A bounded stack of cloned states, newest first; it owns its clones. A push
// onto a full stack drops the oldest state. The pixels that the states older
// than the newest hold are bounded too: beyond the budget the oldest go.
class CDrawableStack {
public:
    static constexpr int kDefaultCapacity = 200;
    static constexpr int64_t kDefaultPixelBudget = int64_t(128) << 20;

    explicit CDrawableStack(int capacity = kDefaultCapacity, int64_t pixelBudget = kDefaultPixelBudget);
    ~CDrawableStack();
    CDrawableStack(const CDrawableStack&) = delete;
    CDrawableStack& operator=(const CDrawableStack&) = delete;

    void Push(std::unique_ptr<CDrawable> state);
    // The newest state, or null.
    CDrawable* Top() const;
    // Removes the newest state and hands it over; null when empty.
    std::unique_ptr<CDrawable> Pop();
    void RemoveAll();
    // Drops the oldest states while those below the newest hold more pixel
    // bytes than the budget.
    void TrimToBudget();
    // The bytes of the distinct pixel blocks the states hold.
    int64_t HeldPixelBytes() const;

    bool IsEmpty() const { return m_entries.empty(); }
    int GetCount() const { return int(m_entries.size()); }
    int GetCapacity() const { return m_capacity; }

private:
    int64_t HeldPixelBytesBelowNewest() const;

    int m_capacity;
    int64_t m_pixelBudget;
    std::deque<std::unique_ptr<CDrawable>> m_entries;  // front = newest
};
