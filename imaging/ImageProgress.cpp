#include "imaging/ImageProgress.h"

#include <QPointer>

namespace {

// A guarded pointer: a main frame that closes without clearing its setting
// leaves no dangling receiver.
QPointer<QObject>& progressWindow()
{
    static QPointer<QObject> window;
    return window;
}

}  // namespace

void SetImageProgressWindow(QObject* window)
{
    progressWindow() = window;
}

QObject* ImageProgressWindow()
{
    return progressWindow().data();
}

void ReportImageProgress(int index, int total)
{
    if (QObject* window = progressWindow().data())
        platform::sendMessage(window, WM_PROGRESS_EVENT, platform::WPARAM(index), platform::LPARAM(total));
}
