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
    // This process uses the bus from now on (the accessibility library reads
    // the address on first use).
    void join() const;
    // The environment of a Qt program that shows its accessible elements on
    // the bus.
    QProcessEnvironment accessibleProgramEnvironment() const;

private:
    QTemporaryDir m_runtimeFolder;
    QProcess m_daemon;
    QString m_address;
};

}  // namespace platform::test
