#include "shell/SingleInstance.h"

#include <QCoreApplication>
#include <QEventLoop>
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
