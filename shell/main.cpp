#include "appui/CommandIcons.h"
#include "platform/core/PathBytes.h"
#include "platform/ui/QtMessageService.h"
#include "shell/ExitSignals.h"
#include "shell/XQuorvaneApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setWindowIcon(ProgramIcon());
    platform::QtMessageService messages;
    platform::setMessageService(&messages);

    // QApplication::arguments() turns bytes that are not UTF-8 into U+FFFD, and
    // a file with such a name could not be opened; Qt's own options are gone
    // from argv by now.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(platform::PathFromBytes(argv[i]));
    const ExitSignals exitSignals;
    XQuorvaneApp quorvane(arguments);
    if (!quorvane.InitInstance())
        return quorvane.ExitInstance();
    QApplication::exec();
    return quorvane.ExitInstance();
}
