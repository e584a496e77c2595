#include "common/BackgroundSaves.h"

#include "platform/core/WorkerThreads.h"

#include <QScopeGuard>
#include <QThreadPool>

#include <malloc.h>
#include <sys/resource.h>

namespace {

// The largest threshold the allocator takes: a 3840 x 2160 ARGB frame is
// below it.
constexpr int kMapThreshold = 32 << 20;
constexpr int kTrimThreshold = 16 << 20;
// The nice value of the saves' threads.
constexpr int kSavePriority = 10;

// A write that threw wrote nothing its completion may rely on.
bool runWrite(const BackgroundSaves::Write& write)
{
    try {
        return write();
    } catch (...) {
        return false;
    }
}

// A frame is below the allocator's grown mapping threshold, so a freed one
// stays in its arena (the worker's own among them) for good: with a few
// frames of a large screen per capture the program would keep several times
// what it uses. Once the queue has run empty the free pages go back.
template <typename Saves>
void releaseFreedPages(Saves& spent)
{
    if (spent.empty())
        return;
    spent.clear();
    malloc_trim(0);
}

}  // namespace

BackgroundSaves::BackgroundSaves() = default;

BackgroundSaves::~BackgroundSaves()
{
    // Writes in flight end on disk; completions that could no longer run are
    // dropped with the program.
    {
        std::lock_guard guard(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void BackgroundSaves::Start()
{
    if (m_worker.joinable())
        return;
    // malloc_trim shrinks only the main heap's top: a frame the worker frees
    // at the top of its own arena stays there while it is below the trim
    // threshold, which the allocator raises to twice the largest block it
    // ever unmapped. Fixed thresholds keep blocks up to a frame on the heap
    // for reuse, as the raised ones would, and give back a free top as large
    // as a frame in every arena as soon as it is freed.
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    m_stopping = false;
    m_context = std::make_unique<QObject>();
    m_worker = std::thread([this] { Work(); });
}

void BackgroundSaves::Finish(const Waiting& waiting, std::chrono::milliseconds grace)
{
    WaitForAll(waiting, grace);
    {
        std::lock_guard guard(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    m_context.reset();
}

void BackgroundSaves::WaitForAll(const Waiting& waiting, std::chrono::milliseconds grace)
{
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        RunCompletions();
        std::unique_lock guard(m_mutex);
        if (m_pending == 0)
            return;
        m_changed.wait_for(guard, std::chrono::milliseconds(50), [this] { return !m_written.empty(); });
        const int left = m_pending;
        guard.unlock();
        if (waiting && std::chrono::steady_clock::now() - started > grace)
            waiting(left);
    }
}

void BackgroundSaves::Queue(Write write, Completion completion)
{
    if (!m_worker.joinable()) {
        const bool written = runWrite(write);
        if (completion)
            completion(written);
        return;
    }
    {
        std::lock_guard guard(m_mutex);
        m_toWrite.push_back({std::move(write), std::move(completion)});
        ++m_pending;
    }
    m_changed.notify_all();
}

int BackgroundSaves::Pending() const
{
    std::lock_guard guard(m_mutex);
    return m_pending;
}

void BackgroundSaves::Work()
{
    // The saves yield the processors to the user-interface thread and the X
    // server: the document's packing would otherwise take every processor
    // for tens of milliseconds as a save starts. Threads inherit the priority
    // of the thread that makes them, so the packing's pool, whose threads
    // are made here, runs at it too.
    setpriority(PRIO_PROCESS, 0, kSavePriority);
    QThreadPool packing;
    platform::UseWorkerPoolOnThisThread(&packing);
    const auto usual = qScopeGuard([] { platform::UseWorkerPoolOnThisThread(nullptr); });
    for (;;) {
        Save save;
        std::deque<Save> spent;
        {
            std::unique_lock guard(m_mutex);
            m_changed.wait(guard, [this] { return m_stopping || !m_toWrite.empty() || !m_spent.empty(); });
            spent.swap(m_spent);
            if (m_toWrite.empty()) {
                if (m_stopping && spent.empty())
                    return;
                guard.unlock();
                releaseFreedPages(spent);
                continue;
            }
            save = std::move(m_toWrite.front());
            m_toWrite.pop_front();
        }
        spent.clear();
        save.written = runWrite(save.write);
        save.write = nullptr;
        {
            std::lock_guard guard(m_mutex);
            m_written.push_back(std::move(save));
        }
        m_changed.notify_all();
        QMetaObject::invokeMethod(
            m_context.get(), [this] { RunCompletions(); }, Qt::QueuedConnection);
    }
}

void BackgroundSaves::RunCompletions()
{
    for (;;) {
        Save save;
        {
            std::lock_guard guard(m_mutex);
            if (m_written.empty())
                return;
            save = std::move(m_written.front());
            m_written.pop_front();
        }
        {
            // Counted out before it runs: a completion that waits for the
            // queue must not wait for itself.
            std::lock_guard guard(m_mutex);
            --m_pending;
        }
        m_changed.notify_all();
        if (save.completion)
            save.completion(save.written);
        {
            std::lock_guard guard(m_mutex);
            m_spent.push_back(std::move(save));
        }
        m_changed.notify_all();
    }
}

BackgroundSaves& g_BackgroundSaves()
{
    static BackgroundSaves saves;
    return saves;
}
