#pragma once

#include <functional>

class QDialog;

// Runs one of the print dialogs (the sheets, the font dialog) modally and
// answers its result. Tests put a runner in place that sets the controls and
// presses OK or Cancel, so no test waits on a modal loop.
using PrintDialogRunner = std::function<int(QDialog&)>;

// Puts a runner in place and answers the one it replaces (empty for the
// modal loop itself).
PrintDialogRunner SetPrintDialogRunner(PrintDialogRunner runner);

int RunPrintDialog(QDialog& dialog);
