#pragma once

#include "platform/core/Wire.h"

class XImageBarCtrl;
class XExplorerCtrl;

// The controls inside the main window's panes. Not there, or before a pane
// exists: null.
class MainFramePanes {
public:
    virtual ~MainFramePanes() = default;
    // The My Work pane's thumbnail control.
    virtual XImageBarCtrl* MyWorkCtrl() = 0;
    // The explorer pane's tree.
    virtual XExplorerCtrl* ExplorerCtrl() = 0;
};

extern platform::Wire<MainFramePanes> g_MainFramePanes;

XImageBarCtrl* GetMyWorkCtrl();
XExplorerCtrl* GetExplorerCtrl();
