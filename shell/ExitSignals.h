#pragma once

#include <QObject>

class QSocketNotifier;

// Logout, shutdown and Ctrl+C end the program the way closing it does: the
// main event loop returns, so the settings are saved and the hand-over
// socket, the lock and the temporary folder go. The handlers only write the
// signal into a pipe the event loop reads. A second signal while the exit
// runs ends the program at once.
class ExitSignals final : public QObject {
public:
    // Handles SIGTERM, SIGHUP and SIGINT for its lifetime; one at a time.
    ExitSignals();
    ~ExitSignals() override;
    ExitSignals(const ExitSignals&) = delete;
    ExitSignals& operator=(const ExitSignals&) = delete;

private:
    void Arrived();

    int m_fds[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
};
