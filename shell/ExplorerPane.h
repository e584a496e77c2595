#pragma once

#include "platform/core/Wire.h"
#include "shell/WorkerThreads.h"

class QWidget;

// The Explorer pane (the folders and their pictures). The Null pane makes no
// contents and fills nothing.
class ExplorerPane {
public:
    virtual ~ExplorerPane() = default;

    // The pane's contents inside the frame's dock; null for none.
    virtual QWidget* Create(QWidget* parent) = 0;
    // The fill the start runs on a worker thread; empty for none.
    virtual WorkerThreads::Work Fill() = 0;
};

extern platform::Wire<ExplorerPane> g_ExplorerPane;
