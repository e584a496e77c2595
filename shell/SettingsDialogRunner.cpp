/*
 * Sends settings dialogs through one process-wide runner, or through exec() while that runner is
 * empty.
 */
#include "shell/SettingsDialogRunner.h"

#include <QDialog>

#include <utility>

namespace {

SettingsDialogRunner& runner()
{
    // Made on first use, so it is ready even for a call during static initialisation.
    static SettingsDialogRunner current;
    return current;
}

}  // namespace

SettingsDialogRunner SetSettingsDialogRunner(SettingsDialogRunner replacement)
{
    // The caller can keep the returned runner and put it back later.
    return std::exchange(runner(), std::move(replacement));
}

int RunSettingsDialog(QDialog& dialog)
{
    return runner() ? runner()(dialog) : dialog.exec();
}
