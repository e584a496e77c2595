/*
 * Runs an XMainFrame inside the test process and checks how it starts, closes, opens handed-over
 * paths, reports progress and reacts to desktop changes. A test first sets the global settings,
 * then builds a frame and drives it through direct calls, sent messages or Qt events, and reads
 * back window state, globals or the recorded message boxes. The fixture copies the globals it
 * changes and puts them back, so the tests don't depend on their order. A second fixture adds the
 * display metrics, theme, palette and font, which belong to the application as a whole and would
 * otherwise leak into later tests.
 */
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "appui/ProgressPane.h"
#include "appui/VisualThemes.h"
#include "capture/SnapshotButtons.h"
#include "common/CommandIds.h"
#include "platform/core/MessageRecorder.h"
#include "settings/DisplayMetrics.h"
#include "settings/ImageEffectSettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/RunSettings.h"
#include "shell/FrameMessages.h"
#include "shell/ProgressPercentage.h"
#include "shell/XDialogAbout.h"
#include "shell/XMainFrame.h"
#include "shell/dispatch/CaptureEvents.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace {

class XMainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedRun = g_RunSettings;
        m_savedMyWork = g_MyWorkOptions;
        m_savedFx = g_ImageEffectSettings.enableFX;
        // Set after the copy above, so TearDown also brings back the value this had before the
        // test.
        g_RunSettings.showRunInBgMsg = 0;
    }
    void TearDown() override
    {
        g_RunSettings = m_savedRun;
        g_MyWorkOptions = m_savedMyWork;
        g_ImageEffectSettings.enableFX = m_savedFx;
    }

    // Whether there is a tray depends on the desktop the tests run on, so tests that hide the
    // frame ask here and accept the outcome that fits.
    static bool trayHost() { return QSystemTrayIcon::isSystemTrayAvailable(); }

    RunSettings m_savedRun;
    MyWorkOptions m_savedMyWork;
    uint8_t m_savedFx = 1;
    platform::MessageRecorder m_messages;
};

TEST_F(XMainFrameTest, StartsInTheStateTheRunSettingsAsk)
{
    struct Case {
        int runMode, runMaximized, runMinimized;
        Qt::WindowStates state;
    };
    // Run mode 0 is the ordinary start, where the two flags alone decide the window state.
    const Case cases[] = {
        {0, 0, 0, Qt::WindowNoState},
        {0, 1, 0, Qt::WindowMaximized},
        {0, 0, 1, Qt::WindowMinimized},
        // Both set: maximised wins.
        {0, 1, 1, Qt::WindowMaximized},
    };
    for (const Case& c : cases) {
        g_RunSettings.runMode = c.runMode;
        g_RunSettings.runMaximized = c.runMaximized;
        g_RunSettings.runMinimized = c.runMinimized;
        // A new frame for each case, built after the settings are in place, so no window state
        // carries over from the case before.
        XMainFrame frame;
        frame.ShowAsConfigured();
        EXPECT_TRUE(frame.isVisible()) << c.runMaximized << c.runMinimized;
        // The mask drops other state bits, such as the active flag, which depend on the window
        // manager. A minimised window still counts as visible in Qt, so the check above holds for
        // the minimised case too.
        EXPECT_EQ(frame.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), c.state)
            << c.runMaximized << c.runMinimized;
    }
}

TEST_F(XMainFrameTest, BackgroundStartHidesInTheTrayOrMinimisesWithoutOne)
{
    g_RunSettings.runMode = 1;
    // The maximised flag is set as well, to show that a background start wins over it.
    g_RunSettings.runMaximized = 1;
    XMainFrame frame;
    frame.ShowAsConfigured();
    if (trayHost()) {
        EXPECT_FALSE(frame.isVisible());
    } else {
        EXPECT_TRUE(frame.isMinimized());
    }
}

TEST_F(XMainFrameTest, HandedOverPathOpensWithoutItsQuotesAndBringsTheWindowBack)
{
    XMainFrame frame;
    QStringList opened;
    // Stands in for the real opening and reports success, so the path needn't exist on disk.
    frame.SetDocumentOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    // Minimised first, so that the checks below can tell whether the call brought the window back.
    frame.showMinimized();
    frame.OnOpenFromInstance({QStringLiteral("/home/u/my shot.png")});
    EXPECT_EQ(opened, QStringList{QStringLiteral("/home/u/my shot.png")});
    EXPECT_TRUE(frame.isVisible());
    EXPECT_FALSE(frame.isMinimized());

    // A plain second start only brings the window forward.
    frame.OnOpenFromInstance({});
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(XMainFrameTest, TrayMenuOffersOnlyTheEffectsSwitchThatChangesSomething)
{
    XMainFrame frame;
    // One frame serves both passes because BuildTrayMenu picks the switch from enableFX at the
    // time of the call. With 1 the menu offers the disabling command, and executing it leaves 0;
    // with 0 it is the other way round.
    for (uint8_t fx : {uint8_t(1), uint8_t(0)}) {
        g_ImageEffectSettings.enableFX = fx;
        QList<uint> ids;
        QMenu* menu = frame.BuildTrayMenu();
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                ids << frame.commands().commandOf(action);
        }
        const uint offered = fx ? ID_DISABLE_IMAGE_EFFECTS : ID_ENABLE_IMAGE_EFFECTS;
        EXPECT_EQ(ids, (QList<uint>{ID_OPEN_QUORVANE, offered, ID_APP_EXIT})) << int(fx);
        EXPECT_EQ(frame.commands().commandOf(menu->defaultAction()), ID_OPEN_QUORVANE);

        frame.commands().execute(offered);
        EXPECT_EQ(g_ImageEffectSettings.enableFX, fx ? 0 : 1);
    }
}

TEST_F(XMainFrameTest, CloseButtonHidesToTheTrayWhileTheTrayIconIsOn)
{
    g_RunSettings.systemTrayIcon = 1;
    XMainFrame frame;
    frame.show();
    // A QCloseEvent starts out accepted, so finding it not accepted afterwards means the frame
    // refused to close. sendEvent delivers it before returning, and no event loop is needed.
    QCloseEvent close;
    QApplication::sendEvent(&frame, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(trayHost() ? !frame.isVisible() : frame.isMinimized());
}

// A document with a picture and unsaved changes, shown by a simple view.
struct ModifiedDocument {
    ModifiedDocument()
    {
        QImage picture(16, 12, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        picture.fill(Qt::blue);
        document.NewFromBitmap(&picture, QStringLiteral("shot"), 96);
        document.SetModifiedFlag(true);
    }
    // The view refers to the document, so the document is declared first: it is built before the
    // view and destroyed after it.
    CImgEditDoc document;
    CImgEditView view{document};
};

TEST_F(XMainFrameTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheProgramRunning)
{
    // With the tray icon on, closing would just hide the frame, and with automatic saving on, the
    // question under test might not come up.
    g_RunSettings.systemTrayIcon = 0;
    g_MyWorkOptions.autoSaveChanges = 0;
    ModifiedDocument modified;
    XMainFrame frame(&modified.document);
    frame.show();

    // The question is asked while sendEvent runs, so the answer has to be queued beforehand.
    m_messages.scriptAnswers({platform::IDCANCEL});
    QCloseEvent cancelled;
    QApplication::sendEvent(&frame, &cancelled);
    EXPECT_FALSE(cancelled.isAccepted());
    EXPECT_TRUE(modified.document.IsModified());
    ASSERT_EQ(m_messages.requests().size(), 1);
    // The mask leaves the button set and removes the bits for icon and default button.
    EXPECT_EQ(m_messages.requests().at(0).type & platform::MB_TYPEMASK, platform::MB_YESNOCANCEL);

    m_messages.scriptAnswers({platform::IDNO});
    QCloseEvent discarded;
    QApplication::sendEvent(&frame, &discarded);
    EXPECT_TRUE(discarded.isAccepted());
    // Answering No also clears the modified flag, whereas Cancel left it set.
    EXPECT_FALSE(modified.document.IsModified());
}

TEST_F(XMainFrameTest, ProgressPercentageOfAStep)
{
    // The step counts from zero, so 96 of 100 gives 97. 98 of 100 works out at 99 and is reported
    // as 100, and 500 of 100 stays at 100 too. A total of zero or less has no percentage and gives
    // -1.
    const struct {
        platform::WPARAM done;
        platform::LPARAM total;
        int percent;
    } cases[] = {
        {0, 16, 6},                                                      // (0 + 1) * 100 / 16
        {7, 16, 50},    {96, 100, 97},   {97, 100, 98}, {98, 100, 100},  // 99 % and above count as done
        {99, 100, 100}, {500, 100, 100}, {0, 1, 100},   {0, 0, -1},     {3, -4, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressPercentage(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

// The frame's pane follows the program's rule, and the progress message
// reaches it.
TEST_F(XMainFrameTest, ProgressPaneDrawsEachPercentageOnceAndClearsAtTheEnd)
{
    XMainFrame frame;
    ProgressPane& pane = frame.progressPane();
    pane.setFixedSize(200, 20);

    EXPECT_EQ(platform::sendMessage(&frame, WM_PROGRESS_EVENT, 0, 16), 0);
    EXPECT_EQ(pane.shownPercentage(), 6);
    // OnProgress returns whether it drew something new. Step 0 of 16 is 6 % again, which the
    // message above already put in the pane, so the answer is false.
    EXPECT_FALSE(pane.OnProgress(0, 16)) << "the same percentage is drawn again";
    EXPECT_TRUE(pane.OnProgress(7, 16));
    EXPECT_EQ(pane.shownPercentage(), 50);

    // (15 + 1) * 100 / 16 is 100. The pane draws this last step and then goes back to -1, its
    // value for showing nothing.
    EXPECT_TRUE(pane.OnProgress(15, 16));
    EXPECT_EQ(pane.shownPercentage(), -1);
}

TEST_F(XMainFrameTest, PrivateMessagesReachTheCaptureDispatcher)
{
    // Notes the message with its first parameter, so the final comparison checks both which
    // handler was reached and in what order. The other overrides are there because the interface
    // needs them.
    class Recorder final : public CaptureEvents {
    public:
        platform::LRESULT OnHookKeyUp(platform::WPARAM w, platform::LPARAM) override
        {
            received.emplace_back(WM_HOTKEY_EVENT, w);
            return 0;
        }
        platform::LRESULT OnCaptureRequest(platform::WPARAM w, platform::LPARAM) override
        {
            received.emplace_back(WM_CAPTURE_EVENT, w);
            return 0;
        }
        platform::LRESULT OnCoverWndCapture() override { return 0; }
        bool isCountingDown() const override { return false; }
        void CountdownTick() override {}
        std::vector<std::pair<uint, platform::WPARAM>> received;
    } dispatcher;
    XMainFrame frame;
    frame.SetCaptureEvents(&dispatcher);
    platform::sendMessage(&frame, WM_HOTKEY_EVENT, 0x31);
    platform::sendMessage(&frame, WM_CAPTURE_EVENT, 5);
    // Taking the dispatcher away must stop the forwarding: 0x32, sent next, may not appear among
    // the received messages.
    frame.SetCaptureEvents(nullptr);
    platform::sendMessage(&frame, WM_HOTKEY_EVENT, 0x32);
    EXPECT_EQ(dispatcher.received,
              (std::vector<std::pair<uint, platform::WPARAM>>{{WM_HOTKEY_EVENT, 0x31}, {WM_CAPTURE_EVENT, 5}}));
}

TEST_F(XMainFrameTest, StatusPanesDescribeTheOpenPicture)
{
    ModifiedDocument modified;
    XMainFrame frame(&modified.document);
    EXPECT_EQ(frame.statusText(402), QStringLiteral("16 x 12"));
    EXPECT_EQ(frame.statusText(405), QStringLiteral("100%"));

    // Without a picture there is no size or zoom to describe, so the loop expects an empty text
    // for each indicator.
    CImgEditDoc empty;
    XMainFrame idle(&empty);
    for (uint indicator : XMainFrame::kIndicators)
        EXPECT_TRUE(idle.statusText(indicator).isEmpty()) << indicator;
}

// Desktop setting changes reach the frame as application-wide font and
// palette changes; the screen comes from a fixed source and the rebuilt
// snapshot buttons are counted.
class DesktopChangeTest : public XMainFrameTest {
protected:
    void SetUp() override
    {
        XMainFrameTest::SetUp();
        m_savedMetrics = g_DisplayMetrics;
        m_savedTheme = CurrentVisualTheme();
        m_savedPalette = QApplication::palette();
        m_savedFont = QApplication::font();
    }
    // The counting builder and the metrics source go first, because the source may refer to a
    // test's local variables and must not be asked again. The palette follows the theme, since
    // applying a theme sets the application palette too.
    void TearDown() override
    {
        m_buildersInstalled.reset();
        SetDisplayMetricsSource({});
        ApplyVisualTheme(m_savedTheme);
        QApplication::setPalette(m_savedPalette);
        QApplication::setFont(m_savedFont);
        g_DisplayMetrics = m_savedMetrics;
        // The depth and colour count are also kept in globals of their own, which have to agree
        // with the restored metrics.
        g_nScreenBitsPerPixel = m_savedMetrics.bitsPerPixel;
        g_nScreenColors = m_savedMetrics.colorCount;
        XMainFrameTest::TearDown();
    }

    // Qt posts the application-wide changes to top-level windows. Only posted
    // events are delivered, so the window manager's own moves stay queued.
    static void deliver() { QCoreApplication::sendPostedEvents(); }

    // Counts the builds of the snapshot buttons.
    class CountingBuilder final : public NullSnapshotButtons {
    public:
        int builds = 0;
        void Rebuild() override { ++builds; }
    };

    // Declared before the installation that points to it, so it is destroyed later. The
    // installation is optional because a test decides when the builder goes in and may remove it
    // halfway.
    CountingBuilder m_builder;
    std::optional<platform::WireInstallation<SnapshotButtons>> m_buildersInstalled;
    DisplayMetrics m_savedMetrics;
    int m_savedTheme = kDefaultVisualTheme;
    QPalette m_savedPalette;
    QFont m_savedFont;
};

TEST_F(DesktopChangeTest, FontChangeTakesTheDisplayMetricsAgainOnce)
{
    int queries = 0;
    SetDisplayMetricsSource([&queries] {
        ++queries;
        DisplayMetrics metrics;
        metrics.bitsPerPlane = metrics.bitsPerPixel = 16;
        metrics.primaryScreen = {1366, 768};
        return metrics;
    });
    // Never shown, as when the program starts in the tray.
    XMainFrame frame;

    QFont changed = QApplication::font();
    // Flipping bold makes sure the new font differs from the current one.
    changed.setBold(!changed.bold());
    QApplication::setFont(changed);
    deliver();
    // The count runs from the moment the source was set, so building the frame has not queried the
    // metrics either.
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(g_DisplayMetrics.primaryScreen, (platform::Size{1366, 768}));
    EXPECT_EQ(g_nScreenBitsPerPixel, 16);
    EXPECT_EQ(g_nScreenColors, 1u << 16);

    // A font of the frame's own is not the desktop's.
    frame.setFont(m_savedFont);
    deliver();
    EXPECT_EQ(queries, 1);
}

TEST_F(DesktopChangeTest, ColourChangeReadsTheCaptionAndRebuildsTheButtonsOnceWithoutMovingTheFrame)
{
    const int& rebuilds = m_builder.builds;
    SetDisplayMetricsSource([] {
        DisplayMetrics metrics;
        metrics.captionHeight = 41;
        metrics.primaryScreen = {640, 480};
        return metrics;
    });
    m_buildersInstalled.emplace(g_SnapshotButtons, m_builder);
    // The source offers 640 x 480, so a screen size that stays as it was shows that the other
    // metrics were not taken over.
    const platform::Size screen = g_DisplayMetrics.primaryScreen;
    XMainFrame frame;
    frame.show();
    const QRect placed = frame.geometry();

    QApplication::setPalette(QPalette(Qt::darkCyan));
    deliver();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(g_DisplayMetrics.captionHeight, 41);
    EXPECT_EQ(g_DisplayMetrics.primaryScreen, screen) << "only the caption height is read again";
    EXPECT_EQ(frame.geometry(), placed);

    // A Skin sets the application palette as well: one rebuild, no loop.
    ASSERT_TRUE(ApplyVisualTheme(kDefaultVisualTheme));
    deliver();
    EXPECT_EQ(rebuilds, 2);
    // Setting the palette that is already in effect changes nothing and must not cause a rebuild.
    QApplication::setPalette(QApplication::palette());
    deliver();
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(frame.geometry(), placed);
    EXPECT_TRUE(frame.isVisible());

    // Without the source the caption follows the screen; without a builder
    // nothing else runs.
    SetDisplayMetricsSource({});
    m_buildersInstalled.reset();
    QApplication::setPalette(QPalette(Qt::darkMagenta));
    deliver();
    EXPECT_EQ(rebuilds, 2);
    // With the source removed, QueryDisplayMetrics reads the real screen, and the global must
    // match what it returns.
    EXPECT_EQ(g_DisplayMetrics.captionHeight, QueryDisplayMetrics().captionHeight);
}

}  // namespace

TEST_F(XMainFrameTest, AboutShowsTheProductAndCreditsTheImageLibraries)
{
    XMainFrame frame;
    QStringList texts;
    // Executing the command blocks in the modal dialog, so the timer is set up first and fires
    // inside the dialog's own event loop. accept() at its end lets execute return.
    QTimer::singleShot(0, [&texts] {
        auto* about = dynamic_cast<XDialogAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        // The texts are copied out here because the labels can't be relied on once the dialog has
        // closed.
        for (const QLabel* label : about->findChildren<QLabel*>())
            texts.append(label->text());
        about->creditButton()->click();
        about->accept();
    });
    EXPECT_TRUE(frame.commands().execute(ID_APP_ABOUT));
    EXPECT_TRUE(texts.contains(QStringLiteral("Version 10.1.0")));
    ASSERT_EQ(m_messages.requests().size(), 1);
    EXPECT_TRUE(m_messages.requests().first().text.contains(QStringLiteral("ImageMagick")));
}
