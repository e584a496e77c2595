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

    LoadRunSettings();
    MainFrame frame;
    QObject::connect(&instance, &SingleInstance::commandLineReceived, &frame, &MainFrame::openFromInstance);
    frame.showAsConfigured();
    if (!commandLine.isEmpty())
        frame.openFromInstance(commandLine);
    return QApplication::exec();
}
