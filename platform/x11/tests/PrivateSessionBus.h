#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace platform::test {

// A D-Bus session bus of the test's own, in a process group of its own so
// that the accessibility bus it starts on demand ends with it. Put its
// address in the environment of the programs that should meet on it.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the bus did not start.
    QString address() const { return m_address; }

private:
    QTemporaryDir m_runtimeFolder;
    QProcess m_daemon;
    QString m_address;
};

}  // namespace platform::test
