/*
 * Calls the frame timer's tick by hand, with no real timer, and checks which duty each tick serves
 * and when. One fake plays all the parts the tick can call and logs each call with its tick
 * number, so a single list shows both order and timing. Sessions are set up through global
 * settings and flags, which the fixture puts back around each test. Ten ticks make one second of
 * session time, so an interval of 5 puts the first shot at tick 50.
 */
#include "capture/BackgroundCaptureEffect.h"
#include "capture/CaptureSession.h"
#include "capture/CaptureState.h"
#include "capture/SnapshotButtons.h"
#include "platform/x11/DesktopGeometry.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"
#include "shell/FrameTimer.h"
#include "shell/dispatch/CaptureEvents.h"
#include "shell/dispatch/CaptureSessions.h"
#include "shell/dispatch/ScrollingCaptures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Needed because the fake and the fixture refer to each other: the fixture holds the fake, and the
// fake logs into the fixture.
class FrameTimerTest;

// Fakes for every duty of the tick that record what ran, tick by tick.
struct Duties final : CaptureEvents, CaptureSessions, ScrollingCaptures, SnapshotButtons {
    explicit Duties(FrameTimerTest& test) : test(test) {}
    void log(const char* what);

    void DocumentTick() override { log("scroll"); }
    // A shot counts itself, as the engine's do.
    void Shot() override
    {
        ++g_nSessionShots;
        log("shot");
    }
    void End() override { log("end"); }
    bool ClockStampShown() override { return clockShown; }
    int StripWidth() override { return stripWidth; }
    // The two names tell the argument apart, so a tick that passed false would fail a test
    // expecting "refresh".
    void Refresh(bool showNonStandard) override { log(showNonStandard ? "refresh" : "refresh0"); }
    void Rebuild() override {}
    void Hide() override {}
    // An arbitrary fixed id that a test can recognise in g_hForegroundWnd.
    platform::WindowId HostWindow() override { return 0x4200007; }
    bool isCountingDown() const override { return countdown; }
    void CountdownTick() override { log("countdown"); }

    // Not part of the tick.
    platform::LRESULT OnHookKeyUp(platform::WPARAM, platform::LPARAM) override { return 0; }
    platform::LRESULT OnCaptureRequest(platform::WPARAM, platform::LPARAM) override { return 0; }
    platform::LRESULT OnCoverWndCapture() override { return 0; }
    void StartDocument() override {}
    void FinishDocument() override {}
    void StartInteractive() override {}
    void AddInteractiveTile() override {}
    void FinishInteractive() override {}
    void HideForCapture() override {}
    void ShowTrayIcon() override {}
    void SetPressed(bool) override {}
    int32_t HotMode() override { return 0; }
    bool IsButtonWindow(platform::WindowId) override { return false; }
    void DeleteImages() override {}

    // The fixture that owns this object, so it outlives the fake.
    FrameTimerTest& test;
    bool clockShown = false;
    int stripWidth = 0;
    bool countdown = false;
};

// Installs the one fake in three global slots; the capture events reach it as the argument of
// FrameTimerTick instead.
class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept because startSession overwrites these global settings; TearDown restores them.
        m_saved = g_SessionCaptureSettings;
        g_bAutoScrollRunning = g_bSessionRunning = g_bCapturePending = false;
        g_hForegroundWnd = 0;
        sessionsInstalled.emplace(g_CaptureSessions, duties);
        scrollingInstalled.emplace(g_ScrollingCaptures, duties);
        buttonsInstalled.emplace(g_SnapshotButtons, duties);
    }
    void TearDown() override
    {
        g_SessionCaptureSettings = m_saved;
        g_bAutoScrollRunning = g_bSessionRunning = g_bCapturePending = false;
        g_hForegroundWnd = 0;
    }

public:
    // Public because the fake calls it. An entry reads like "50:shot", the tick number and then
    // the duty.
    void log(const char* what) { calls.push_back(std::to_string(tick) + ":" + what); }

protected:
    void run(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            // Counted before the call, so the first tick is 1. The number runs on over several
            // calls of run, even when a test clears the log.
            ++tick;
            FrameTimerTick(&duties);
        }
    }

    // Leaves every duty to its Null part.
    void uninstall()
    {
        sessionsInstalled.reset();
        scrollingInstalled.reset();
        buttonsInstalled.reset();
    }

    // The tests use limit type 0 for a number of shots, 1 for seconds, and 7 for a type that
    // matches neither; the limit that does not belong to the type has no effect.
    void startSession(int interval, int limitType, int limitShot, int limitSeconds)
    {
        g_SessionCaptureSettings.intervalSeconds = interval;
        g_SessionCaptureSettings.limitType = limitType;
        g_SessionCaptureSettings.limitShot = limitShot;
        g_SessionCaptureSettings.limitSeconds = limitSeconds;
        g_bSessionRunning = g_bCapturePending = true;
        // Starts the session's counts afresh, so nothing carries over from an earlier test.
        ResetCaptureSession();
    }

    // Only stores the reference, as the fixture is still being constructed here.
    Duties duties{*this};
    bool& clockShown = duties.clockShown;
    int& stripWidth = duties.stripWidth;
    bool& countdown = duties.countdown;
    // The installations are declared after duties, so they are released before the fake they refer
    // to is destroyed.
    std::optional<platform::WireInstallation<CaptureSessions>> sessionsInstalled;
    std::optional<platform::WireInstallation<ScrollingCaptures>> scrollingInstalled;
    std::optional<platform::WireInstallation<SnapshotButtons>> buttonsInstalled;
    SessionCaptureSettings m_saved;
    std::vector<std::string> calls;
    int tick = 0;
};

// Defined down here because it needs the complete fixture class.
void Duties::log(const char* what)
{
    test.log(what);
}

TEST_F(FrameTimerTest, SessionTakesItsFirstShotAfterTheIntervalAndEndsAtTheShotLimit)
{
    startSession(5, 0, 2, 0);
    // The second shot, at tick 100, reaches the limit and the session ends in that same tick. The
    // 50 ticks after it show that nothing more runs and that the elapsed time stays at 10.
    run(150);
    EXPECT_EQ(calls, (std::vector<std::string>{"50:shot", "100:shot", "100:end"}));
    EXPECT_FALSE(g_bSessionRunning);
    EXPECT_FALSE(g_bCapturePending);
    EXPECT_EQ(g_nSessionShots, 2);
    EXPECT_EQ(g_nSessionElapsed, 10);
}

TEST_F(FrameTimerTest, SessionLimitedByTimeEndsOnceTheElapsedTimeExceedsIt)
{
    // Shots at 5, 10 and 15 seconds; 15 is the first beyond the 10-second limit.
    startSession(5, 1, 0, 10);
    // At tick 150 the elapsed 15 seconds exceed 10 and the session ends; had it gone on, tick 200
    // would log another shot.
    run(200);
    EXPECT_EQ(calls, (std::vector<std::string>{"50:shot", "100:shot", "150:shot", "150:end"}));
}

TEST_F(FrameTimerTest, SessionWithoutALimitTypeRunsOn)
{
    startSession(1, 7, 1, 1);
    run(40);
    // Shots at ticks 10, 20, 30 and 40 make four entries; an end would add a fifth, although both
    // limits of 1 have long been passed.
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_TRUE(g_bSessionRunning);
}

TEST_F(FrameTimerTest, SessionClockStandsStillWhileTheLastShotsFlashIsOnScreen)
{
    g_DisplayMetrics.virtualScreen = platform::VirtualScreenRect(platform::X11Connection::shared());
    startSession(1, 7, 0, 0);
    PlayCaptureEffectInBackground(3, {0, 0, 100, 100});
    ASSERT_TRUE(IsCaptureEffectOnScreen());
    run(20);
    EXPECT_TRUE(calls.empty());
    // Twenty ticks would have been two shots. They are dropped, not saved up for later.
    EXPECT_EQ(g_nSessionTicks, 0);
    WaitForCaptureEffect();
    run(10);
    // A full interval is still due after the flash, so ticks 21 to 30 lead to the shot.
    EXPECT_EQ(calls, std::vector<std::string>{"30:shot"});
}

TEST_F(FrameTimerTest, EachTickServesTheFirstDutyThatApplies)
{
    // Both lower duties are ready from the start, so their absence from the log means that they
    // were passed over.
    clockShown = true;
    countdown = true;

    // A scrolling capture takes the whole tick, even from a running session.
    g_bAutoScrollRunning = true;
    startSession(1, 0, 5, 0);
    run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"1:scroll"}));
    EXPECT_EQ(g_nSessionTicks, 0);

    // A session takes the tick from the buttons and the countdown.
    g_bAutoScrollRunning = false;
    calls.clear();
    run(1);
    EXPECT_TRUE(calls.empty());
    // The session used the tick for its clock; one tick of the ten in its interval is too early
    // for a shot.
    EXPECT_EQ(g_nSessionTicks, 1);

    // Idle: the buttons are refreshed, their host becomes the foreground
    // window, then the countdown moves on.
    g_bSessionRunning = g_bCapturePending = false;
    calls.clear();
    run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"3:refresh", "3:countdown"}));
    EXPECT_EQ(g_hForegroundWnd, platform::WindowId(0x4200007));

    // A pending capture leaves the buttons alone, not the countdown.
    g_bCapturePending = true;
    calls.clear();
    run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"4:countdown"}));
}

TEST_F(FrameTimerTest, ButtonsAreRefreshedOnlyWhenAClockStampOrAButtonIsShown)
{
    // Either condition alone is enough; with no stamp and a strip of width 0 there is nothing to
    // refresh.
    const struct {
        bool clock;
        int strip;
        bool refreshed;
    } cases[] = {{false, 0, false}, {true, 0, true}, {false, 36, true}, {true, 36, true}};
    for (const auto& c : cases) {
        clockShown = c.clock;
        stripWidth = c.strip;
        calls.clear();
        run(1);
        // No session, scrolling capture or countdown is active, so an entry in the log can only be
        // the refresh.
        EXPECT_EQ(!calls.empty(), c.refreshed) << c.clock << " " << c.strip;
    }
}

TEST_F(FrameTimerTest, MissingPartsAreSkipped)
{
    // Without the engine no shot counts itself: a time limit still ends it.
    startSession(1, 1, 1, 0);
    uninstall();
    // Bypasses run, which would pass the fake as the capture events. Ten ticks make one second,
    // which exceeds the time limit of 0 and ends the session.
    for (int i = 0; i < 10; ++i)
        FrameTimerTick(nullptr);
    EXPECT_FALSE(g_bSessionRunning);
    EXPECT_EQ(g_nSessionElapsed, 1);
}

}  // namespace
