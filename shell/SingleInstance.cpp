#include "SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// A hand-over is a single line of UTF-8 text; the answer is this one byte.
constexpr char kAcknowledge = '\x06';
// The command line the original handed over held at most 259 characters.
constexpr qsizetype kMaxCommandLine = 4096;

QString runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name))
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::serveConnection);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    lock_ = std::make_unique<QLockFile>(runtimeFolder() + QDir::separator() + name_ + QStringLiteral(".lock"));
    // A copy that crashed leaves its lock behind; QLockFile sees its process is gone.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    // The socket of a crashed copy is stale once we hold the lock.
    QLocalServer::removeServer(name_);
    server_.listen(name_);
    return true;
}

bool SingleInstance::handOver(const QString& commandLine, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray line = commandLine.left(kMaxCommandLine).toUtf8();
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
            const QString commandLine = QString::fromUtf8(socket->readLine()).chopped(1);
            socket->putChar(kAcknowledge);
            socket->flush();
            // Opening the file may wait in a message box, and the later copy
            // hangs up meanwhile, which deletes this socket: the open runs once
            // this handler has returned.
            QMetaObject::invokeMethod(
                this, [this, commandLine] { emit commandLineReceived(commandLine); }, Qt::QueuedConnection);
        });
    }
}
