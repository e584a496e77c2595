#include "platform/ui/QtMessageService.h"
#include "shell/XQuorvaneApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    platform::QtMessageService messages;
    platform::setMessageService(&messages);

    XQuorvaneApp quorvane(QApplication::arguments());
    if (!quorvane.InitInstance())
        return quorvane.ExitInstance();
    QApplication::exec();
    return quorvane.ExitInstance();
}
