#pragma once

#include "shell/explorer/XExplorerCtrl.h"

#include <condition_variable>
#include <mutex>
#include <vector>

// What a fill thread shares with the GUI thread, held by both so that
// neither outlives it. The pending stack is last in, first out.
struct ExplorerFillState {
    std::mutex lock;
    std::condition_variable idle;
    std::vector<XTreeItem> pending;
    // A pass is working off the stack: the GUI thread leaves new items to it.
    bool running = false;
    std::stop_source stop;
};
