/*
 * Starts an xterm, finds its window through xdotool and makes it active. The constructor blocks
 * until the search returns, and the destructor kills the process and reaps it.
 */
#include "platform/x11/tests/ActiveXterm.h"

#include "platform/x11/tests/TestWindow.h"
#include "platform/x11/tests/Xdotool.h"

#include <QUuid>

namespace platform::test {

ActiveXterm::ActiveXterm(const QString& geometry)
{
    // The random title lets the search match this xterm and no other one on the display.
    const QString title = QStringLiteral("xterm-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_process.start(QStringLiteral("xterm"), {QStringLiteral("-geometry"), geometry, QStringLiteral("-title"), title,
                                              QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("120")});
    m_process.waitForStarted(5000);
    // Only the first line of the search result is used; empty output converts to 0.
    m_window = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"), title})
                   .section(QLatin1Char('\n'), 0, 0)
                   .toULong();
    Activate();
}

ActiveXterm::~ActiveXterm()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

void ActiveXterm::Activate() const
{
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_window)});
    WaitForActiveWindow(m_window);
}

}  // namespace platform::test
