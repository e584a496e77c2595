/*
 * Sends each print dialog through one replaceable runner held in a function-local static, and
 * falls back to the dialog's own modal loop while that runner is empty.
 */
#include "printing/PrintDialogRunner.h"

#include <QDialog>

#include <utility>

namespace {

PrintDialogRunner& installedRunner()
{
    static PrintDialogRunner runner;
    return runner;
}

}  // namespace

PrintDialogRunner SetPrintDialogRunner(PrintDialogRunner runner)
{
    return std::exchange(installedRunner(), std::move(runner));
}

int RunPrintDialog(QDialog& dialog)
{
    if (const PrintDialogRunner& runner = installedRunner())
        return runner(dialog);
    return dialog.exec();
}
