/*
 * Forwards requests for the pane controls to whatever the wire holds, with a null object as the
 * fallback that answers null.
 */
#include "common/MainFramePanes.h"

namespace {
class NullMainFramePanes final : public MainFramePanes {
public:
    XImageBarCtrl* MyWorkCtrl() override { return nullptr; }
    XExplorerCtrl* ExplorerCtrl() override { return nullptr; }
};
NullMainFramePanes g_nullMainFramePanes;
}  // namespace

// Defined after the fallback object in this file, so that object is constructed first.
platform::Wire<MainFramePanes> g_MainFramePanes("MainFramePanes", g_nullMainFramePanes);

XImageBarCtrl* GetMyWorkCtrl()
{
    return g_MainFramePanes().MyWorkCtrl();
}

XExplorerCtrl* GetExplorerCtrl()
{
    return g_MainFramePanes().ExplorerCtrl();
}
