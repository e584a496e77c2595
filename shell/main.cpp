#include "MainFrame.h"
#include "SingleInstance.h"
#include "shell/settings/SettingsLoader.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    const QString commandLine = QApplication::arguments().mid(1).join(u' ');

    SingleInstance instance(QStringLiteral("Quorvane"));
    if (!instance.acquire())
        return instance.handOver(commandLine) ? 0 : 1;

    // The window may be hidden in the tray while notices come and go; closing
    // the main window is what ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    LoadRunSettings();
    // Only the run settings are loaded so far, so only they are written back.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &SaveRunSettings);
    MainFrame frame;
    QObject::connect(&instance, &SingleInstance::commandLineReceived, &frame, &MainFrame::openFromInstance);
    frame.showAsConfigured();
    if (!commandLine.isEmpty())
        frame.openFromInstance(commandLine);
    return QApplication::exec();
}
