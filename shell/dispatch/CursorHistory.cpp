/*
 * Works as a bounded stack of pointer positions, with one shared instance behind the free
 * functions.
 */
#include "shell/dispatch/CursorHistory.h"

#include "platform/x11/CursorImage.h"

void CursorHistory::Push(platform::Point position)
{
    m_points.push_back(position);
    // A push adds one entry, so one removal is enough: the 21st push drops the first.
    if (m_points.size() > kMaxEntries)
        m_points.pop_front();
}

std::optional<platform::Point> CursorHistory::Pop()
{
    if (m_points.empty())
        return std::nullopt;
    const platform::Point newest = m_points.back();
    m_points.pop_back();
    return newest;
}

CursorHistory& ApplicationCursorHistory()
{
    static CursorHistory history;
    return history;
}

void PushCursorPosition()
{
    if (const std::optional<platform::Point> at = platform::PointerPosition(platform::X11Connection::shared()))
        ApplicationCursorHistory().Push(*at);
}

// Returns false and leaves position unchanged when the history is empty.
bool PopCursorPosition(platform::Point& position)
{
    const std::optional<platform::Point> newest = ApplicationCursorHistory().Pop();
    if (newest)
        position = *newest;
    return newest.has_value();
}

void ClearCursorPositions()
{
    ApplicationCursorHistory().Clear();
}
