/*
 * Drains the queued background saves while a dialog counts them off. Finish calls back with the
 * number of saves left; the first call makes the dialog and fixes its maximum, so without a call
 * no window appears.
 */
#include "shell/QueuedSavesAtExit.h"

#include "common/BackgroundSaves.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <memory>

void FinishQueuedSavesAtExit(QWidget* parent)
{
    std::unique_ptr<QProgressDialog> progress;
    int most = 0;
    g_BackgroundSaves().Finish([&](int saves) {
        if (!progress) {
            most = saves;
            progress = std::make_unique<QProgressDialog>(QStringLiteral("Saving the last pictures..."), QString(), 0,
                                                         most, parent);
            progress->setWindowTitle(QCoreApplication::applicationName());
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(0);
            progress->show();
        }
        // The bar shows saves done: with 5 at first and 3 left it stands at 2.
        progress->setValue(most - saves);
        // Only the window's painting: nothing the user does starts new work.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}
