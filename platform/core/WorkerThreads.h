#pragma once

#include <functional>

class QThreadPool;

namespace platform {

// Runs `work` on the calling thread and, at the same time, on up to
// `workers - 1` threads of the process's thread pool, and returns once every
// call that started has returned. `work` takes its pieces from a counter the
// callers share and returns when none is left, so the caller alone finishes
// the job when the pool is busy: a pool thread that starts only after the
// caller's own call returned does not call `work` at all.
void RunOnWorkers(unsigned workers, const std::function<void()>& work);

// The pool RunOnWorkers takes its threads from when called on this thread:
// the process's pool by default (null). A thread that runs at a lower
// priority names a pool of its own, whose threads it creates and which so
// run at its priority too.
void UseWorkerPoolOnThisThread(QThreadPool* pool);

}  // namespace platform
