#pragma once

#include "platform/core/Geometry.h"

#include <deque>
#include <optional>

// The pointer positions of the last clicks outside captures, oldest first:
// the menu capture looks back for the click that opened a menu.
class CursorHistory {
public:
    static constexpr size_t kMaxEntries = 20;

    // Keeps the position; the oldest goes when more than 20 are kept.
    void Push(platform::Point position);
    // The newest position, taken out; nullopt when none is kept.
    std::optional<platform::Point> Pop();
    void Clear() { m_points.clear(); }
    size_t size() const { return m_points.size(); }

private:
    std::deque<platform::Point> m_points;
};

// The application's history.
CursorHistory& ApplicationCursorHistory();
// Keeps the pointer's current position in the application's history.
void PushCursorPosition();
bool PopCursorPosition(platform::Point& position);
void ClearCursorPositions();
