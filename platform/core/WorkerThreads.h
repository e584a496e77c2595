#pragma once

#include <functional>

namespace platform {

// Runs `work` on the calling thread and, at the same time, on up to
// `workers - 1` threads of the process's thread pool, and returns once every
// call that started has returned. `work` takes its pieces from a counter the
// callers share and returns when none is left, so the caller alone finishes
// the job when the pool is busy: a pool thread that starts only after the
// caller's own call returned does not call `work` at all.
void RunOnWorkers(unsigned workers, const std::function<void()>& work);

}  // namespace platform
