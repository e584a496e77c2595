/*
 * Keeps announced keys in one list: Consume first discards the stale ones, then uses up the oldest
 * match, so two announcements of a key absorb two releases.
 */
#include "capture/InjectedKeys.h"

#include <algorithm>
#include <chrono>

InjectedKeyLog g_InjectedKeys;

void InjectedKeyLog::Announce(uint16_t virtualKey, uint32_t now)
{
    m_pending.push_back({virtualKey, now});
}

bool InjectedKeyLog::Consume(uint16_t virtualKey, uint32_t now)
{
    // Unsigned subtraction keeps the age right across a clock wrap: 5 - 4294967290 gives 11.
    std::erase_if(m_pending, [now](const Announcement& a) { return now - a.time > kLifetimeMs; });
    const auto match = std::find_if(m_pending.begin(), m_pending.end(),
                                    [virtualKey](const Announcement& a) { return a.virtualKey == virtualKey; });
    if (match == m_pending.end())
        return false;
    m_pending.erase(match);
    return true;
}

uint32_t MonotonicMilliseconds()
{
    return uint32_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}
