#pragma once

#include <QProcess>
#include <QString>

namespace platform::test {

// A real xterm at the geometry given in xterm's terms ("60x15+300+200"),
// framed by the harness's window manager and made the active window. It is
// killed with the object.
class ActiveXterm {
public:
    explicit ActiveXterm(const QString& geometry = QStringLiteral("60x15+300+200"));
    ~ActiveXterm();

    ActiveXterm(const ActiveXterm&) = delete;
    ActiveXterm& operator=(const ActiveXterm&) = delete;

    // The xterm's own window; 0 when it did not come up.
    unsigned long id() const { return m_window; }
    // Makes it the active window again.
    void Activate() const;

private:
    QProcess m_process;
    unsigned long m_window = 0;
};

}  // namespace platform::test
