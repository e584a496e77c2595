#pragma once

#include <cstdint>
#include <vector>

// The keys we send to other programs ourselves. The hooks report their
// releases like the user's, and a key release ends a scrolling capture: each
// key is announced here before it is sent, and the dispatcher drops one
// matching release per announcement while it is fresh.
class InjectedKeyLog {
public:
    static constexpr uint32_t kLifetimeMs = 1000;

    void Announce(uint16_t virtualKey, uint32_t now);
    // True, and the announcement used up, when a fresh one matches.
    bool Consume(uint16_t virtualKey, uint32_t now);

private:
    struct Announcement {
        uint16_t virtualKey;
        uint32_t time;
    };
    std::vector<Announcement> m_pending;
};

extern InjectedKeyLog g_InjectedKeys;

// Milliseconds of the monotonic clock the live scrolling uses.
uint32_t MonotonicMilliseconds();
