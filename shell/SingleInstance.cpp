#include "SingleInstance.h"

#include "platform/core/MessageService.h"
#include "platform/core/PathBytes.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A hand-over is a single line: the command line's bytes (UTF-8 but for the
// bytes of a file name that are not). The answer is this one byte.
constexpr char kAcknowledge = '\x06';
// The command line the original handed over held at most 259 characters.
constexpr qsizetype kMaxCommandLine = 4096;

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
    if (lstat(QFile::encodeName(own).constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()
        || (info.st_mode & 0777) != 0700)
        return {};
    return own;
}

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)), socketPath_(runtimeFolder() + u'/' + name_ + QStringLiteral(".socket"))
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::serveConnection);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    lock_ = std::make_unique<QLockFile>(runtimeFolder() + u'/' + name_ + QStringLiteral(".lock"));
    // A copy that crashed leaves its lock behind; QLockFile sees its process is gone.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    listen();
    return true;
}

bool SingleInstance::handOver(const QString& commandLine, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // A file name is bytes and need not be valid UTF-8: sent as it is.
    QByteArray line = platform::PathBytes(commandLine.left(kMaxCommandLine));
    line.replace('\n', ' ');
    line.append('\n');
    socket.write(line);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kAcknowledge;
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
    if (server_.listen(socketPath_))
        return;
    // The socket of a copy that crashed is stale once we hold the lock.
    QLocalServer::removeServer(socketPath_);
    if (server_.listen(socketPath_))
        return;
    // This copy runs on, but a later start could not hand its file over and
    // would end without a word: say so now, while the cause can be seen.
    platform::messageBox(QStringLiteral("Quorvane cannot listen on %1 (%2). Files opened while it runs will not reach it.")
                             .arg(platform::DisplayPath(socketPath_), server_.errorString()),
                         platform::MB_OK | platform::MB_ICONWARNING);
}

void SingleInstance::serveConnection()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxCommandLine * 4 + 1)
                    socket->abort();
                return;
            }
            const QString commandLine = platform::PathFromBytes(socket->readLine().chopped(1));
            // Opening the file may wait in a message box, and the later copy
            // hangs up meanwhile, which deletes this socket: the open runs once
            // this handler has returned. It is queued before the answer, so
            // it comes before anything that follows the later copy's end.
            QMetaObject::invokeMethod(
                this, [this, commandLine] { emit commandLineReceived(commandLine); }, Qt::QueuedConnection);
            socket->putChar(kAcknowledge);
            socket->flush();
        });
    }
}
