#include "shell/SingleInstance.h"

#include "platform/core/MessageRecorder.h"
#include "platform/core/PathBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

QString uniqueName()
{
    return QStringLiteral("QuorvaneTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The tests' runtime folder (set up by the test program, mode 700).
QString runtimeFolder()
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR");
}

// The running copy answers on this thread's event loop while the later copy
// blocks on its own thread, as two processes would.
SingleInstance::HandOver handOverWhileServing(SingleInstance& later, const QStringList& arguments)
{
    auto result = std::async(std::launch::async, [&] { return later.handOver(arguments, 3000); });
    while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return result.get();
}

}  // namespace

// Each argument arrives as the bytes it was: a newline, a trailing space, a
// quote or bytes that are not UTF-8 are part of the name, and two arguments
// stay two.
TEST(SingleInstanceTest, LaterCopyHandsItsArgumentsOverByteForByteAndIsAcknowledged)
{
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.acquire());
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);

    SingleInstance later(name);
    EXPECT_FALSE(later.acquire());
    const QList<QList<QByteArray>> cases = {
        {"/home/u/My pictures/\xc3\xa4 shot.qvd"},
        {},
        {"/home/u/new\nline.png"},
        {"/home/u/trailing.png ", " /home/u/leading.png"},
        {"/home/u/a.png", "/home/u/b.png"},
        {"\"/home/u/quoted.png\"", "/home/u/bad\xff\xfe.png", ""},
    };
    for (const QList<QByteArray>& bytes : cases) {
        QStringList arguments;
        for (const QByteArray& argument : bytes)
            arguments.append(platform::PathFromBytes(argument));
        received.clear();
        EXPECT_EQ(handOverWhileServing(later, arguments), SingleInstance::HandOver::Delivered);
        ASSERT_EQ(received.count(), 1);
        QList<QByteArray> arrived;
        for (const QString& argument : received.at(0).at(0).toStringList())
            arrived.append(platform::PathBytes(argument));
        EXPECT_EQ(arrived, bytes);
    }
}

TEST(SingleInstanceTest, ReceiverMayWaitInANestedLoopWhileTheLaterCopyHangsUp)
{
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.acquire());
    QEventLoop program;
    QStringList received;
    // Memory freed while the receiver waits is handed out again and filled,
    // so that anything used after it was deleted fails here.
    std::vector<std::unique_ptr<char[]>> reused;
    // As a message box about the handed-over file does: the later copy has
    // its answer and ends while the box waits.
    QObject::connect(&first, &SingleInstance::argumentsReceived, [&](const QStringList& arguments) {
        received.append(arguments);
        QEventLoop box;
        QTimer::singleShot(400, &box, [&] {
            for (size_t size = 8; size <= 1024; size += 8)
                for (int i = 0; i < 16; ++i) {
                    reused.push_back(std::make_unique<char[]>(size));
                    std::fill_n(reused.back().get(), size, '\xff');
                }
            box.quit();
        });
        box.exec();
        QTimer::singleShot(100, &program, &QEventLoop::quit);
    });

    SingleInstance later(name);
    auto handedOver =
        std::async(std::launch::async, [&later] { return later.handOver({QStringLiteral("/tmp/empty.png")}, 3000); });
    QTimer::singleShot(5000, &program, &QEventLoop::quit);
    program.exec();
    EXPECT_EQ(handedOver.get(), SingleInstance::HandOver::Delivered);
    EXPECT_EQ(received, QStringList{QStringLiteral("/tmp/empty.png")});
}

TEST(SingleInstanceTest, HandOverFailsWhenNoCopyAnswers)
{
    SingleInstance nobody(uniqueName());
    EXPECT_EQ(nobody.handOver({QStringLiteral("/tmp/a.png")}, 200), SingleInstance::HandOver::NotListening);
}

TEST(SingleInstanceTest, LockIsFreeAgainOnceTheFirstCopyHasEnded)
{
    const QString name = uniqueName();
    {
        SingleInstance first(name);
        ASSERT_TRUE(first.acquire());
    }
    SingleInstance next(name);
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstanceTest, PathLosesTheQuotesAroundIt)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("\"/a b/c.qvd\""), QStringLiteral("/a b/c.qvd")},
        {QStringLiteral("/a/c.qvd"), QStringLiteral("/a/c.qvd")},
        {QStringLiteral("\"\"/a/c.qvd\""), QStringLiteral("/a/c.qvd")},
        {QStringLiteral("\"\""), QString()},
        {QString(), QString()},
    };
    for (const auto& [commandLine, path] : cases)
        EXPECT_EQ(SingleInstance::pathFromCommandLine(commandLine), path) << commandLine.toStdString();
}

// The shared temporary folder is everyone's: a socket there could be
// answered by the copy of another session, or another user's program.
TEST(SingleInstanceTest, SocketLivesBesideTheLockInTheUsersRuntimeFolder)
{
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.acquire());
    const QFileInfo socket(runtimeFolder() + u'/' + name + QStringLiteral(".socket"));
    EXPECT_TRUE(socket.exists());
    EXPECT_EQ(QFile::permissions(runtimeFolder()) & 0x0077, QFileDevice::Permissions()) << "only the user may enter";
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + u'/' + name));
    SingleInstance later(name);
    EXPECT_EQ(handOverWhileServing(later, {QStringLiteral("/tmp/a.png")}), SingleInstance::HandOver::Delivered);
}

// A socket left by a copy that crashed is replaced; one that cannot be
// replaced is reported instead of leaving every later start to fail quietly.
TEST(SingleInstanceTest, StaleSocketIsReplacedAndOneThatCannotBeIsReported)
{
    platform::MessageRecorder messages;
    const QString stale = uniqueName();
    QFile leftOver(runtimeFolder() + u'/' + stale + QStringLiteral(".socket"));
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();
    {
        SingleInstance first(stale);
        ASSERT_TRUE(first.acquire());
        SingleInstance later(stale);
        EXPECT_EQ(handOverWhileServing(later, {QStringLiteral("/tmp/a.png")}), SingleInstance::HandOver::Delivered);
        EXPECT_TRUE(messages.requests().isEmpty());
    }

    const QString blocked = uniqueName();
    const QString socketPath = runtimeFolder() + u'/' + blocked + QStringLiteral(".socket");
    ASSERT_TRUE(QDir().mkpath(socketPath + QStringLiteral("/in the way")));
    SingleInstance first(blocked);
    EXPECT_TRUE(first.acquire()) << "the copy runs on";
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.requests()[0].text.contains(socketPath)) << messages.requests()[0].text.toStdString();
    QDir(socketPath).removeRecursively();
}

namespace {

// A program of another user on this machine (nobody), given as Python.
void startAsNobody(QProcess& process, const QString& script, const QStringList& arguments)
{
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                              QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/python3"),
                              QStringLiteral("-c"), script} +
                      arguments);
}

// Serves the events of this thread until the process ends.
QByteArray outputWhileServing(QProcess& process)
{
    QElapsedTimer waited;
    waited.start();
    while (process.state() != QProcess::NotRunning && waited.elapsed() < 10000) {
        QCoreApplication::processEvents();
        process.waitForFinished(10);
    }
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

}  // namespace

// Another user who reaches the socket (its folder made passable, the socket
// writable) is not heard: the connection closes without an answer.
TEST(SingleInstanceTest, AnotherUsersHandOverIsRefused)
{
    QTemporaryDir folder(QStringLiteral("/tmp/quorvane-peer-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString name = uniqueName();
    SingleInstance first(name, folder.path());
    ASSERT_TRUE(first.acquire());
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);
    const QString socket = folder.filePath(name + QStringLiteral(".socket"));
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0711), 0);
    ASSERT_EQ(chmod(QFile::encodeName(socket).constData(), 0777), 0);

    QProcess attacker;
    startAsNobody(attacker,
                  QStringLiteral("import socket, struct, sys\n"
                                 "s = socket.socket(socket.AF_UNIX)\n"
                                 "s.connect(sys.argv[1])\n"
                                 "name = b'/tmp/planted.png'\n"
                                 "s.sendall(struct.pack('>I', len(name) + 4) + struct.pack('>I', len(name)) + name)\n"
                                 "s.settimeout(5)\n"
                                 "try:\n"
                                 "    print(repr(s.recv(1)))\n"
                                 "except ConnectionResetError:\n"
                                 "    print(repr(b''))\n"),
                  {socket});
    EXPECT_EQ(outputWhileServing(attacker).trimmed(), QByteArray("b''"));
    QCoreApplication::processEvents();
    EXPECT_EQ(received.count(), 0);
}

// A later copy sends nothing to a socket that another user could have put
// there or could replace: one that is not the user's, or one in a folder
// others may write to.
TEST(SingleInstanceTest, LaterCopySendsNothingToASocketThatIsNotTheUsersAlone)
{
    QTemporaryDir planted(QStringLiteral("/tmp/quorvane-planted-XXXXXX"));
    ASSERT_TRUE(planted.isValid());
    const QString name = uniqueName();
    const QString socket = planted.filePath(name + QStringLiteral(".socket"));
    ASSERT_EQ(chmod(QFile::encodeName(planted.path()).constData(), 0777), 0);
    QProcess listener;
    startAsNobody(listener,
                  QStringLiteral("import socket, sys\n"
                                 "s = socket.socket(socket.AF_UNIX)\n"
                                 "s.bind(sys.argv[1])\n"
                                 "s.listen(1)\n"
                                 "print('listening', flush=True)\n"
                                 "s.settimeout(3)\n"
                                 "try:\n"
                                 "    c, _ = s.accept()\n"
                                 "    c.settimeout(1)\n"
                                 "    sys.stdout.buffer.write(c.recv(4096))\n"
                                 "    c.sendall(b'\\x06')\n"
                                 "except socket.timeout:\n"
                                 "    pass\n"),
                  {socket});
    while (!listener.canReadLine() && listener.waitForReadyRead(5000)) {
    }
    ASSERT_EQ(listener.readLine(), QByteArray("listening\n")) << listener.readAllStandardError().toStdString();
    // The folder is the user's own again; the socket in it is not.
    ASSERT_EQ(chmod(QFile::encodeName(planted.path()).constData(), 0700), 0);
    SingleInstance victim(name, planted.path());
    EXPECT_EQ(victim.handOver({QStringLiteral("/home/u/confidential.png")}, 1000), SingleInstance::HandOver::Unsafe);
    EXPECT_TRUE(victim.failure().contains(socket)) << victim.failure().toStdString();
    EXPECT_EQ(outputWhileServing(listener), QByteArray());

    QTemporaryDir open(QStringLiteral("/tmp/quorvane-open-XXXXXX"));
    ASSERT_TRUE(open.isValid());
    SingleInstance first(name, open.path());
    ASSERT_TRUE(first.acquire());
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);
    ASSERT_EQ(chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
    SingleInstance later(name, open.path());
    EXPECT_EQ(handOverWhileServing(later, {QStringLiteral("/home/u/confidential.png")}),
              SingleInstance::HandOver::Unsafe);
    EXPECT_EQ(received.count(), 0);
}
