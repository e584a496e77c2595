#pragma once

#include "common/MainFramePanes.h"
#include "platform/core/Wire.h"
#include "shell/ExplorerPane.h"
#include "shell/explorer/XExplorerCtrl.h"

#include <QPointer>

// The Explorer pane in the running program: the pane's contents, its fill at
// start, and the tree for whoever asks for it. Installed before the frame
// makes its panes; clears what it set when it goes.
class ExplorerHookup final : public ExplorerPane, public MainFramePanes {
public:
    explicit ExplorerHookup(XExplorerCtrl::Links links);

    QWidget* Create(QWidget* parent) override;
    WorkerThreads::Work Fill() override;
    XImageBarCtrl* MyWorkCtrl() override { return nullptr; }
    XExplorerCtrl* ExplorerCtrl() override { return m_tree.data(); }

private:
    XExplorerCtrl::Links m_links;
    QPointer<XExplorerCtrl> m_tree;
    platform::WireInstallation<ExplorerPane> m_paneWire;
    platform::WireInstallation<MainFramePanes> m_panesWire;
};
