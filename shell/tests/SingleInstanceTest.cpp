#include "shell/SingleInstance.h"

#include "platform/core/MessageRecorder.h"
#include "platform/core/PathBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <future>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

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
bool handOverWhileServing(const SingleInstance& later, const QString& commandLine)
{
    auto result = std::async(std::launch::async, [&] { return later.handOver(commandLine, 3000); });
    while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return result.get();
}

}  // namespace

TEST(SingleInstanceTest, LaterCopyHandsItsCommandLineToTheFirstAndIsAcknowledged)
{
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.acquire());
    QSignalSpy received(&first, &SingleInstance::commandLineReceived);

    SingleInstance later(name);
    EXPECT_FALSE(later.acquire());
    EXPECT_TRUE(handOverWhileServing(later, QStringLiteral("\"/home/u/My pictures/ä shot.qvd\"")));
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("\"/home/u/My pictures/ä shot.qvd\""));

    // A plain second start carries no path: the first copy just comes forward.
    EXPECT_TRUE(handOverWhileServing(later, QString()));
    ASSERT_EQ(received.count(), 2);
    EXPECT_TRUE(received.at(1).at(0).toString().isEmpty());

    // A file name need not be UTF-8; it arrives with the same bytes.
    const QString oddName = platform::PathFromBytes("/home/u/bad\xff\xfe.png");
    EXPECT_TRUE(handOverWhileServing(later, oddName));
    ASSERT_EQ(received.count(), 3);
    EXPECT_EQ(platform::PathBytes(received.at(2).at(0).toString()), QByteArray("/home/u/bad\xff\xfe.png"));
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
    QObject::connect(&first, &SingleInstance::commandLineReceived, [&](const QString& commandLine) {
        received.append(commandLine);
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

    const SingleInstance later(name);
    auto handedOver =
        std::async(std::launch::async, [&later] { return later.handOver(QStringLiteral("/tmp/empty.png"), 3000); });
    QTimer::singleShot(5000, &program, &QEventLoop::quit);
    program.exec();
    EXPECT_TRUE(handedOver.get());
    EXPECT_EQ(received, QStringList{QStringLiteral("/tmp/empty.png")});
}

TEST(SingleInstanceTest, HandOverFailsWhenNoCopyAnswers)
{
    const SingleInstance nobody(uniqueName());
    EXPECT_FALSE(nobody.handOver(QStringLiteral("/tmp/a.png"), 200));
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
    const SingleInstance later(name);
    EXPECT_TRUE(handOverWhileServing(later, QStringLiteral("/tmp/a.png")));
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
        EXPECT_TRUE(handOverWhileServing(SingleInstance(stale), QStringLiteral("/tmp/a.png")));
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
