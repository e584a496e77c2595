/*
 * Runs timed capture sessions against a desktop in memory and checks at which ticks shots are
 * taken, which files appear and which boxes are shown. A CAPTURE_SESSION request to the dispatcher
 * starts a session, and a second one stops it. The tests call FrameTimerTick themselves, so no
 * real time has to pass, and follow the progress in globals such as g_nSessionShots. loadSettings
 * has to come before the request, since it sets the interval, the limits, the target folder and
 * the screen rectangle.
 */
#include "capture/CaptureMode.h"
#include "capture/CaptureSession.h"
#include "capture/CaptureState.h"
#include "capture/GrabSources.h"
#include "capture/ShutterSound.h"
#include "capture/tests/MemoryDesktop.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"
#include "settings/ExplorerSettings.h"
#include "settings/SettingsLoader.h"
#include "shell/FrameTimer.h"
#include "shell/LoadedSettings.h"
#include "shell/dispatch/CaptureDispatchHost.h"
#include "shell/dispatch/CaptureDispatcher.h"
#include "shell/dispatch/CaptureSessions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr platform::WindowId kActive = 0x500001;
const QString kSavingError = QStringLiteral("File Saving Error");

class QuietHost final : public CaptureDispatchHost {
public:
    void HideToTray() override {}
    void SetCursor(int) override {}
    void Beep() override {}
    int PassLeftButtonStatus(int suspend) override { return suspend; }
};

class SoundCounter final : public ShutterSoundPlayer {
public:
    explicit SoundCounter(int& played) : m_played(played) {}
    void play(const QString&) override { ++m_played; }

private:
    // Belongs to the fixture, so the player must be taken out before the fixture is destroyed;
    // TearDown does that.
    int& m_played;
};

// Answers every box at once, but lets a test act while one is open: the
// timer keeps running under a real modal box.
class OpenBoxes final : public platform::MessageService {
public:
    // Becomes the message service on construction and hands the role back on destruction.
    OpenBoxes() : m_previous(platform::setMessageService(this)) {}
    ~OpenBoxes() override { platform::setMessageService(m_previous); }
    int show(const platform::MessageRequest& request) override
    {
        texts.push_back(request.text);
        ids.push_back(request.id);
        ++open;
        // A box shown from within whileOpen would raise open to 2, so a final value of 1 proves
        // that no two boxes overlapped.
        mostOpen = std::max(mostOpen, open);
        if (whileOpen)
            whileOpen(request);
        --open;
        return platform::IDOK;
    }

    std::vector<QString> texts;
    std::vector<uint32_t> ids;
    std::function<void(const platform::MessageRequest&)> whileOpen;
    int open = 0;
    int mostOpen = 0;

private:
    platform::MessageService* m_previous;
};

// Sessions as the program runs them: code 15 through the dispatcher, the
// clock on the frame's timer, the shots of the capture engine on a desktop
// held in memory, the settings from a store under a home of the test's own.
class SessionRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_savedHome = qgetenv("HOME");
        // Has to happen before loadSettings looks up the special folders, or the shots would go to
        // the real Documents folder.
        qputenv("HOME", m_home.path().toLocal8Bit());
        g_bSessionRunning = g_bCapturePending = g_bGrabBusy = g_bAutoScrollRunning = false;
        m_previousPlayer = SetShutterSoundPlayer(std::make_unique<SoundCounter>(sounds));
        m_savedModuleFolder = g_szModuleFolder;
        g_szModuleFolder = QFileInfo(QStringLiteral(QUORVANE_PATH)).absolutePath();
        desktop.active = kActive;
        // The numbers are left, top, right and bottom: 110 - 10 by 80 - 20 gives the 100x60
        // pictures the first test expects.
        desktop.frames[kActive] = {10, 20, 110, 80};
    }
    void TearDown() override
    {
        SetShutterSoundPlayer(std::move(m_previousPlayer));
        g_szModuleFolder = m_savedModuleFolder;
        qputenv("HOME", m_savedHome);
        g_bSessionRunning = g_bCapturePending = false;
        platform::setUserSettings(platform::SettingsStore::inMemory());
    }

    // The stored SessionCaptures values, loaded as at start-up; the
    // Documents folder is made, as a desktop has it.
    void loadSettings(const std::map<QString, int32_t>& values)
    {
        // A new store on each call keeps values of an earlier call out; a name that is not given
        // is missing from the store, and the loader has to fall back to its default.
        auto store = platform::SettingsStore::inMemory();
        for (const auto& [name, value] : values)
            store->writeInt(QStringLiteral("SessionCaptures"), name, value);
        platform::setUserSettings(std::move(store));
        g_ExplorerSettings.folders = FindSpecialFolders();
        LoadAllSettings(ExplorerSettingsSources());
        documents = QDir(g_ExplorerSettings.folders.documentsPath);
        // Stops here if the folder is not below the temporary home, before anything is created in
        // it.
        ASSERT_TRUE(documents.path().startsWith(m_home.path()));
        ASSERT_TRUE(documents.mkpath(QStringLiteral(".")));
        g_DisplayMetrics.virtualScreen = desktop.ScreenRect();
    }

    void request15() { dispatcher.OnCaptureRequest(CAPTURE_SESSION, 0); }

    // Runs the timer until the session ends or the ticks run out; the ticks
    // (counted from the start of this run) at which a shot was taken.
    std::vector<int> run(int ticks)
    {
        std::vector<int> shots;
        // Ticks count from 1, so a shot on the tenth call is recorded as 10. The running flag is
        // read before each tick, so the tick that ends the session still has its shot recorded.
        for (int tick = 1; tick <= ticks && g_bSessionRunning; ++tick) {
            const int32_t before = g_nSessionShots;
            FrameTimerTick(&dispatcher);
            if (g_nSessionShots != before)
                shots.push_back(tick);
        }
        return shots;
    }

    // Sorted by name, which for the zero-padded numbers is also the order in which they were given
    // out.
    QStringList files() const { return documents.entryList(QDir::Files, QDir::Name); }

    static QString identify(const QString& path)
    {
        // The external tool judges the format by the file's content and not by its extension. If
        // it cannot be started, the result is an empty string and the comparison in the test
        // fails.
        QProcess tool;
        tool.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %wx%h"), path});
        tool.waitForFinished();
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    static QString report(int shots)
    {
        return QStringLiteral("%1 images have been captured in this session.").arg(shots);
    }

    // The order of these members matters: shots is built on desktop and installed on shots, and
    // destruction runs the other way round.
    MemoryDesktop desktop;
    SessionShots shots{desktop};
    const platform::WireInstallation<CaptureSessions> installed{g_CaptureSessions, shots};
    QuietHost host;
    CaptureDispatcher dispatcher{host, CoverGrabSources()};
    OpenBoxes boxes;
    QDir documents;
    int sounds = 0;

private:
    QTemporaryDir m_home;
    QByteArray m_savedHome;
    QString m_savedModuleFolder;
    std::unique_ptr<ShutterSoundPlayer> m_previousPlayer;
};

TEST_F(SessionRunTest, EachSessionNumbersItsFilesOnAndReportsItsOwnShots)
{
    // One second is ten ticks, so three shots fall on ticks 10, 20 and 30. The run is offered 40
    // ticks, which leaves room for a fourth shot to show up if the limit did not hold.
    loadSettings({{"Second", 1}, {"LimitShot", 3}});
    ASSERT_EQ(g_SessionCaptureSettings.saveTo, documents.filePath(QStringLiteral("temp.jpg")));

    request15();
    EXPECT_EQ(run(40), (std::vector<int>{10, 20, 30}));
    EXPECT_FALSE(g_bSessionRunning);
    EXPECT_FALSE(g_bCapturePending);
    ASSERT_EQ(files(), (QStringList{"temp00001.jpg", "temp00002.jpg", "temp00003.jpg"}));
    // The bytes of the first session's files are kept, to tell later whether the second session
    // touched them.
    std::map<QString, QByteArray> first;
    for (const QString& name : files()) {
        EXPECT_EQ(identify(documents.filePath(name)), QStringLiteral("JPEG 100x60")) << name.toStdString();
        QFile file(documents.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        first[name] = file.readAll();
    }
    EXPECT_EQ(boxes.texts, std::vector<QString>{report(3)});

    // The second session starts afresh: its clock, its count, and numbers
    // past the first one's files, which stay as they were.
    desktop.screen.fill(Qt::darkGreen);
    boxes.texts.clear();
    request15();
    EXPECT_EQ(run(40), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(files(), (QStringList{"temp00001.jpg", "temp00002.jpg", "temp00003.jpg", "temp00004.jpg", "temp00005.jpg",
                                    "temp00006.jpg"}));
    // The screen was filled with another colour before the second session, so a file written over
    // would differ from the bytes kept.
    for (const auto& [name, bytes] : first) {
        QFile file(documents.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes) << name.toStdString();
    }
    EXPECT_EQ(boxes.texts, std::vector<QString>{report(3)});
}

TEST_F(SessionRunTest, TheClockFollowsTheIntervalAndTheLimit)
{
    // At ten ticks a second, 5 s is 50 ticks. With a limit of 10 s the shot at tick 100 falls
    // exactly on the limit and the session goes on; the one at tick 150, after 15 s, is past it
    // and is the last.
    const struct {
        const char* name;
        std::map<QString, int32_t> values;
        std::vector<int> shotTicks;
    } cases[] = {
        {"default interval of 5 seconds, first shot only", {{"LimitShot", 1}}, {50}},
        {"time limit of 10 s at 5 s: the third shot exceeds it",
         {{"LimitType", 1}, {"LimitMinute", 0}, {"LimitSecond", 10}, {"Second", 5}},
         {50, 100, 150}},
    };
    for (const auto& c : cases) {
        loadSettings(c.values);
        boxes.texts.clear();
        request15();
        // 400 ticks are far more than either case needs, so the session has to end by its limit
        // and not by the loop running out.
        EXPECT_EQ(run(400), c.shotTicks) << c.name;
        EXPECT_FALSE(g_bSessionRunning) << c.name;
        EXPECT_EQ(boxes.texts, std::vector<QString>{report(int(c.shotTicks.size()))}) << c.name;
    }
}

TEST_F(SessionRunTest, StoppingBeforeTheFirstShotReportsNoneUnlessReportIsOff)
{
    for (int reportOn : {1, 0}) {
        loadSettings({{"Second", 1}, {"Report", reportOn}});
        boxes.texts.clear();
        request15();
        // With an interval of one second the first shot is due on tick 10, so five ticks give
        // none.
        EXPECT_TRUE(run(5).empty());
        // The same request as before, now with a session running, stops it.
        request15();
        EXPECT_FALSE(g_bSessionRunning);
        EXPECT_EQ(boxes.texts, reportOn ? std::vector<QString>{report(0)} : std::vector<QString>{}) << reportOn;
        EXPECT_TRUE(files().isEmpty());
    }
}

TEST_F(SessionRunTest, NotifyGivesEachShotOneSoundAndOneEffect)
{
    for (int notify : {0, 1}) {
        loadSettings({{"Second", 1}, {"LimitShot", 2}, {"Notify", notify}});
        // Sounds and effects add up over the passes, so both start again from nothing.
        sounds = 0;
        desktop.effects.clear();
        request15();
        EXPECT_EQ(run(30).size(), 2u);
        // notify serves as a factor: two shots give 2 * 0 = 0 sounds when it is off and 2 * 1 = 2
        // when it is on.
        EXPECT_EQ(sounds, 2 * notify) << notify;
        EXPECT_EQ(desktop.effects.size(), size_t(2 * notify)) << notify;
    }
}

TEST_F(SessionRunTest, FailedSaveShowsOneBoxAtATimeAndTheClockWaitsForIt)
{
    loadSettings({{"Second", 1}, {"LimitShot", 3}});
    // A folder that cannot be made: even the superuser cannot write there.
    QFile blocker(documents.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Set after loading, so it replaces the path from the settings. The parent "blocker" is an
    // ordinary file, which makes the path impossible to create.
    g_SessionCaptureSettings.saveTo = documents.filePath(QStringLiteral("blocker/temp.jpg"));
    int heldTicks = 0;
    boxes.whileOpen = [&](const platform::MessageRequest& request) {
        // The closing report comes through here as well and must not add to the held ticks.
        if (request.text != kSavingError)
            return;
        const int32_t ticks = g_nSessionTicks, shots = g_nSessionShots, elapsed = g_nSessionElapsed;
        // 25 ticks span more than two intervals of 10, so a clock that went on under the box would
        // change the counters compared below.
        for (int i = 0; i < 25; ++i)
            FrameTimerTick(&dispatcher);
        heldTicks += 25;
        EXPECT_EQ(g_nSessionTicks, ticks);
        EXPECT_EQ(g_nSessionShots, shots);
        EXPECT_EQ(g_nSessionElapsed, elapsed);
    };
    request15();
    // The ticks made inside the boxes are not in these numbers. Shots still at 10, 20 and 30 show
    // that the clock went on from where it had stopped. Three boxes with 25 ticks each give the 75
    // below.
    EXPECT_EQ(run(40), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(heldTicks, 75);
    EXPECT_EQ(boxes.mostOpen, 1);
    // A shot whose save failed still counts towards the limit and the report, which says 3
    // although no picture was stored.
    EXPECT_EQ(boxes.texts, (std::vector<QString>{kSavingError, kSavingError, kSavingError, report(3)}));
    EXPECT_EQ(boxes.ids.front(), 0u);
    EXPECT_EQ(files(), QStringList{"blocker"});
}

}  // namespace
