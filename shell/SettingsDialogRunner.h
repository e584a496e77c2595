#pragma once

#include <functional>

class QDialog;

// Runs a settings dialog modally and answers its result (QDialog::Accepted
// or QDialog::Rejected). Tests put a runner in place that sets the controls
// and presses OK or Cancel, so no test waits on a modal dialog.
using SettingsDialogRunner = std::function<int(QDialog&)>;

// Puts a runner in place of the modal loop and answers the one it replaces
// (empty for the modal loop itself).
SettingsDialogRunner SetSettingsDialogRunner(SettingsDialogRunner runner);

int RunSettingsDialog(QDialog& dialog);
