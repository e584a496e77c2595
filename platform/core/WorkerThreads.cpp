#include "platform/core/WorkerThreads.h"

#include <QThreadPool>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// Outlives the caller when a pool thread starts late; `work` is called only
// while the caller waits, so the reference to it stays valid.
struct SharedRun {
    std::mutex lock;
    std::condition_variable idle;
    const std::function<void()>* work = nullptr;
    unsigned running = 0;
    bool closed = false;
};

thread_local QThreadPool* t_pool = nullptr;

void JoinRun(const std::shared_ptr<SharedRun>& run)
{
    {
        const std::lock_guard guard(run->lock);
        if (run->closed)
            return;
        ++run->running;
    }
    (*run->work)();
    const std::lock_guard guard(run->lock);
    if (--run->running == 0)
        run->idle.notify_all();
}

}  // namespace

void RunOnWorkers(unsigned workers, const std::function<void()>& work)
{
    auto run = std::make_shared<SharedRun>();
    run->work = &work;
    QThreadPool* pool = t_pool ? t_pool : QThreadPool::globalInstance();
    for (unsigned i = 1; i < workers; ++i)
        pool->start([run] { JoinRun(run); });
    work();
    std::unique_lock guard(run->lock);
    run->closed = true;
    run->idle.wait(guard, [&] { return run->running == 0; });
}

void UseWorkerPoolOnThisThread(QThreadPool* pool)
{
    t_pool = pool;
}

}  // namespace platform
