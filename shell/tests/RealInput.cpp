#include "shell/tests/RealInput.h"

#include "shell/XMainFrame.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QToolButton>

void xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(15000);
}

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QTest::qWait(20);
    return done();
}

QToolButton* commandButton(XMainFrame& frame, unsigned id)
{
    for (QToolButton* button : frame.findChildren<QToolButton*>())
        if (button->isVisible() && button->defaultAction() && frame.commands().commandOf(button->defaultAction()) == id)
            return button;
    return nullptr;
}
