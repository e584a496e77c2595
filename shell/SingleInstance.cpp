#include "SingleInstance.h"

#include "platform/core/MessageService.h"
#include "platform/core/PathBytes.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QtEndian>

#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A hand-over is the arguments as a list of byte strings, each a 32-bit
// big-endian length and its bytes, after the list's own length. The answer
// is this one byte.
constexpr char kAcknowledge = '\x06';
constexpr quint32 kMaxMessage = 256 * 1024;
// A later copy sends at once: a connection that has not delivered within this
// time is someone else's, and goes.
constexpr int kConnectionTimeoutMs = 2000;
// Each open connection holds a descriptor; beyond this many the oldest goes.
constexpr qsizetype kMaxConnections = 16;
// A copy that took the lock has written it by then; an unreadable lock older
// than this belongs to nobody.
constexpr qint64 kLockWriteTimeMs = 1000;

// The user's runtime folder, which Qt makes (or checks to be) the user's own
// with mode 700. When Qt refuses the one the environment names, a folder of
// the same kind under the temporary folder: never the shared folder itself,
// where anyone could answer a hand-over.
QString runtimeFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!folder.isEmpty())
        return folder;
    const QString own = QDir::tempPath() + QStringLiteral("/quorvane-runtime-") + QString::number(getuid());
    mkdir(QFile::encodeName(own).constData(), 0700);
    struct stat info {};
    if (lstat(QFile::encodeName(own).constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 0777) != 0700)
        return {};
    return own;
}

bool peerIsThisUser(int descriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid();
}

void appendLength(QByteArray& message, quint32 length)
{
    char bytes[4];
    qToBigEndian(length, bytes);
    message.append(bytes, 4);
}

quint32 lengthAt(const QByteArray& message, qsizetype at)
{
    return qFromBigEndian<quint32>(message.constData() + at);
}

QByteArray encode(const QStringList& arguments)
{
    QByteArray payload;
    for (const QString& argument : arguments) {
        const QByteArray bytes = platform::PathBytes(argument);
        appendLength(payload, quint32(bytes.size()));
        payload.append(bytes);
    }
    QByteArray message;
    appendLength(message, quint32(payload.size()));
    return message + payload;
}

// False when the payload is not a whole list.
bool decode(const QByteArray& payload, QStringList& arguments)
{
    qsizetype at = 0;
    while (at < payload.size()) {
        if (payload.size() - at < 4)
            return false;
        const quint32 length = lengthAt(payload, at);
        at += 4;
        if (length > quint64(payload.size() - at))
            return false;
        arguments.append(platform::PathFromBytes(payload.mid(at, length)));
        at += length;
    }
    return true;
}

}  // namespace

// Checks who is on the other end before Qt makes a socket of the connection:
// the socket's mode keeps others out, unless its folder was made reachable.
class HandOverServer final : public QLocalServer {
public:
    explicit HandOverServer(std::function<void(QLocalSocket*)> serve) : m_serve(std::move(serve)) {}

protected:
    void incomingConnection(quintptr descriptor) override
    {
        if (!peerIsThisUser(int(descriptor))) {
            ::close(int(descriptor));
            return;
        }
        auto* socket = new QLocalSocket(this);
        socket->setSocketDescriptor(descriptor);
        m_serve(socket);
    }

private:
    std::function<void(QLocalSocket*)> m_serve;
};

SingleInstance::SingleInstance(QString name, QString folder)
    : m_name(std::move(name)),
      m_folder(folder.isEmpty() ? runtimeFolder() : std::move(folder)),
      m_socketPath(m_folder + u'/' + m_name + QStringLiteral(".socket")),
      m_server(std::make_unique<HandOverServer>([this](QLocalSocket* socket) { serve(socket); }))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A failed accept (no descriptor left) closes the server and removes its
    // socket: listen again once descriptors are free.
    m_watch.setInterval(500);
    connect(&m_watch, &QTimer::timeout, this, &SingleInstance::relistenIfClosed);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    const QString path = m_folder + u'/' + m_name + QStringLiteral(".lock");
    m_lock = std::make_unique<QLockFile>(path);
    // A copy that crashed leaves its lock behind; QLockFile sees its process
    // is gone. Time alone never makes the lock of a running copy stale.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0) && !(m_lock->error() == QLockFile::LockFailedError && lockIsStale() &&
                                 m_lock->removeStaleLockFile() && m_lock->tryLock(0))) {
        qint64 pid = 0;
        QString host, application;
        if (m_lock->error() != QLockFile::LockFailedError)
            m_failure = tr("The lock file %1 cannot be made.").arg(platform::DisplayPath(path));
        else if (m_lock->getLockInfo(&pid, &host, &application))
            m_failure = tr("Quorvane (process %1) holds the lock file %2.").arg(pid).arg(platform::DisplayPath(path));
        else
            m_failure = tr("Another copy holds the lock file %1.").arg(platform::DisplayPath(path));
        m_lock.reset();
        return false;
    }
    listen();
    m_watch.start();
    return true;
}

// The runtime folder belongs to this machine: a lock naming another host was
// copied or left by something else, and one that cannot be read at all, some
// time after it was made, was never a running copy's.
bool SingleInstance::lockIsStale() const
{
    qint64 pid = 0;
    QString host, application;
    if (m_lock->getLockInfo(&pid, &host, &application))
        return !host.isEmpty() && host != QSysInfo::machineHostName();
    const QFileInfo file(m_folder + u'/' + m_name + QStringLiteral(".lock"));
    return qAbs(file.lastModified().msecsTo(QDateTime::currentDateTime())) > kLockWriteTimeMs;
}

QString SingleInstance::socketIsUnsafe() const
{
    struct stat folder {};
    if (lstat(platform::PathBytes(m_folder).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode) ||
        folder.st_uid != getuid() || (folder.st_mode & 022) != 0)
        return tr("The folder %1 is not yours alone.").arg(platform::DisplayPath(m_folder));
    struct stat socket {};
    if (lstat(platform::PathBytes(m_socketPath).constData(), &socket) == 0 &&
        (!S_ISSOCK(socket.st_mode) || socket.st_uid != getuid() || (socket.st_mode & 022) != 0))
        return tr("The socket %1 is not yours alone.").arg(platform::DisplayPath(m_socketPath));
    return {};
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList& arguments, int timeoutMs)
{
    m_failure = socketIsUnsafe();
    if (!m_failure.isEmpty())
        return HandOver::Unsafe;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(timeoutMs)) {
        m_failure = tr("No copy of Quorvane listens on %1.").arg(platform::DisplayPath(m_socketPath));
        return HandOver::NotListening;
    }
    if (!peerIsThisUser(int(socket.socketDescriptor()))) {
        m_failure = tr("The socket %1 is not yours alone.").arg(platform::DisplayPath(m_socketPath));
        return HandOver::Unsafe;
    }
    socket.write(encode(arguments));
    QElapsedTimer waited;
    waited.start();
    while (socket.bytesAvailable() < 1) {
        if (socket.state() != QLocalSocket::ConnectedState) {
            // Dropped before it was read (the running copy had too many
            // connections, or was ending): worth another try.
            m_failure = tr("The copy listening on %1 hung up.").arg(platform::DisplayPath(m_socketPath));
            return HandOver::NotListening;
        }
        if (waited.elapsed() > timeoutMs) {
            m_failure = tr("The running copy of Quorvane did not answer within %1 seconds.").arg(timeoutMs / 1000);
            return HandOver::NoAnswer;
        }
        socket.waitForReadyRead(100);
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kAcknowledge ? HandOver::Delivered : HandOver::NoAnswer;
}

QString SingleInstance::pathFromCommandLine(const QString& commandLine)
{
    qsizetype first = 0;
    qsizetype last = commandLine.size();
    while (first < last && commandLine[first] == u'"')
        ++first;
    while (last > first && commandLine[last - 1] == u'"')
        --last;
    return commandLine.mid(first, last - first);
}

void SingleInstance::listen()
{
    if (m_server->listen(m_socketPath))
        return;
    // The socket of a copy that crashed is stale once we hold the lock.
    QLocalServer::removeServer(m_socketPath);
    if (m_server->listen(m_socketPath))
        return;
    // This copy runs on, but a later start could not hand its file over and
    // would end without a word: say so now, while the cause can be seen.
    platform::messageBox(tr("Quorvane cannot listen on %1 (%2). Files opened while it runs will not reach it.")
                             .arg(platform::DisplayPath(m_socketPath), m_server->errorString()),
                         platform::MB_OK | platform::MB_ICONWARNING);
}

void SingleInstance::relistenIfClosed()
{
    if (m_server->isListening())
        return;
    QLocalServer::removeServer(m_socketPath);
    m_server->listen(m_socketPath);
}

void SingleInstance::serve(QLocalSocket* socket)
{
    m_connections.append(socket);
    if (m_connections.size() > kMaxConnections)
        m_connections.first()->abort();
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        m_connections.removeOne(socket);
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
    QTimer::singleShot(kConnectionTimeoutMs, socket, [socket] { socket->abort(); });
    read(socket);
}

void SingleInstance::read(QLocalSocket* socket)
{
    if (socket->bytesAvailable() < 4)
        return;
    QByteArray length = socket->peek(4);
    const quint32 size = lengthAt(length, 0);
    QStringList arguments;
    if (size > kMaxMessage) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < 4 + qint64(size))
        return;
    socket->read(4);
    if (!decode(socket->read(size), arguments)) {
        socket->abort();
        return;
    }
    // Opening a file may wait in a message box, and the later copy hangs up
    // meanwhile, which deletes this socket: the open runs once this handler
    // has returned. It is queued before the answer, so it comes before
    // anything that follows the later copy's end.
    QMetaObject::invokeMethod(
        this, [this, arguments] { emit argumentsReceived(arguments); }, Qt::QueuedConnection);
    socket->putChar(kAcknowledge);
    socket->flush();
}
