#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

class HandOverServer;
class QLocalSocket;

// One Quorvane per user runtime folder ($XDG_RUNTIME_DIR, which every session
// of a user shares under logind). The first copy holds a lock file and listens
// on a local socket beside it; a later copy hands its arguments over that
// socket and ends once the running copy has acknowledged them. The clipboard
// is never used, so whatever the user copied stays where it is.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class HandOver {
        Delivered,     // the running copy confirmed it received the arguments
        NotListening,  // no copy listens (yet): one that just took the lock may soon
        Unsafe,        // the socket or its folder is not the user's alone
        NoAnswer,      // a copy took the arguments but never answered
    };

    // name: the session-wide name of the lock and the socket ("Quorvane");
    // folder: where both live (empty: the user's runtime folder).
    explicit SingleInstance(QString name, QString folder = {});
    ~SingleInstance() override;

    // True when this copy is the first one; it then listens for later copies
    // (a socket it cannot listen on is reported, and the copy runs on).
    bool acquire();

    // Sends the arguments, each exactly as given, to the running copy and
    // waits for its answer.
    HandOver handOver(const QStringList& arguments, int timeoutMs = 5000);

    // Why the last acquire() or handOver() did not succeed, for the user.
    QString failure() const { return m_failure; }

    // Strips the double quotes a desktop launcher may put around a path.
    static QString pathFromCommandLine(const QString& commandLine);

signals:
    // A later copy handed over its arguments (none: just come to the front).
    void argumentsReceived(const QStringList& arguments);

private:
    bool lockIsStale() const;
    void listen();
    void relistenIfClosed();
    void serve(QLocalSocket* socket);
    void read(QLocalSocket* socket);
    QString socketIsUnsafe() const;

    QString m_name;
    QString m_folder;
    QString m_socketPath;
    QString m_failure;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<HandOverServer> m_server;
    QList<QLocalSocket*> m_connections;
    QTimer m_watch;
};
