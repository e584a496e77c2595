#pragma once

#include <QLockFile>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <memory>

// One Quorvane per user runtime folder ($XDG_RUNTIME_DIR, which every session
// of a user shares under logind). The first copy holds a lock file and listens
// on a local socket beside it; a later copy hands its command line over that socket and
// ends once the running copy has acknowledged it. The clipboard is never used,
// so whatever the user copied stays where it is.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the session-wide name of the lock and the socket ("Quorvane").
    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is the first one; it then listens for later copies
    // (a socket it cannot listen on is reported, and the copy runs on).
    bool acquire();

    // Sends commandLine to the running copy and waits for its answer.
    // True when the running copy confirmed it received the text.
    bool handOver(const QString& commandLine, int timeoutMs = 5000) const;

    // Strips the double quotes a desktop launcher may put around a path.
    static QString pathFromCommandLine(const QString& commandLine);

signals:
    // A later copy handed over its command line (empty: just come to the front).
    void commandLineReceived(const QString& commandLine);

private:
    void listen();
    void serveConnection();

    QString name_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};
