/*
 * Runs each work on its own jthread and, at the end, signals all before joining any.
 */
#include "shell/WorkerThreads.h"

void WorkerThreads::Start(Work work)
{
    if (work)
        m_threads.emplace_back(std::move(work));
}

void WorkerThreads::StopAll()
{
    for (std::jthread& thread : m_threads)
        thread.request_stop();
    for (std::jthread& thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
    m_threads.clear();
}
