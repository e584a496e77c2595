#pragma once

#include <functional>
#include <stop_token>
#include <thread>
#include <vector>

// The worker threads the start launches (printer enumeration, the explorer's
// fill). Each watches its stop token; the application stops and joins them
// all before it destroys anything they touch.
class WorkerThreads {
public:
    using Work = std::function<void(std::stop_token)>;

    WorkerThreads() = default;
    ~WorkerThreads() { StopAll(); }
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // An empty work is not started.
    void Start(Work work);
    // Asks every worker to stop, then waits for each.
    void StopAll();
    size_t size() const { return m_threads.size(); }

private:
    std::vector<std::jthread> m_threads;
};
