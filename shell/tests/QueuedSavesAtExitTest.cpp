#include "shell/QueuedSavesAtExit.h"

#include "common/BackgroundSaves.h"

#include <QApplication>
#include <QProgressDialog>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

bool progressShown()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QProgressDialog*>(window) && window->isVisible())
            return true;
    return false;
}

// The exit finishes every queued save; a wait longer than half a second
// shows a progress window, a short one none, and the window goes with it.
TEST(QueuedSavesAtExit, TheExitWaitsForEverySaveAndShowsProgressOnlyWhenItTakesLong)
{
    struct Case {
        std::chrono::milliseconds write;
        bool shown;
    };
    for (const Case c : {Case{std::chrono::milliseconds(0), false}, Case{std::chrono::milliseconds(900), true}}) {
        g_BackgroundSaves().Start();
        std::vector<bool> shownAtCompletion;
        for (int i = 0; i < 2; ++i)
            g_BackgroundSaves().Queue(
                [&] {
                    std::this_thread::sleep_for(c.write);
                    return true;
                },
                [&](bool) { shownAtCompletion.push_back(progressShown()); });
        FinishQueuedSavesAtExit(nullptr);
        ASSERT_EQ(shownAtCompletion.size(), 2u) << c.write.count();
        EXPECT_EQ(bool(shownAtCompletion[1]), c.shown) << c.write.count();
        EXPECT_FALSE(progressShown());
        EXPECT_EQ(g_BackgroundSaves().Pending(), 0);
    }
}

}  // namespace
