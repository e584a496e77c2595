/*
 * Supplies a pane without contents or work as the wire's default, defined before the wire that
 * refers to it.
 */
#include "shell/ExplorerPane.h"

namespace {

class NullExplorerPane final : public ExplorerPane {
public:
    QWidget* Create(QWidget*) override { return nullptr; }
    WorkerThreads::Work Fill() override { return {}; }
};

NullExplorerPane g_nullExplorerPane;

}  // namespace

platform::Wire<ExplorerPane> g_ExplorerPane("ExplorerPane", g_nullExplorerPane);
