/*
 * Starts the built application twice and checks how the second process deals with the first. In
 * one test the running copy takes over a file and the clipboard keeps its text; in the other the
 * running copy is stopped and the second start has to fail. Both wait for the first copy's entry
 * in the private folder before the second starts, or the second could become the first. Results
 * are read from outside, through exit codes, window titles and xclip.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Two real quorvane processes on the test display, with a runtime, temporary
// and settings folder of their own so that a Quorvane the user runs is left alone.
class HandOverProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // A runtime directory is meant to be open to its owner alone.
        QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        environment_.insert(QStringLiteral("TMPDIR"), folder_.path());
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
        // Keeps the processes on X11, where xdotool can find their windows.
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }

    void TearDown() override
    {
        // Asks politely first and kills after 5 seconds. The last wait collects the process before
        // the folder it uses is removed.
        first_.terminate();
        if (!first_.waitForFinished(5000))
            first_.kill();
        first_.waitForFinished(2000);
    }

    // A failed assertion leaves only this helper, and the test carries on with its next line.
    void start(QProcess& process, const QStringList& arguments)
    {
        process.setProcessEnvironment(environment_);
        process.start(QStringLiteral(QUORVANE_PATH), arguments);
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    // Checks every 50 ms, for up to 15 seconds, for the entry that shows the first copy is up.
    bool waitForListeningCopy()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 15000) {
            if (QFileInfo::exists(folder_.filePath(QStringLiteral("Quorvane"))))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    static QString runTool(const QString& program, const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess tool;
        tool.start(program, arguments);
        tool.waitForStarted(5000);
        if (!input.isEmpty()) {
            tool.write(input);
            // Closing the channel tells the tool that its input has ended.
            tool.closeWriteChannel();
        }
        tool.waitForFinished(5000);
        // Trimmed so that a closing line break does not spoil comparisons or the check for empty
        // output.
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir folder_;
    QProcessEnvironment environment_;
    QProcess first_;
};

TEST_F(HandOverProcessTest, SecondStartHandsItsFileToTheRunningCopyAndLeavesTheClipboardAlone)
{
    // The space in the name shows whether the path survives the hand-over in one piece.
    const QString picture = folder_.filePath(QStringLiteral("handed over.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));

    start(first_, {});
    ASSERT_TRUE(waitForListeningCopy());

    // xclip stays behind as the owner of the selection until someone else takes it.
    QProcess::startDetached(QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("printf 'what the user copied' | xclip -selection clipboard -loops 1")});
    // The detached shell gives no sign when xclip owns the selection, so it gets a moment.
    QThread::msleep(300);

    QProcess second;
    // No shell is involved, so the quotes reach the program as part of the argument.
    start(second, {QLatin1Char('"') + picture + QLatin1Char('"')});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    QString found;
    QElapsedTimer timer;
    timer.start();
    // The second process may end before the first has opened the picture, so the search is
    // repeated until the title appears.
    while (found.isEmpty() && timer.elapsed() < 10000) {
        found = runTool(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^handed over.png - Quorvane$")});
        QThread::msleep(100);
    }
    EXPECT_FALSE(found.isEmpty()) << "the running copy did not open the handed-over picture";

    EXPECT_EQ(runTool(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                  QStringLiteral("-o")}),
        QStringLiteral("what the user copied"));
}

TEST_F(HandOverProcessTest, SecondStartEndsWithAnErrorWhenTheRunningCopyDoesNotAnswer)
{
    // A copy that holds the lock but hangs (stopped) never acknowledges.
    start(first_, {});
    ASSERT_TRUE(waitForListeningCopy());
    runTool(QStringLiteral("kill"), {QStringLiteral("-STOP"), QString::number(first_.processId())});

    QProcess second;
    start(second, {});
    // Kept and asserted only after the first copy runs again; a stopped process would not act on
    // the terminate signal in TearDown.
    const bool finished = second.waitForFinished(20000);
    runTool(QStringLiteral("kill"), {QStringLiteral("-CONT"), QString::number(first_.processId())});
    ASSERT_TRUE(finished);
    EXPECT_NE(second.exitCode(), 0);
}

}  // namespace
