#include "platform/x11/tests/PrivateSessionBus.h"
#include "shell/SingleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <cerrno>
#include <cstring>

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Descriptors allowed to the copy that 1,100 idle connections try to exhaust.
constexpr int kQuorvaneDescriptors = 96;

// Real quorvane processes on the test display, with a home, runtime,
// temporary and settings folder of their own so that a Quorvane the user
// runs is left alone.
class QuorvaneProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("HOME"), m_folder.path());
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
        m_environment.insert(QStringLiteral("TMPDIR"), m_folder.path());
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder.filePath(QStringLiteral("data")));
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }

    void TearDown() override
    {
        if (m_first.state() == QProcess::NotRunning)
            return;
        m_first.terminate();
        if (!m_first.waitForFinished(5000))
            m_first.kill();
        m_first.waitForFinished(2000);
    }

    QString settingsPath() const { return m_folder.filePath(QStringLiteral("config/Zelmo/Quorvane.conf")); }
    QString tempFolder() const { return m_folder.filePath(QStringLiteral("data/Zelmo/Quorvane/Temp")); }

    void writeSetting(const QString& key, const QVariant& value)
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.setValue(key, value);
    }

    // Captures go to numbered files from `firstFile` on, without sound,
    // flash or tray icon. Returns the files' folder, made here.
    QString captureQuietlyToFiles(const QString& firstFile)
    {
        const QString shots = m_folder.filePath(QStringLiteral("shots"));
        QDir().mkpath(shots);
        writeSetting(QStringLiteral("SendtoPage/SendFile"), 1);
        writeSetting(QStringLiteral("SendtoPage/FileOpt"), 0);
        writeSetting(QStringLiteral("File/FileNameAutoSave"), shots + u'/' + firstFile);
        writeSetting(QStringLiteral("NotifyPage/SoundEffect"), 0);
        writeSetting(QStringLiteral("NotifyPage/VisualEffect"), 0);
        writeSetting(QStringLiteral("QuorvaneSetup/SystemTrayIcon"), 0);
        return shots;
    }

    QByteArray settingsBytes() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void start(QProcess& process, const QStringList& arguments)
    {
        process.setProcessEnvironment(m_environment);
        process.start(QStringLiteral(QUORVANE_PATH), arguments);
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    bool waitForListeningCopy()
    {
        return waitFor([this] { return QFileInfo::exists(m_folder.filePath(QStringLiteral("Quorvane.socket"))); });
    }

    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QThread::msleep(100);
        }
        return true;
    }

    static QString runTool(const QString& program, const QStringList& arguments)
    {
        QProcess tool;
        tool.start(program, arguments);
        tool.waitForStarted(5000);
        tool.waitForFinished(15000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    // Ctrl+key as the user presses a hotkey.
    static void pressCtrlWith(const QString& key)
    {
        runTool(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("key"),
                                            key, QStringLiteral("keyup"), QStringLiteral("ctrl")});
    }

    static QStringList mainWindows(const QProcess& process)
    {
        const QString found =
            runTool(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--pid"), QString::number(process.processId()), QStringLiteral("--name"),
                     QStringLiteral("^Quorvane 10$")});
        return found.split(u'\n', Qt::SkipEmptyParts);
    }

    // After a capture the editor comes to the front with the picture, some
    // time after the file is written: a window raised before that is covered
    // again and loses the keyboard.
    bool waitForEditorInFront() const
    {
        return waitFor([this] {
            const QStringList windows = mainWindows(m_first);
            return windows.size() == 1 &&
                   runTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}) == windows[0];
        });
    }

    // The message boxes the process shows (their title is the program's name).
    static QStringList messageBoxes(const QProcess& process)
    {
        const QString found =
            runTool(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--pid"), QString::number(process.processId()), QStringLiteral("--name"),
                     QStringLiteral("^Quorvane$")});
        return found.split(u'\n', Qt::SkipEmptyParts);
    }

    // Return on the box, as the user answers it (a box that has only just
    // come up may miss it: callers try again while it is there).
    static void dismiss(const QString& box)
    {
        runTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
        runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    }

    // The window manager's close, as the user gives it.
    static void closeWindow(const QString& window)
    {
        runTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        runTool(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("alt"), QStringLiteral("key"),
                                            QStringLiteral("F4"), QStringLiteral("keyup"), QStringLiteral("alt")});
    }

    // A small picture at path (its folder made).
    static void makePicture(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(image.save(&file, "PNG"));
    }

    QStringList recentFiles() const
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        QStringList files;
        for (int i = 1; settings.contains(QStringLiteral("Recent File List/File%1").arg(i)); ++i)
            files.append(settings.value(QStringLiteral("Recent File List/File%1").arg(i)).toString());
        return files;
    }

    // Closes the first copy's window and waits for its end.
    void closeFirst()
    {
        const QStringList windows = mainWindows(m_first);
        ASSERT_EQ(windows.size(), 1);
        closeWindow(windows.first());
        ASSERT_TRUE(m_first.waitForFinished(15000)) << "the close did not end the program";
    }

    QTemporaryDir m_folder;
    QProcessEnvironment m_environment;
    QProcess m_first;
};

TEST_F(QuorvaneProcessTest, SecondStartHandsItsFileOverAndExitSavesAndCleansUp)
{
    const QString picture = m_folder.filePath(QStringLiteral("with spaces/handed over.png"));
    QDir().mkpath(QFileInfo(picture).path());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));
    // Closing the window ends the program instead of hiding it.
    writeSetting(QStringLiteral("QuorvaneSetup/SystemTrayIcon"), 0);

    start(m_first, {});
    ASSERT_TRUE(waitForListeningCopy());
    ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));
    EXPECT_TRUE(QFileInfo(tempFolder()).isDir());

    // xclip stays behind as the owner of the selection until someone else
    // takes it, or until it has answered twice: once to show it is serving,
    // once for the check at the end.
    QProcess::startDetached(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("printf 'what the user copied' | xclip -selection clipboard -loops 2")});
    const auto clipboardText = [] {
        return runTool(QStringLiteral("xclip"),
                       {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
    };
    ASSERT_TRUE(waitFor([&] { return clipboardText() == QStringLiteral("what the user copied"); }));
    const QByteArray settingsBefore = settingsBytes();

    QProcess second;
    start(second, {QLatin1Char('"') + picture + QLatin1Char('"')});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(settingsBytes(), settingsBefore) << "the second start wrote settings";
    EXPECT_EQ(clipboardText(), QStringLiteral("what the user copied"));

    const QStringList windows = mainWindows(m_first);
    ASSERT_EQ(windows.size(), 1);
    closeWindow(windows.first());
    ASSERT_TRUE(m_first.waitForFinished(15000)) << "the close did not end the program";
    EXPECT_EQ(m_first.exitCode(), 0);

    // The recent-file list written at exit shows what the running copy opened.
    QSettings settings(settingsPath(), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File1")).toString(), picture);
    EXPECT_EQ(settings.value(QStringLiteral("ListDrive/FirstLoad")).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(tempFolder()));
}

// Logout sends SIGHUP or SIGTERM, a terminal Ctrl+C SIGINT: each ends the
// program the way closing it does, with the settings saved and the socket,
// the lock and the temporary folder gone.
TEST_F(QuorvaneProcessTest, TerminationSignalsEndTheProgramInOrder)
{
    // With the tray icon on, closing the window only hides it: a signal must
    // end the program all the same.
    writeSetting(QStringLiteral("QuorvaneSetup/SystemTrayIcon"), 1);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        writeSetting(QStringLiteral("ListDrive/FirstLoad"), 1);
        start(m_first, {});
        ASSERT_TRUE(waitForListeningCopy());
        ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));
        ASSERT_EQ(::kill(pid_t(m_first.processId()), signal), 0);
        ASSERT_TRUE(m_first.waitForFinished(15000));
        EXPECT_EQ(m_first.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_first.exitCode(), 0);
        QSettings settings(settingsPath(), QSettings::IniFormat);
        EXPECT_EQ(settings.value(QStringLiteral("ListDrive/FirstLoad")).toInt(), 0) << "settings saved at exit";
        EXPECT_FALSE(QFileInfo::exists(tempFolder()));
        EXPECT_FALSE(QFileInfo::exists(m_folder.filePath(QStringLiteral("Quorvane.socket"))));
        EXPECT_FALSE(QFileInfo::exists(m_folder.filePath(QStringLiteral("Quorvane.lock"))));
    }
}

// A path typed in a terminal names a file in the folder the user is in, for
// the first copy and for one that hands it over alike.
TEST_F(QuorvaneProcessTest, RelativePathsOpenFromTheFolderEachCopyStartedIn)
{
    const QString pictures = m_folder.filePath(QStringLiteral("pictures"));
    const QString first = pictures + QStringLiteral("/first shot.png");
    const QString second = pictures + QStringLiteral("/later/second.png");
    QDir().mkpath(QFileInfo(second).path());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(first));
    ASSERT_TRUE(image.save(second));
    writeSetting(QStringLiteral("QuorvaneSetup/SystemTrayIcon"), 0);

    m_first.setWorkingDirectory(pictures);
    start(m_first, {QStringLiteral("first shot.png")});
    ASSERT_TRUE(waitForListeningCopy());
    ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));

    QProcess later;
    later.setWorkingDirectory(QFileInfo(second).path());
    start(later, {QStringLiteral("second.png")});
    ASSERT_TRUE(later.waitForFinished(10000));
    EXPECT_EQ(later.exitCode(), 0);
    // The running copy queues the open before it acknowledges, so the open
    // comes before the close below; a file that could not be opened would
    // hold the close up with its message.

    const QStringList windows = mainWindows(m_first);
    ASSERT_EQ(windows.size(), 1);
    closeWindow(windows.first());
    ASSERT_TRUE(m_first.waitForFinished(15000)) << "the close did not end the program";
    QSettings settings(settingsPath(), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File1")).toString(), second);
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File2")).toString(), first);
}

TEST_F(QuorvaneProcessTest, SecondStartSaysWhyAndEndsWithAnErrorWhenTheRunningCopyDoesNotAnswer)
{
    // A copy that holds the lock but hangs (stopped) never acknowledges.
    start(m_first, {});
    ASSERT_TRUE(waitForListeningCopy());
    runTool(QStringLiteral("kill"), {QStringLiteral("-STOP"), QString::number(m_first.processId())});

    QProcess second;
    start(second, {});
    const bool said = waitFor([&] { return !messageBoxes(second).isEmpty(); }, 20000);
    runTool(QStringLiteral("kill"), {QStringLiteral("-CONT"), QString::number(m_first.processId())});
    ASSERT_TRUE(said) << "the failed start said nothing";
    // A search for the boxes can come back empty while one still shows (it
    // was seen with a box waiting in its loop), so only the end of the
    // process ends the dismissing.
    for (int round = 0; round < 20 && second.state() != QProcess::NotRunning; ++round) {
        const QStringList shown = messageBoxes(second);
        if (!shown.isEmpty())
            dismiss(shown.first());
        second.waitForFinished(1000);
    }
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_NE(second.exitCode(), 0);
}

// Real hotkeys in another program: the hook library, the frame, the
// dispatcher, the grab, the file destination and the editor with My Work.
TEST_F(QuorvaneProcessTest, ScreenHotkeyInAnXtermSavesNumberedFilesAndOpensTheEditor)
{
    const QString shots = captureQuietlyToFiles(QStringLiteral("SHOT0000.JPG"));
    QFile existing(shots + QStringLiteral("/SHOT0001.jpg"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("the user's own file");
    existing.close();

    start(m_first, {});
    ASSERT_TRUE(waitForListeningCopy());
    ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));

    const QString title = QStringLiteral("hotkey-capture-") + QString::number(m_first.processId());
    QProcess xterm;
    xterm.start(QStringLiteral("xterm"),
                {QStringLiteral("-title"), title, QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("60")});
    ASSERT_TRUE(xterm.waitForStarted(5000));
    const QString window = runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                               QStringLiteral("--name"), title});
    ASSERT_FALSE(window.isEmpty());

    const QString first = shots + QStringLiteral("/SHOT0000.jpg"), second = shots + QStringLiteral("/SHOT0002.jpg");
    for (const QString& expected : {first, second}) {
        runTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("keydown"), QStringLiteral("1"),
                 QStringLiteral("keyup"), QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("ctrl")});
        EXPECT_TRUE(waitFor([&expected] { return QFileInfo(expected).size() > 0; })) << expected.toStdString();
    }
    xterm.kill();
    xterm.waitForFinished(5000);

    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "the user's own file");
    const QString screen = runTool(QStringLiteral("sh"),
                                   {QStringLiteral("-c"), QStringLiteral("xdpyinfo | awk '/dimensions:/ {print $2}'")});
    for (const QString& path : {first, second})
        EXPECT_EQ(runTool(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %wx%h"), path}),
                  QStringLiteral("JPEG ") + screen);
    // The editor took each capture and put it into My Work, saved from the editor.
    const QString store = m_folder.filePath(QStringLiteral("data/Zelmo/Quorvane/ImageDB"));
    EXPECT_TRUE(waitFor([&store] { return QDir(store).entryList({QStringLiteral("*.qvd")}, QDir::Files).size() == 2; }))
        << QDir(store).entryList().join(u' ').toStdString();

    const QStringList windows = mainWindows(m_first);
    ASSERT_EQ(windows.size(), 1);
    closeWindow(windows.first());
    ASSERT_TRUE(m_first.waitForFinished(15000)) << "the close did not end the program";
    // The next automatic name outlives the program.
    QSettings settings(settingsPath(), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("File/FileNameAutoSave")).toString().toStdString(),
              (shots + QStringLiteral("/SHOT0003.jpg")).toStdString());
}

// A program that is killed never reaches its exit: what changed is on disk
// already, so the next capture does not start from an old number.
TEST_F(QuorvaneProcessTest, TheNextFileNameIsKeptSoonAfterACaptureThoughTheProgramIsKilled)
{
    const QString shots = captureQuietlyToFiles(QStringLiteral("SHOT0000.png"));
    start(m_first, {});
    ASSERT_TRUE(waitForListeningCopy());
    ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));

    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("keydown"), QStringLiteral("1"),
             QStringLiteral("keyup"), QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("ctrl")});
    ASSERT_TRUE(waitFor([&shots] { return QFileInfo(shots + QStringLiteral("/SHOT0000.png")).size() > 0; }));
    const auto storedName = [this] {
        return QSettings(settingsPath(), QSettings::IniFormat)
            .value(QStringLiteral("File/FileNameAutoSave"))
            .toString();
    };
    EXPECT_TRUE(waitFor([&] { return storedName() == shots + QStringLiteral("/SHOT0001.png"); }))
        << storedName().toStdString();
    m_first.kill();
    m_first.waitForFinished(5000);
}

// The hotkey belongs to the capture alone: the xterm that has the focus
// receives nothing of Ctrl+1, with or without Num Lock and Caps Lock on,
// and each press captures exactly once.
TEST_F(QuorvaneProcessTest, ScreenHotkeyNeverReachesTheFocusedXtermAndCapturesOncePerPress)
{
    const QString shots = captureQuietlyToFiles(QStringLiteral("SHOT0000.JPG"));
    start(m_first, {});
    ASSERT_TRUE(waitForListeningCopy());
    ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));

    const QString typed = m_folder.filePath(QStringLiteral("typed.txt"));
    const QString title = QStringLiteral("hotkey-typing-") + QString::number(m_first.processId());
    QProcess xterm;
    xterm.start(QStringLiteral("xterm"), {QStringLiteral("-title"), title, QStringLiteral("-e"), QStringLiteral("sh"),
                                          QStringLiteral("-c"), QStringLiteral("exec cat > '%1'").arg(typed)});
    ASSERT_TRUE(xterm.waitForStarted(5000));
    const QString window = runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                               QStringLiteral("--name"), title});
    ASSERT_FALSE(window.isEmpty());
    const auto xdotool = [](const QString& arguments) { runTool(QStringLiteral("xdotool"), arguments.split(u' ')); };

    const struct {
        QString lock;
        QString shot;
    } cases[] = {
        {QString(), QStringLiteral("SHOT0000.jpg")},
        {QStringLiteral("Num_Lock"), QStringLiteral("SHOT0001.jpg")},
        {QStringLiteral("Caps_Lock"), QStringLiteral("SHOT0002.jpg")},
    };
    for (const auto& c : cases) {
        xdotool(QStringLiteral("windowactivate --sync ") + window);
        if (!c.lock.isEmpty())
            xdotool(QStringLiteral("key ") + c.lock);
        xdotool(QStringLiteral("keydown ctrl keydown 1 keyup 1 keyup ctrl"));
        if (!c.lock.isEmpty())
            xdotool(QStringLiteral("key ") + c.lock);
        const QString shot = shots + u'/' + c.shot;
        EXPECT_TRUE(waitFor([&shot] { return QFileInfo(shot).size() > 0; })) << c.lock.toStdString();
        EXPECT_TRUE(waitForEditorInFront()) << c.lock.toStdString();
    }
    xdotool(QStringLiteral("windowactivate --sync ") + window);
    xdotool(QStringLiteral("type end"));
    xdotool(QStringLiteral("key Return"));
    const auto typedText = [&typed] {
        QFile file(typed);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_TRUE(waitFor([&] { return typedText().endsWith("end\n"); })) << typedText().toStdString();
    EXPECT_EQ(typedText(), "end\n") << "the xterm received part of a hotkey";
    xterm.kill();
    xterm.waitForFinished(5000);
    EXPECT_EQ(QDir(shots).entryList(QDir::Files),
              QStringList(QStringList{QStringLiteral("SHOT0000.jpg"), QStringLiteral("SHOT0001.jpg"),
                                      QStringLiteral("SHOT0002.jpg")}));
}

// Escape on the region selection ends it, also with Ctrl of the hotkey still
// held: the hotkeys work again at once.
TEST_F(QuorvaneProcessTest, EscapeEndsARegionSelectionAndTheNextHotkeyCaptures)
{
    const QString shots = captureQuietlyToFiles(QStringLiteral("SHOT0000.png"));
    start(m_first, {});
    ASSERT_TRUE(waitForListeningCopy());
    ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));

    const auto xdotool = [](const QString& arguments) { runTool(QStringLiteral("xdotool"), arguments.split(u' ')); };
    const auto coverShown = [] {
        return !runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                    QStringLiteral("--name"), QStringLiteral("^CoverWindow2$")})
                    .isEmpty();
    };
    const struct {
        QString open, cancel, shot;
    } cases[] = {
        {QStringLiteral("keydown ctrl key 3 keyup ctrl"), QStringLiteral("key Escape"), QStringLiteral("SHOT0000.png")},
        {QStringLiteral("keydown ctrl key 3"), QStringLiteral("key Escape keyup ctrl"), QStringLiteral("SHOT0001.png")},
    };
    for (const auto& c : cases) {
        xdotool(c.open);
        ASSERT_TRUE(waitFor(coverShown)) << c.open.toStdString();
        xdotool(c.cancel);
        EXPECT_TRUE(waitFor([&coverShown] { return !coverShown(); })) << c.cancel.toStdString();
        xdotool(QStringLiteral("keydown ctrl key 1 keyup ctrl"));
        const QString shot = shots + u'/' + c.shot;
        EXPECT_TRUE(waitFor([&shot] { return QFileInfo(shot).size() > 0; })) << c.cancel.toStdString();
    }
}

// On a display without shared-memory images nothing can be grabbed: the window
// hotkey says so and writes no file (a white picture is no capture).
TEST_F(QuorvaneProcessTest, WindowHotkeyWithoutSharedMemorySaysSoAndWritesNothing)
{
    const QString harness = m_folder.filePath(QStringLiteral("no-shm-display"));
    struct Harness {
        QString folder;
        ~Harness() { runTool(QStringLiteral(QV_HARNESS_SCRIPTS "/stop"), {folder}); }
    } display{harness};
    QProcess starter;
    QProcessEnvironment starterEnvironment = QProcessEnvironment::systemEnvironment();
    starterEnvironment.insert(QStringLiteral("QV_HARNESS_XVFB_ARGS"), QStringLiteral("-extension MIT-SHM"));
    starter.setProcessEnvironment(starterEnvironment);
    starter.start(QStringLiteral(QV_HARNESS_SCRIPTS "/start"), {harness});
    ASSERT_TRUE(starter.waitForFinished(30000));
    ASSERT_EQ(starter.exitCode(), 0) << starter.readAll().toStdString();
    QFile displayFile(harness + QStringLiteral("/display"));
    ASSERT_TRUE(displayFile.open(QIODevice::ReadOnly));
    const QString name = QString::fromUtf8(displayFile.readAll()).trimmed();
    m_environment.insert(QStringLiteral("DISPLAY"), name);
    const auto onDisplay = [&name](const QString& program, QStringList arguments) {
        arguments.prepend(program);
        arguments.prepend(QStringLiteral("DISPLAY=") + name);
        return runTool(QStringLiteral("env"), arguments);
    };

    const QString shots = captureQuietlyToFiles(QStringLiteral("SHOT0000.png"));
    start(m_first, {});
    ASSERT_TRUE(waitForListeningCopy());

    QProcess xterm;
    xterm.setProcessEnvironment(m_environment);
    xterm.start(QStringLiteral("xterm"), {QStringLiteral("-title"), QStringLiteral("no-shm-capture"),
                                          QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("60")});
    ASSERT_TRUE(xterm.waitForStarted(5000));
    // Under load the search was seen to end at once with nothing found: it is
    // asked again until the window shows.
    QString window;
    ASSERT_TRUE(waitFor([&] {
        window = onDisplay(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                       QStringLiteral("--name"), QStringLiteral("no-shm-capture")});
        return !window.isEmpty();
    }));
    onDisplay(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    onDisplay(QStringLiteral("xdotool"),
              {QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("keydown"), QStringLiteral("2"),
               QStringLiteral("keyup"), QStringLiteral("2"), QStringLiteral("keyup"), QStringLiteral("ctrl")});
    const QString pid = QString::number(m_first.processId());
    EXPECT_TRUE(waitFor([&] {
        return !onDisplay(QStringLiteral("xdotool"),
                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid,
                           QStringLiteral("--name"), QStringLiteral("^Quorvane$")})
                    .isEmpty();
    })) << "no message came up";
    EXPECT_EQ(QDir(shots).entryList(QDir::Files), QStringList());
    xterm.kill();
    xterm.waitForFinished(5000);
    m_first.kill();
    m_first.waitForFinished(5000);
}

// The clipboard's picture through the frame's accelerator, into My Work.
TEST_F(QuorvaneProcessTest, PasteAsNewKeepsThePictureInMyWork)
{
    const QString picture = m_folder.filePath(QStringLiteral("pasted.png"));
    QImage image(48, 36, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    ASSERT_TRUE(image.save(picture));
    writeSetting(QStringLiteral("QuorvaneSetup/SystemTrayIcon"), 0);
    // In the foreground (-quiet): it serves the selection until the test
    // ends and goes with it, leaving nothing behind that holds the output.
    QProcess owner;
    owner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    owner.start(QStringLiteral("xclip"),
                {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                 QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-i"), picture});
    ASSERT_TRUE(owner.waitForStarted(5000));
    ASSERT_TRUE(waitFor([] {
        return runTool(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                                 QStringLiteral("-t"), QStringLiteral("TARGETS"), QStringLiteral("-o")})
            .contains(QStringLiteral("image/png"));
    }));

    start(m_first, {});
    ASSERT_TRUE(waitForListeningCopy());
    QStringList windows;
    ASSERT_TRUE(waitFor([&] { return (windows = mainWindows(m_first)).size() == 1; }));
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windows[0]});
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("keydown"), QStringLiteral("alt"),
             QStringLiteral("key"), QStringLiteral("v"), QStringLiteral("keyup"), QStringLiteral("alt"),
             QStringLiteral("keyup"), QStringLiteral("ctrl")});

    const QString store = m_folder.filePath(QStringLiteral("data/Zelmo/Quorvane/ImageDB"));
    const auto indexText = [&store] {
        QFile index(store + QStringLiteral("/ImageDB.XML"));
        return index.open(QIODevice::ReadOnly) ? index.readAll() : QByteArray();
    };
    // The record's files are written first and the index names it after them.
    ASSERT_TRUE(waitFor([&] {
        return indexText().contains("<RE><a>1</a>") && QFileInfo(store + QStringLiteral("/1.qvd")).size() > 0;
    })) << indexText().constData();
    const auto thumbnailPicture = [&store] {
        return runTool(QStringLiteral("identify"),
                       {QStringLiteral("-format"), QStringLiteral("%m %w %h"), store + QStringLiteral("/1.jpg")});
    };
    EXPECT_TRUE(waitFor([&] { return thumbnailPicture() == QStringLiteral("JPEG 48 36"); }))
        << thumbnailPicture().toStdString();
}

// Capture to File asking for the name, with nothing set up yet: the dialog
// proposes SHOT0000.JPG in the user's Documents folder, which does not exist
// yet, and Return saves the capture there.
TEST_F(QuorvaneProcessTest, CaptureToFileSavesIntoAFreshDocumentsFolderByDefault)
{
    writeSetting(QStringLiteral("SendtoPage/SendFile"), 1);
    writeSetting(QStringLiteral("SendtoPage/FileOpt"), 1);
    writeSetting(QStringLiteral("NotifyPage/SoundEffect"), 0);
    writeSetting(QStringLiteral("NotifyPage/VisualEffect"), 0);
    writeSetting(QStringLiteral("QuorvaneSetup/SystemTrayIcon"), 0);
    start(m_first, {});
    ASSERT_TRUE(waitForListeningCopy());
    ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));

    pressCtrlWith(QStringLiteral("1"));
    QString dialog;
    ASSERT_TRUE(waitFor([&] {
        dialog = runTool(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--pid"), QString::number(m_first.processId()), QStringLiteral("--name"),
                          QStringLiteral("^Save As$")});
        return !dialog.isEmpty();
    })) << "no save dialog";
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog});
    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});

    const QString saved = m_folder.filePath(QStringLiteral("Documents/SHOT0000.JPG"));
    ASSERT_TRUE(waitFor([&saved] { return QFileInfo(saved).size() > 0; }));
    EXPECT_TRUE(runTool(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m"), saved})
                    .startsWith(QStringLiteral("JPEG")));
}

// A session started by its hotkey (Ctrl+F12) in an xterm, with the stored
// interval, limit and the default file pattern <Documents>/temp.jpg: the
// shots are the xterm with its frame, the end comes with the report, and a
// second press ends a session that its time limit would not end yet.
TEST_F(QuorvaneProcessTest, SessionHotkeyShootsTheActiveXtermUntilItsLimitOrTheNextPress)
{
    const struct {
        const char* name;
        int second, limitType, pressesAfterFirstShot;
        QStringList files;
    } cases[] = {
        {"two shots", 1, 0, 0, {QStringLiteral("temp00001.jpg"), QStringLiteral("temp00002.jpg")}},
        {"stopped after one shot", 3, 1, 1, {QStringLiteral("temp00001.jpg")}},
    };
    QDir documents(m_folder.filePath(QStringLiteral("Documents")));
    const auto press = [] { pressCtrlWith(QStringLiteral("F12")); };
    for (const auto& c : cases) {
        documents.removeRecursively();
        ASSERT_TRUE(documents.mkpath(QStringLiteral(".")));
        writeSetting(QStringLiteral("SessionCaptures/Second"), c.second);
        writeSetting(QStringLiteral("SessionCaptures/LimitShot"), 2);
        writeSetting(QStringLiteral("SessionCaptures/LimitType"), c.limitType);
        writeSetting(QStringLiteral("SessionCaptures/LimitMinute"), 100);
        writeSetting(QStringLiteral("NotifyPage/SoundEffect"), 0);
        writeSetting(QStringLiteral("NotifyPage/VisualEffect"), 0);
        writeSetting(QStringLiteral("QuorvaneSetup/SystemTrayIcon"), 0);
        start(m_first, {});
        ASSERT_TRUE(waitForListeningCopy());
        ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));

        const QString title = QStringLiteral("session-") + QString::number(m_first.processId());
        QProcess xterm;
        xterm.start(QStringLiteral("xterm"), {QStringLiteral("-title"), title, QStringLiteral("-e"),
                                              QStringLiteral("sleep"), QStringLiteral("60")});
        ASSERT_TRUE(xterm.waitForStarted(5000));
        const QString window = runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                                   QStringLiteral("--name"), title});
        ASSERT_FALSE(window.isEmpty());
        runTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        // The client's size widened by the window manager's frame extents.
        const QString frame = runTool(
            QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral("eval $(xwininfo -id %1 | awk '/Width:/ {print \"w=\" $2} /Height:/ {print \"h=\" $2}'); "
                            "set -- $(xprop -id %1 _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'); "
                            "echo $((w + $1 + $2))x$((h + $3 + $4))")
                 .arg(window)});
        ASSERT_TRUE(frame.contains(u'x')) << frame.toStdString();

        press();
        if (c.pressesAfterFirstShot) {
            ASSERT_TRUE(waitFor([&] { return documents.exists(c.files.first()); })) << c.name;
            press();
        }
        EXPECT_TRUE(waitFor([this] { return !messageBoxes(m_first).isEmpty(); })) << c.name << ": no report";
        // Longer than an interval: a session that went on would shoot again.
        QThread::sleep(unsigned(c.second) + 1);
        EXPECT_EQ(documents.entryList(QDir::Files, QDir::Name), c.files) << c.name;
        for (const QString& name : c.files)
            EXPECT_EQ(runTool(QStringLiteral("identify"),
                              {QStringLiteral("-format"), QStringLiteral("%m %wx%h"), documents.filePath(name)}),
                      QStringLiteral("JPEG ") + frame)
                << c.name;
        for (const QString& box : messageBoxes(m_first))
            dismiss(box);
        xterm.kill();
        xterm.waitForFinished(5000);
        closeFirst();
    }
}

// Names are carried exactly: a newline or a trailing space is part of the
// name, and each of two arguments is a file of its own. Look-alike files are
// there so that a name changed on the way would open the wrong one quietly.
TEST_F(QuorvaneProcessTest, EachArgumentOpensTheFileItNamesExactly)
{
    const QString pictures = m_folder.filePath(QStringLiteral("pictures")) + u'/';
    for (const char* name : {"new\nline.png", "new line.png", "trailing.png ", "trailing.png", "two.png", "one.png"})
        makePicture(pictures + QString::fromUtf8(name));
    writeSetting(QStringLiteral("QuorvaneSetup/SystemTrayIcon"), 0);

    start(m_first, {pictures + QStringLiteral("new\nline.png")});
    ASSERT_TRUE(waitForListeningCopy());
    ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));
    QProcess later;
    later.setWorkingDirectory(pictures);
    start(later, {QStringLiteral("trailing.png "), QStringLiteral("two.png"), pictures + QStringLiteral("one.png")});
    ASSERT_TRUE(later.waitForFinished(10000));
    EXPECT_EQ(later.exitCode(), 0);
    closeFirst();
    EXPECT_EQ(recentFiles(),
              (QStringList{pictures + QStringLiteral("one.png"), pictures + QStringLiteral("two.png"),
                           pictures + QStringLiteral("trailing.png "), pictures + QStringLiteral("new\nline.png")}));
}

// Copies started together: one takes the lock, and each of the others waits
// until it listens and hands its file over.
TEST_F(QuorvaneProcessTest, CopiesStartedTogetherAllReachTheOneThatRuns)
{
    writeSetting(QStringLiteral("QuorvaneSetup/SystemTrayIcon"), 0);
    constexpr int kCopies = 20;
    QStringList pictures;
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < kCopies; ++i) {
        pictures.append(m_folder.filePath(QStringLiteral("together/%1.png").arg(i)));
        makePicture(pictures.last());
        copies.push_back(std::make_unique<QProcess>());
    }
    for (int i = 0; i < kCopies; ++i)
        start(*copies[size_t(i)], {pictures[i]});
    int running = -1;
    for (int i = 0; i < kCopies; ++i) {
        if (!copies[size_t(i)]->waitForFinished(20000)) {
            EXPECT_EQ(running, -1) << "two copies run";
            running = i;
            continue;
        }
        EXPECT_EQ(copies[size_t(i)]->exitCode(), 0) << "copy " << i << " lost its file";
    }
    ASSERT_NE(running, -1);
    QProcess& winner = *copies[size_t(running)];
    const QStringList windows = mainWindows(winner);
    ASSERT_EQ(windows.size(), 1);
    closeWindow(windows.first());
    ASSERT_TRUE(winner.waitForFinished(15000));
    // The list keeps the last eight files opened, each once.
    const QStringList recent = recentFiles();
    EXPECT_EQ(recent.size(), 8);
    EXPECT_EQ(QSet<QString>(recent.begin(), recent.end()).size(), recent.size());
    for (const QString& file : recent)
        EXPECT_TRUE(pictures.contains(file)) << file.toStdString();
}

// A lock file no running copy holds gives way; one that cannot be used at
// all stops the start with a message saying why.
TEST_F(QuorvaneProcessTest, DamagedLockFilesGiveWayAndAFailedStartSaysWhy)
{
    const QString lock = m_folder.filePath(QStringLiteral("Quorvane.lock"));
    const struct {
        const char* what;
        QByteArray content;
    } stale[] = {
        {"another host", QByteArray::number(qint64(getpid())) + "\nquorvane\nsome-other-host\n"},
        {"garbage", QByteArray("\xff\xfe\x01garbage\n\n\n", 12)},
        {"nothing", QByteArray()},
    };
    for (const auto& c : stale) {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
        file.close();
        QProcess copy;
        start(copy, {});
        EXPECT_TRUE(waitFor([&] { return mainWindows(copy).size() == 1; })) << c.what;
        copy.kill();
        copy.waitForFinished(5000);
    }

    QFile::remove(lock);
    ASSERT_TRUE(QDir().mkpath(lock + QStringLiteral("/in the way")));
    QProcess copy;
    start(copy, {});
    QStringList boxes;
    ASSERT_TRUE(waitFor([&] { return !(boxes = messageBoxes(copy)).isEmpty(); })) << "the failed start said nothing";
    while (copy.state() != QProcess::NotRunning && !messageBoxes(copy).isEmpty()) {
        dismiss(boxes.first());
        copy.waitForFinished(1000);
    }
    copy.waitForFinished(10000);
    ASSERT_EQ(copy.state(), QProcess::NotRunning);
    EXPECT_NE(copy.exitCode(), 0);
    EXPECT_TRUE(mainWindows(copy).isEmpty());
}

// 1,100 connections that send nothing, against a copy with few descriptors:
// they are closed after a short time, and a hand-over still gets through.
TEST_F(QuorvaneProcessTest, IdleConnectionsNeitherExhaustNorEndTheHandOver)
{
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, 2048);
    limit.rlim_max = std::max(limit.rlim_max, limit.rlim_cur);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    struct Restore {
        rlimit limit;
        ~Restore() { setrlimit(RLIMIT_NOFILE, &limit); }
    } restore{saved};

    const QString picture = m_folder.filePath(QStringLiteral("after the flood.png"));
    makePicture(picture);
    writeSetting(QStringLiteral("QuorvaneSetup/SystemTrayIcon"), 0);
    m_first.setProcessEnvironment(m_environment);
    m_first.start(QStringLiteral("prlimit"),
                  {QStringLiteral("--nofile=%1").arg(kQuorvaneDescriptors), QStringLiteral(QUORVANE_PATH)});
    ASSERT_TRUE(m_first.waitForStarted(5000));
    ASSERT_TRUE(waitForListeningCopy());
    ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(m_folder.filePath(QStringLiteral("Quorvane.socket")));
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // A full backlog answers EAGAIN until the copy has accepted: try again
    // for a while, as a flood would.
    std::vector<int> idle;
    QElapsedTimer flooding;
    flooding.start();
    for (int i = 0; i < 1100; ++i) {
        const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ASSERT_GE(descriptor, 0);
        int result = 0;
        while ((result = connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address)) != 0 &&
               errno == EAGAIN && flooding.elapsed() < 10000)
            QThread::usleep(500);
        if (result == 0)
            idle.push_back(descriptor);
        else
            close(descriptor);
    }
    EXPECT_GT(idle.size(), 1000u);

    QProcess later;
    start(later, {picture});
    ASSERT_TRUE(later.waitForFinished(20000));
    EXPECT_EQ(later.exitCode(), 0);
    // Every idle connection has been closed by the running copy by now.
    QThread::msleep(3000);
    int closed = 0;
    for (const int descriptor : idle) {
        char byte = 0;
        closed += recv(descriptor, &byte, 1, 0) == 0 ? 1 : 0;
        close(descriptor);
    }
    EXPECT_EQ(closed, int(idle.size()));
    closeFirst();
    EXPECT_EQ(recentFiles().value(0), picture);
}

// Hand-overs of files that cannot be opened, one after another: one box is
// up at a time, and the files that failed meanwhile are named together.
TEST_F(QuorvaneProcessTest, ManyFailedHandOversShowOneBoxAtATime)
{
    start(m_first, {});
    ASSERT_TRUE(waitForListeningCopy());
    ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));
    SingleInstance later(QStringLiteral("Quorvane"), m_folder.path());
    for (int i = 0; i < 300; ++i) {
        const QString bad = m_folder.filePath(QStringLiteral("bad/%1.png").arg(i));
        QDir().mkpath(QFileInfo(bad).path());
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        ASSERT_EQ(later.handOver({bad}), SingleInstance::HandOver::Delivered) << i;
    }
    QStringList boxes;
    ASSERT_TRUE(waitFor([&] { return !(boxes = messageBoxes(m_first)).isEmpty(); }));
    QThread::msleep(500);
    EXPECT_EQ(messageBoxes(m_first).size(), 1);
    // The first file's own message, then the one that names the others.
    QSet<QString> shown;
    for (int tries = 0; tries < 20 && !(boxes = messageBoxes(m_first)).isEmpty(); ++tries) {
        EXPECT_EQ(boxes.size(), 1);
        shown.insert(boxes.first());
        dismiss(boxes.first());
        waitFor([&] { return messageBoxes(m_first) != boxes; }, 2000);
    }
    EXPECT_EQ(shown.size(), 2);
}

}  // namespace

// Menu Capture through the program's own hotkey (Ctrl+4) while a Qt program's
// context menu is open: the file holds exactly the menu as the screen showed
// it (with the one-pixel margin its outline gives). Without a menu the
// program says so and writes nothing.
TEST_F(QuorvaneProcessTest, MenuHotkeySavesTheOpenContextMenuAndSaysSoWhenNoneIsOpen)
{
    const QString shots = captureQuietlyToFiles(QStringLiteral("MENU0000.PNG"));
    writeSetting(QStringLiteral("CapturePage/HideMouse"), 1);
    start(m_first, {});
    ASSERT_TRUE(waitForListeningCopy());
    ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));

    QProcess helper;
    helper.start(QStringLiteral(MENU_HELPER), {QStringLiteral("300"), QStringLiteral("200")});
    ASSERT_TRUE(helper.waitForStarted(5000));
    const auto nextLine = [&helper](const QByteArray& kind) {
        QList<QByteArray> fields;
        waitFor([&] {
            while (helper.canReadLine() || helper.waitForReadyRead(100)) {
                const QByteArray line = helper.readLine().trimmed();
                if (line.startsWith(kind + ' ')) {
                    fields = line.split(' ');
                    return true;
                }
            }
            return false;
        });
        return fields;
    };
    const QList<QByteArray> window = nextLine("window");
    ASSERT_EQ(window.size(), 2);
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window[1]});
    runTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("500"),
                                        QStringLiteral("400"), QStringLiteral("click"), QStringLiteral("3")});
    const QList<QByteArray> menu = nextLine("menu");
    ASSERT_EQ(menu.size(), 5);
    QThread::msleep(300);
    const QString grabPath = m_folder.filePath(QStringLiteral("root.png"));
    runTool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), grabPath});
    const QRect expected =
        QRect(menu[1].toInt(), menu[2].toInt(), menu[3].toInt(), menu[4].toInt()).adjusted(-1, -1, 1, 1);
    pressCtrlWith(QStringLiteral("4"));
    const QString file = shots + QStringLiteral("/MENU0000.png");
    ASSERT_TRUE(waitFor([&file] { return QFileInfo(file).size() > 0; }))
        << QDir(shots).entryList().join(u' ').toStdString();
    const QImage picture = QImage(file).convertToFormat(QImage::Format_RGB32);
    const QImage grab = QImage(grabPath).convertToFormat(QImage::Format_RGB32).copy(expected);
    ASSERT_EQ(picture.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            differing += picture.pixel(x, y) != grab.pixel(x, y);
    EXPECT_EQ(differing, 0) << "the picture is the menu as the screen showed it";
    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    QThread::msleep(300);

    pressCtrlWith(QStringLiteral("4"));
    ASSERT_TRUE(waitFor([this] { return !messageBoxes(m_first).isEmpty(); })) << "no message that no menu is found";
    EXPECT_EQ(QDir(shots).entryList(QDir::Files), QStringList{QStringLiteral("MENU0000.png")});
    helper.kill();
    helper.waitForFinished(5000);
    for (const QString& box : messageBoxes(m_first))
        dismiss(box);
}

namespace {

// How many rows from the top of the picture are the document's rows in
// order (the picture may be wider: the scroll bar stays at its right).
int documentRowsFromTop(const QImage& picture, const QImage& document)
{
    if (picture.width() < document.width())
        return 0;
    const qsizetype bytes = qsizetype(document.width()) * 4;
    int rows = 0;
    while (rows < picture.height() && rows < document.height() &&
           std::memcmp(picture.constScanLine(rows), document.constScanLine(rows), size_t(bytes)) == 0)
        ++rows;
    return rows;
}

}  // namespace

// Without an accessibility bus the Document Capture scrolls a Qt view with
// the wheel; the picture is the whole document, row for row. A key pressed
// during a second capture ends it early with the rows taken so far. With
// the view's accessibility on, its scroll bar is stepped instead and cut
// off the picture.
TEST_F(QuorvaneProcessTest, DocumentHotkeyScrollsAViewIntoOnePictureOfTheWholeDocument)
{
    m_environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    const QString shots = captureQuietlyToFiles(QStringLiteral("SHOT0000.png"));
    const QString documentPath = m_folder.filePath(QStringLiteral("document.png"));
    QProcess view;
    QStringList shown;
    QString middle;
    const auto startProgramAndView = [&] {
        start(m_first, {});
        ASSERT_TRUE(waitForListeningCopy());
        ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));
        view.setProcessEnvironment(m_environment);
        view.start(QStringLiteral(NOISE_DOCUMENT_HELPER), {documentPath});
        ASSERT_TRUE(view.waitForStarted(5000));
        ASSERT_TRUE(view.waitForReadyRead(10000));
        shown = QString::fromUtf8(view.readLine()).split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(shown.size(), 5);
        middle = QString::number(shown[1].toInt() + shown[3].toInt() / 2) + u' ' +
                 QString::number(shown[2].toInt() + shown[4].toInt() / 2);
    };
    const auto stopProgramAndView = [&] {
        view.kill();
        view.waitForFinished(5000);
        m_first.terminate();
        ASSERT_TRUE(m_first.waitForFinished(15000));
    };
    startProgramAndView();
    const QImage document = QImage(documentPath).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(document.isNull());

    const auto capture = [&](const QString& path, const std::function<void()>& during) {
        runTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), shown[0]});
        pressCtrlWith(QStringLiteral("0"));
        QThread::msleep(1500);
        runTool(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("xdotool mousemove ") + middle + QStringLiteral(" click 1")});
        during();
        EXPECT_TRUE(waitFor([&path] { return QFileInfo(path).size() > 0; }, 60000)) << path.toStdString();
        QThread::msleep(500);
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    };

    const QImage whole = capture(shots + QStringLiteral("/SHOT0000.png"), [] {});
    EXPECT_EQ(whole.height(), document.height());
    EXPECT_EQ(documentRowsFromTop(whole, document), document.height());
    // The view's scroll bar, which no glyph finder knows, stays at the right.
    EXPECT_GT(whole.width(), document.width());

    // Back to the top.
    runTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("xdotool mousemove ") + middle +
                                                             QStringLiteral(" click --repeat 60 --delay 5 4")});
    const QImage part = capture(shots + QStringLiteral("/SHOT0001.png"), [this] {
        QThread::msleep(2500);
        runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
    });
    EXPECT_LT(part.height(), document.height());
    EXPECT_GT(part.height(), 420);
    EXPECT_EQ(documentRowsFromTop(part, document), part.height());
    stopProgramAndView();

    platform::test::PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    m_environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    startProgramAndView();
    const QImage stepped = capture(shots + QStringLiteral("/SHOT0002.png"), [] {});
    EXPECT_EQ(stepped.width(), document.width());
    EXPECT_EQ(stepped.height(), document.height());
    EXPECT_EQ(documentRowsFromTop(stepped, document), document.height());
    stopProgramAndView();
}

// The Interactive hotkey, then a click on the view; each wheel notch the
// user turns is taken at the next left click, and a right click ends the
// capture. Vertically the picture is the document's rows seen, in order;
// with Direction 1 on a view that scrolls sideways, its columns.
TEST_F(QuorvaneProcessTest, InteractiveHotkeyTakesWhatEachClickRevealsInBothDirections)
{
    m_environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    const QString shots = captureQuietlyToFiles(QStringLiteral("SHOT0000.png"));
    const struct {
        int direction;
        const char* wheel;
        QStringList helperArguments;
    } cases[] = {{0, "5", {}}, {1, "7", {QStringLiteral("wide")}}};
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        writeSetting(QStringLiteral("InteractPage/Direction"), c.direction);
        start(m_first, {});
        ASSERT_TRUE(waitForListeningCopy());
        ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));

        const QString documentPath = m_folder.filePath(QStringLiteral("document.png"));
        QProcess view;
        view.setProcessEnvironment(m_environment);
        view.start(QStringLiteral(NOISE_DOCUMENT_HELPER), QStringList{documentPath} + c.helperArguments);
        ASSERT_TRUE(view.waitForStarted(5000));
        ASSERT_TRUE(view.waitForReadyRead(10000));
        const QStringList shown = QString::fromUtf8(view.readLine()).split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(shown.size(), 5);
        const QString middle = QString::number(shown[1].toInt() + shown[3].toInt() / 2) + u' ' +
                               QString::number(shown[2].toInt() + shown[4].toInt() / 2);
        const QImage document = QImage(documentPath).convertToFormat(QImage::Format_RGB32);

        runTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), shown[0]});
        pressCtrlWith(QStringLiteral("F11"));
        QThread::msleep(1500);
        runTool(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("xdotool mousemove ") + middle + QStringLiteral(" click 1")});
        QThread::msleep(1500);
        for (int round = 0; round < 3; ++round) {
            runTool(QStringLiteral("xdotool"), {QStringLiteral("click"), QString::fromLatin1(c.wheel)});
            QThread::msleep(400);
            runTool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
            QThread::msleep(1200);
        }
        runTool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("3")});
        const QString path = shots + QStringLiteral("/SHOT000%1.png").arg(file++);
        EXPECT_TRUE(waitFor([&path] { return QFileInfo(path).size() > 0; }, 30000)) << path.toStdString();
        QThread::msleep(500);
        QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull());
        // Three notches of three line steps of 20 pixels past the view.
        QImage seen = document;
        if (c.direction == 1) {
            const QTransform turn = QTransform().rotate(90);
            picture = picture.copy(0, 0, picture.width(), document.height()).transformed(turn);
            seen = document.transformed(turn);
        }
        const int viewLength = c.direction == 1 ? shown[3].toInt() : shown[4].toInt();
        EXPECT_EQ(picture.height(), viewLength + 3 * 60);
        EXPECT_EQ(documentRowsFromTop(picture, seen), picture.height());
        view.kill();
        view.waitForFinished(5000);
        m_first.terminate();
        ASSERT_TRUE(m_first.waitForFinished(15000));
    }
}

// less on xterm's alternate screen ignores the wheel: after a second without
// progress the Document Capture sends Down keys, whose releases the hooks
// report like the user's without ending the capture. The picture runs from
// the first screenful to less's last, one text line per file line.
TEST_F(QuorvaneProcessTest, DocumentHotkeyScrollsLessInAnXtermWithDownKeys)
{
    m_environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    const QString shots = captureQuietlyToFiles(QStringLiteral("SHOT0000.png"));
    start(m_first, {});
    ASSERT_TRUE(waitForListeningCopy());
    ASSERT_TRUE(waitFor([this] { return mainWindows(m_first).size() == 1; }));

    const QString lines = m_folder.filePath(QStringLiteral("lines.txt"));
    runTool(QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("seq -f 'line %g of the file' 1 300 > ") + lines});
    const QString title = QStringLiteral("less-") + QString::number(m_first.processId());
    QProcess xterm;
    xterm.start(QStringLiteral("xterm"),
                {QStringLiteral("-title"), title, QStringLiteral("-geometry"), QStringLiteral("80x24+100+80"),
                 QStringLiteral("-e"), QStringLiteral("less"), lines});
    ASSERT_TRUE(xterm.waitForStarted(5000));
    const QString window = runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                               QStringLiteral("--name"), title})
                               .section(u'\n', 0, 0);
    ASSERT_FALSE(window.isEmpty());
    // xterm's only child window is its terminal.
    const QString terminal =
        runTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("xwininfo -children -id ") + window +
                                                                 QStringLiteral(" | awk '/^ +0x/ {print $1; exit}'")});
    ASSERT_FALSE(terminal.isEmpty());
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    QThread::msleep(1000);
    const auto grabTerminal = [&](const QString& name) {
        const QString path = m_folder.filePath(name);
        runTool(QStringLiteral("import"), {QStringLiteral("-window"), terminal, path});
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    };
    const QImage firstScreen = grabTerminal(QStringLiteral("first.png"));
    ASSERT_FALSE(firstScreen.isNull());

    pressCtrlWith(QStringLiteral("0"));
    QThread::msleep(1500);
    runTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("250"),
                                        QStringLiteral("click"), QStringLiteral("1")});
    const QString path = shots + QStringLiteral("/SHOT0000.png");
    ASSERT_TRUE(waitFor([&path] { return QFileInfo(path).size() > 0; }, 90000));
    // Raised before the editor comes forward, the terminal would be covered
    // again in part of the last grab.
    ASSERT_TRUE(waitForEditorInFront());
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    QThread::msleep(1000);
    const QImage lastScreen = grabTerminal(QStringLiteral("last.png"));
    const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
    xterm.kill();
    xterm.waitForFinished(5000);

    ASSERT_EQ(picture.width(), firstScreen.width());
    const int height = firstScreen.height();
    // 24 text lines and a border of 2 pixels around them.
    const double lineHeight = (height - 4) / 24.0;
    // The last text line is less's prompt, with xterm's cursor in it, which
    // changes with the focus: the lines above it are compared.
    const int text = height - 2 - int(lineHeight + 0.5);
    EXPECT_EQ(documentRowsFromTop(picture, firstScreen), text);
    EXPECT_GE(documentRowsFromTop(picture.copy(0, picture.height() - height, picture.width(), height), lastScreen),
              text);
    EXPECT_NEAR((picture.height() - 4) / lineHeight, 301.0, 1.0);
}
