#pragma once

#include <sys/types.h>

namespace platform::test {

// Runs xcompmgr for the life of the object.
class CompositingManager {
public:
    CompositingManager();
    ~CompositingManager();

    CompositingManager(const CompositingManager&) = delete;
    CompositingManager& operator=(const CompositingManager&) = delete;

    // Waits until it has taken the compositing selection; false when it could
    // not be started or never took it.
    bool running() const;

private:
    pid_t m_pid = -1;
};

// Waits until the compositing selection of the default screen is owned (or
// free, for `owned` false), watching its owner changes; false at the time-out.
bool WaitForCompositionOwner(bool owned);

}  // namespace platform::test
