#pragma once

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Saves that leave the user-interface thread so that it never freezes while
// a picture is encoded and written. Each save is a write, run on one worker
// thread in the order the saves were queued (the files of a later capture
// never overtake those of an earlier one), and a completion, run afterwards
// on the thread that started the queue, again in order, told whether the
// write succeeded: that is where a failure is reported and where an index
// may name the files. Until Start, and after Finish, a save is written and
// completed at once on the calling thread. A save holds the data it writes
// until its completion has run, and freeing a picture's pages takes as long
// as a frame of the event loop: a completed save is destroyed on the worker,
// so a completion must capture nothing that has to die on its own thread,
// and when the queue runs empty the worker gives the freed pages back.
class BackgroundSaves {
public:
    using Write = std::function<bool()>;
    using Completion = std::function<void(bool written)>;
    // Called now and then while Finish waits, once the wait has lasted
    // longer than the grace time; saves: how many are left.
    using Waiting = std::function<void(int saves)>;

    BackgroundSaves();
    ~BackgroundSaves();
    BackgroundSaves(const BackgroundSaves&) = delete;
    BackgroundSaves& operator=(const BackgroundSaves&) = delete;

    void Start();
    // Waits until every queued save is written and completed, then stops
    // the worker.
    void Finish(const Waiting& waiting = {}, std::chrono::milliseconds grace = std::chrono::milliseconds(500));
    // Waits until every queued save is written and completed; the worker
    // keeps running. For work that must not be overtaken by a queued write
    // (a synchronous save of the same files, deleting them).
    void WaitForAll(const Waiting& waiting = {}, std::chrono::milliseconds grace = std::chrono::milliseconds(500));
    void Queue(Write write, Completion completion);
    // Saves queued whose completion has not run yet.
    int Pending() const;

private:
    struct Save {
        Write write;
        Completion completion;
        bool written = false;
    };
    void Work();
    void RunCompletions();

    // Lives on the thread that started the queue; completions run there.
    std::unique_ptr<QObject> m_context;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Save> m_toWrite;
    std::deque<Save> m_written;
    // Completed saves the worker is to destroy.
    std::deque<Save> m_spent;
    int m_pending = 0;
    bool m_stopping = false;
    std::thread m_worker;
};

// The program's one queue, shared by every destination of a capture so that
// their files keep the captures' order.
BackgroundSaves& g_BackgroundSaves();
