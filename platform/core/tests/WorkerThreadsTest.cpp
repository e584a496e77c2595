/*
 * Checks that RunOnWorkers shares work between the calling thread and pool threads. The bodies
 * passed in take piece numbers from an atomic counter until none are left, so any number of
 * threads may run the same body. The tests cover completeness, actual spreading, a pool with no
 * free thread, and a thread that names its own pool.
 */
#include "platform/core/WorkerThreads.h"

#include <QThreadPool>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <sys/resource.h>

using platform::RunOnWorkers;

namespace {

// Takes every thread of the pool until released, as other work would.
class BusyPool {
public:
    // Queues as many waiting tasks as the pool has threads, so later work stays in the queue until
    // release().
    BusyPool()
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        for (int i = 0; i < pool->maxThreadCount(); ++i)
            pool->start([this] { m_released.wait(); });
    }
    ~BusyPool() { release(); }
    void release()
    {
        // The promise may be fulfilled only once, and the destructor calls release() again after
        // an explicit call.
        if (!m_done) {
            m_done = true;
            m_release.set_value();
        }
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    std::promise<void> m_release;
    // Initialised from m_release, so it must be declared after it.
    std::shared_future<void> m_released{m_release.get_future().share()};
    bool m_done = false;
};

}  // namespace

TEST(WorkerThreads, EveryPieceIsDoneOnceWhateverTheNumberOfWorkers)
{
    for (const unsigned workers : {0u, 1u, 2u, 4u, 16u}) {
        constexpr int kPieces = 1000;
        std::vector<std::atomic<int>> done(kPieces);
        std::atomic<int> next{0};
        RunOnWorkers(workers, [&] {
            // Each fetch-and-increment hands out a different index, so a count other than 1 means
            // a piece was lost or done twice.
            for (int i = next++; i < kPieces; i = next++)
                ++done[size_t(i)];
        });
        for (int i = 0; i < kPieces; ++i)
            ASSERT_EQ(done[size_t(i)].load(), 1) << "piece " << i << " with " << workers << " workers";
    }
}

TEST(WorkerThreads, SpreadsOverSeveralThreadsWhenThePoolIsFree)
{
    std::mutex lock;
    std::set<std::thread::id> threads;
    std::atomic<int> next{0};
    RunOnWorkers(4, [&] {
        for (int i = next++; i < 64; i = next++) {
            {
                const std::lock_guard guard(lock);
                threads.insert(std::this_thread::get_id());
            }
            // The pause keeps one thread from finishing all 64 pieces before another starts.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    EXPECT_GT(threads.size(), 1u);
}

TEST(WorkerThreads, TheCallerFinishesAloneWhenThePoolIsBusyAndLateThreadsDoNothing)
{
    BusyPool busy;
    std::atomic<int> calls{0};
    std::atomic<int> next{0};
    int pieces = 0;
    RunOnWorkers(4, [&] {
        ++calls;
        for (int i = next++; i < 10; i = next++)
            ++pieces;  // only the caller gets here: no pool thread is free
    });
    EXPECT_EQ(pieces, 10);
    busy.release();  // the queued helpers start now, after the run is over
    // release() waits for the pool to empty, so a late helper that called the body would already
    // be counted.
    EXPECT_EQ(calls.load(), 1);
}

// A thread at a lower priority that names a pool of its own gets every piece
// done at its priority, on several threads, and leaves the process's pool
// to everyone else.
TEST(WorkerThreads, AThreadsOwnPoolWorksAtThatThreadsPriority)
{
    constexpr int kNice = 7;
    std::mutex lock;
    std::set<std::thread::id> threads;
    std::set<int> priorities;
    const auto record = [&](std::atomic<int>& next) {
        for (int i = next++; i < 32; i = next++) {
            {
                const std::lock_guard guard(lock);
                threads.insert(std::this_thread::get_id());
                // On Linux the nice value belongs to the thread, and 0 means the calling one.
                priorities.insert(getpriority(PRIO_PROCESS, 0));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    std::thread([&] {
        // Done in a thread of its own, so the test's main thread keeps its priority.
        ASSERT_EQ(setpriority(PRIO_PROCESS, 0, kNice), 0);
        QThreadPool own;
        platform::UseWorkerPoolOnThisThread(&own);
        std::atomic<int> next{0};
        RunOnWorkers(4, [&] { record(next); });
        // Unset before `own` is destroyed, so the thread is not left naming a dead pool.
        platform::UseWorkerPoolOnThisThread(nullptr);
    }).join();
    EXPECT_GT(threads.size(), 1u);
    EXPECT_EQ(priorities, std::set<int>{kNice});

    priorities.clear();
    const int usual = getpriority(PRIO_PROCESS, 0);
    std::atomic<int> next{0};
    RunOnWorkers(4, [&] { record(next); });
    // The main thread named no pool, so its work runs at the usual priority.
    EXPECT_EQ(priorities, std::set<int>{usual});
}
