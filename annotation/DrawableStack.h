#pragma once

#include <deque>
#include <memory>

class CDrawable;

// A bounded stack of cloned states, newest first; it owns its clones. A push
// onto a full stack drops the oldest state.
class CDrawableStack {
public:
    static constexpr int kDefaultCapacity = 200;

    explicit CDrawableStack(int capacity = kDefaultCapacity);
    ~CDrawableStack();
    CDrawableStack(const CDrawableStack&) = delete;
    CDrawableStack& operator=(const CDrawableStack&) = delete;

    void Push(std::unique_ptr<CDrawable> state);
    // The newest state, or null.
    CDrawable* Top() const;
    // Removes the newest state and hands it over; null when empty.
    std::unique_ptr<CDrawable> Pop();
    void RemoveAll();

    bool IsEmpty() const { return entries_.empty(); }
    int GetCount() const { return int(entries_.size()); }
    int GetCapacity() const { return capacity_; }

private:
    int capacity_;
    std::deque<std::unique_ptr<CDrawable>> entries_;  // front = newest
};
