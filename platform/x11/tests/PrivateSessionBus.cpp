#include "PrivateSessionBus.h"

#include <csignal>

namespace platform::test {

namespace {

// The accessibility bus announces itself on the root window too, and the
// library prefers that address to the session bus's answer: a bus of an
// earlier test, gone now, must not be found there.
void forgetAnnouncedAccessibilityBus()
{
    QProcess::execute("xprop", {"-root", "-remove", "AT_SPI_BUS"});
}

}  // namespace

PrivateSessionBus::PrivateSessionBus()
{
    forgetAnnouncedAccessibilityBus();
    // The accessibility bus names its socket after the display, in the
    // runtime folder: one of its own keeps it apart from any other on this
    // display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", m_runtimeFolder.path());
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setProgram("setsid");
    m_daemon.setArguments({"dbus-daemon", "--session", "--nofork", "--print-address=1"});
    m_daemon.start();
    if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(5000))
        return;
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateSessionBus::~PrivateSessionBus()
{
    // setsid made the daemon the leader of its own group.
    if (m_daemon.processId() > 0)
        ::kill(-pid_t(m_daemon.processId()), SIGTERM);
    m_daemon.waitForFinished(3000);
    forgetAnnouncedAccessibilityBus();
}

void PrivateSessionBus::join() const
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    qunsetenv("AT_SPI_BUS_ADDRESS");
}

QProcessEnvironment PrivateSessionBus::accessibleProgramEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    environment.insert("QT_ACCESSIBILITY", "1");
    return environment;
}

}  // namespace platform::test
