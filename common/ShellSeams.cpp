/*
 * Keeps one shared set of callbacks and answers each query through its entry, or with 0 or null
 * when that is empty.
 */
#include "common/ShellSeams.h"

namespace {
ShellSeams& seams()
{
    static ShellSeams s;
    return s;
}
}  // namespace

void SetShellSeams(ShellSeams s)
{
    // Replaces the whole set, so entries left empty in s are cleared.
    seams() = std::move(s);
}

const ShellSeams& GetShellSeams()
{
    return seams();
}

int GetVisualTheme()
{
    return seams().visualTheme ? seams().visualTheme() : 0;
}

XImageBarCtrl* GetMyWorkCtrl()
{
    return seams().myWorkCtrl ? seams().myWorkCtrl() : nullptr;
}

XExplorerCtrl* GetExplorerCtrl()
{
    return seams().explorerCtrl ? seams().explorerCtrl() : nullptr;
}
