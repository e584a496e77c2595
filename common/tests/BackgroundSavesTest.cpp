/*
 * Tests a queue that runs write functions on a worker thread and hands each result to a completion
 * on the thread that queued it. The cases call Start and Queue, then let completions run through
 * WaitForAll, the event loop or Finish. Results are gathered in locals captured by reference, so
 * every test drains the queue with WaitForAll or Finish before those locals go out of scope.
 */
#include "common/BackgroundSaves.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(BackgroundSaves, WritesAndCompletionsKeepTheQueuedOrderOffTheCallingThread)
{
    BackgroundSaves saves;
    saves.Start();
    std::atomic<bool> release = false;
    std::vector<int> written, completed;
    // Atomic because the worker adds to it and this thread reads it. The plain vector of writes is
    // appended to on the worker and read here after WaitForAll.
    std::atomic<int> writesOnCaller = 0;
    int completionsElsewhere = 0;
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < 5; ++i)
        saves.Queue(
            [&, i] {
                // The first write is held until every save is queued: Queue
                // must not wait for it. Later writes are quicker than
                // earlier ones, so only the queue keeps them in order.
                while (i == 0 && !release)
                    std::this_thread::sleep_for(1ms);
                // The waits are 10, 8, 6, 4 and 2 ms for i = 0 to 4.
                std::this_thread::sleep_for(std::chrono::milliseconds(10 - 2 * i));
                writesOnCaller += std::this_thread::get_id() == caller;
                written.push_back(i);
                return true;
            },
            [&, i](bool) {
                completionsElsewhere += std::this_thread::get_id() != caller;
                completed.push_back(i);
            });
    // The first write still spins on the release flag, so none of the five can have completed.
    EXPECT_EQ(saves.Pending(), 5);
    release = true;
    // The test runs no event loop of its own, so this call has to deliver the completions on the
    // calling thread before it returns.
    saves.WaitForAll();
    EXPECT_EQ(written, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(completed, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(writesOnCaller, 0);
    EXPECT_EQ(completionsElsewhere, 0);
    EXPECT_EQ(saves.Pending(), 0);
}

TEST(BackgroundSaves, CompletionsArriveThroughTheEventLoop)
{
    BackgroundSaves saves;
    saves.Start();
    bool done = false;
    saves.Queue([] { return true; }, [&](bool) { done = true; });
    // Events are processed until the flag is set or 5 seconds pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    saves.Finish();
}

TEST(BackgroundSaves, EveryCompletionLearnsWhetherItsWriteSucceeded)
{
    struct Case {
        const char* name;
        std::function<bool()> write;
        bool written;
    };
    const std::vector<Case> cases = {
        {"written", [] { return true; }, true},
        {"refused", [] { return false; }, false},
        {"threw", []() -> bool { throw std::runtime_error("disk gone"); }, false},
    };
    // A queue that was never started must give the same results as a running one: 1, 0, 0. A write
    // that throws counts as failed, and its exception must not reach the caller.
    for (const bool started : {false, true}) {
        BackgroundSaves saves;
        if (started)
            saves.Start();
        std::vector<int> results;
        for (const Case& c : cases)
            saves.Queue(c.write, [&](bool written) { results.push_back(written); });
        saves.Finish();
        // Stops here on a wrong count, since the loop below indexes the results by case.
        ASSERT_EQ(results.size(), cases.size()) << "started " << started;
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(results[i], int(cases[i].written)) << cases[i].name << ", started " << started;
    }
}

TEST(BackgroundSaves, FinishWaitsForEveryQueuedSaveAndTellsOfALongWait)
{
    struct Case {
        std::chrono::milliseconds write;
        bool told;
    };
    for (const Case c : {Case{0ms, false}, Case{400ms, true}}) {
        BackgroundSaves saves;
        saves.Start();
        int completed = 0;
        std::vector<int> left;
        for (int i = 0; i < 2; ++i)
            saves.Queue(
                [&] {
                    std::this_thread::sleep_for(c.write);
                    return true;
                },
                [&](bool) { ++completed; });
        saves.Finish([&](int saves) { left.push_back(saves); }, 100ms);
        EXPECT_EQ(completed, 2);
        EXPECT_EQ(!left.empty(), c.told) << c.write.count();
        if (!left.empty()) {
            // At the 100 ms limit the first 400 ms write is still running, so both saves are left.
            EXPECT_EQ(left.front(), 2);
        }
        bool direct = false;
        saves.Queue([] { return true; }, [&](bool) { direct = true; });
        EXPECT_TRUE(direct) << "after Finish a save completes at once";
    }
}

// What a completion holds (the picture it wrote) is freed on the worker,
// never on the thread whose event loop the completion ran in, and before
// Finish returns.
TEST(BackgroundSaves, ASavesDataIsFreedOnTheWorkerOnceCompleted)
{
    struct Held {
        std::vector<std::thread::id>& freedOn;
        // Runs on the thread that drops the last reference, and records which one that was.
        ~Held() { freedOn.push_back(std::this_thread::get_id()); }
    };
    std::vector<std::thread::id> freedOn;
    BackgroundSaves saves;
    saves.Start();
    int completed = 0;
    for (int i = 0; i < 3; ++i) {
        // The loop's own reference ends with the iteration, so the copy in the completion decides
        // where the data is freed.
        auto held = std::make_shared<Held>(freedOn);
        saves.Queue([] { return true; }, [&completed, held](bool) { ++completed; });
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return completed == 3; }, 5000));
    saves.Finish();
    ASSERT_EQ(freedOn.size(), 3u);
    for (const std::thread::id thread : freedOn)
        EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(BackgroundSaves, ACompletionMayWaitForTheQueue)
{
    BackgroundSaves saves;
    saves.Start();
    std::vector<int> completed;
    saves.Queue([] { return true; },
                [&](bool) {
                    saves.WaitForAll();
                    completed.push_back(0);
                });
    saves.Queue([] { return true; }, [&](bool) { completed.push_back(1); });
    saves.Finish();
    // The inner wait may run the second completion before the first has recorded itself, so the
    // count is checked and not the order.
    EXPECT_EQ(completed.size(), 2u);
}

}  // namespace
