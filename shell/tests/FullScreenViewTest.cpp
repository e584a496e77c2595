/*
 * Checks the full screen view on a live X11 display: the area it covers, the input that closes it
 * and where it draws the picture. The tests set the global view and display settings first, then
 * open the view through the document host, so it is built from those values. Input is sent by
 * xdotool and the placement is read back with xwininfo, so the X server takes part in both. The
 * tool runs block the test, and events reach the view only in the waits that follow. The test of
 * FullScreenViewRect works on plain values and opens no window.
 */
#include "annotation/ImgEditDoc.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "shell/ApplicationDocumentHost.h"
#include "shell/XMainFrame.h"
#include "shell/XWndFullScreenView.h"
#include "shell/mywork/XMyWorkStore.h"
#include "settings/DisplayMetrics.h"
#include "settings/MyWorkOptions.h"
#include "settings/RunSettings.h"
#include "settings/ViewSettings.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Blocks for up to 15 seconds and returns the tool's standard output. A tool that cannot be
// started yields an empty string, not an error.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(15000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

void xdotool(const QStringList& arguments) { run(QStringLiteral("xdotool"), arguments); }

// What the X server says of a window, as xwininfo reports it.
struct ServerWindow {
    platform::Rect geometry;
    bool overrideRedirect = false;
};

// Looks the window up by its native id and picks the numbers out of the text. A label that is not
// found reads as 0, so a failed xwininfo run gives an empty rectangle without override redirect,
// which the comparisons then reject.
ServerWindow serverWindow(const QWidget& window)
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
    const auto number = [&info](const char* label) {
        // The number may be negative, as for a window that starts left of or above the screen.
        // "Width: 800" gives 800.
        const QRegularExpression pattern(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return pattern.match(info).captured(1).toInt();
    };
    return {platform::Rect::fromXYWH(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                                     number("Height")),
            info.contains(QStringLiteral("Override Redirect State: yes"))};
}

TEST(FullScreenViewRect, MonitorOptionChoosesPrimaryOrVirtualScreen)
{
    DisplayMetrics twoMonitors;
    twoMonitors.primaryOrigin = {1280, 0};
    twoMonitors.primaryScreen = {1920, 1080};
    twoMonitors.virtualScreen = {0, 0, 3200, 1080};
    struct Case {
        int monitor;
        platform::Rect expected;
    };
    // The expected rectangles hold edges, not sizes: the primary monitor starts at 1280 and is
    // 1920 wide, so its right edge is 3200. That is also the right edge of the virtual screen, so
    // the cases differ only on the left.
    const Case cases[] = {
        {0, {1280, 0, 3200, 1080}},
        {1, {0, 0, 3200, 1080}},
        // Anything but 1 keeps to the primary monitor.
        {2, {1280, 0, 3200, 1080}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FullScreenViewRect(c.monitor, twoMonitors), c.expected) << "Monitor " << c.monitor;
}

// The view as the application makes it: through the document host, with the
// Full Screen View command on the frame that the closing handlers post to.
class FullScreenViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping leaves SetUp here, but TearDown still runs, so it makes the same check before
        // it touches what was never set up.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X11 display harness";
        savedView_ = g_ViewSettings;
        savedMetrics_ = g_DisplayMetrics;
        savedRun_ = g_RunSettings;
        g_RunSettings.systemTrayIcon = 0;
        frame_ = std::make_unique<XMainFrame>(&document_);
        host_ = std::make_unique<ApplicationDocumentHost>(store_, document_, *frame_);
        // Without this handler a key or button would post a command that nobody carries out, and
        // the view would stay open.
        frame_->commands().add(XWndFullScreenView::kFullScreenViewCommand, [this] { host_->ToggleFullScreenView(); });
    }
    void TearDown() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        // The host holds on to the frame it was built with, so it goes first.
        host_.reset();
        frame_.reset();
        g_ViewSettings = savedView_;
        g_DisplayMetrics = savedMetrics_;
        g_RunSettings = savedRun_;
    }

    // Toggles, so it must be called with no view open. Null means that the view was not made, was
    // not exposed or did not get the keyboard within 5 seconds; after success the caller has to
    // close the view.
    XWndFullScreenView* openView()
    {
        host_->ToggleFullScreenView();
        XWndFullScreenView* view = host_->fullScreenView();
        if (!view || !QTest::qWaitForWindowExposed(view))
            return nullptr;
        // The keyboard is taken once the window is mapped.
        if (!QTest::qWaitFor([view] { return QWidget::keyboardGrabber() == view; }, 5000))
            return nullptr;
        return view;
    }

    // Waits for the host to give up the view. The wait runs the event loop, which the posted
    // command needs in order to be handled.
    bool closesWithin(int ms) { return QTest::qWaitFor([this] { return !host_->fullScreenView(); }, ms); }

    platform::MessageRecorder messages_;
    CImgEditDoc document_;
    // Must stay above store_, which is initialised from it.
    std::unique_ptr<platform::SettingsStore> settings_ = platform::SettingsStore::inMemory();
    XMyWorkStore store_{*settings_, g_MyWorkOptions, nullptr};
    std::unique_ptr<XMainFrame> frame_;
    std::unique_ptr<ApplicationDocumentHost> host_;
    ViewSettings savedView_;
    DisplayMetrics savedMetrics_;
    RunSettings savedRun_;
};

TEST_F(FullScreenViewTest, CoversTheAreaTheMonitorOptionNamesWithoutTheWindowManager)
{
    // A primary monitor away from the origin, as X11 allows.
    g_DisplayMetrics.primaryOrigin = {100, 50};
    // A size, not a corner: with the origin at 100,50 the view for monitor 0 should reach from
    // 100,50 to 900,650.
    g_DisplayMetrics.primaryScreen = {800, 600};
    g_DisplayMetrics.virtualScreen = {0, 0, 1920, 1080};
    for (int monitor : {0, 1}) {
        g_ViewSettings.monitor = monitor;
        XWndFullScreenView* view = openView();
        ASSERT_NE(view, nullptr);
        const ServerWindow shown = serverWindow(*view);
        EXPECT_EQ(shown.geometry, FullScreenViewRect(monitor, g_DisplayMetrics)) << "Monitor " << monitor;
        EXPECT_TRUE(shown.overrideRedirect) << "the window manager neither frames nor moves it";
        host_->ToggleFullScreenView();
        EXPECT_EQ(host_->fullScreenView(), nullptr) << "the command closes an open view";
    }
}

TEST_F(FullScreenViewTest, ShiftAloneClosesButMovingTheMouseDoesNot)
{
    ASSERT_NE(openView(), nullptr);
    for (const char* position : {"10 10", "400 300", "900 700"}) {
        const QStringList xy = QString::fromLatin1(position).split(u' ');
        xdotool({QStringLiteral("mousemove"), xy[0], xy[1]});
    }
    // The wait has to run out its 300 ms here, which also gives the queued mouse moves time to be
    // delivered.
    EXPECT_FALSE(closesWithin(300)) << "moving the mouse leaves the view open";

    xdotool({QStringLiteral("keydown"), QStringLiteral("shift")});
    xdotool({QStringLiteral("keyup"), QStringLiteral("shift")});
    EXPECT_TRUE(closesWithin(3000)) << "a modifier alone closes the view";
}

TEST_F(FullScreenViewTest, EachOfTheThreeButtonsCloses)
{
    // Left, middle and right in X11 numbering. Each click closes the view, so each round opens a
    // new one.
    for (const char* button : {"1", "2", "3"}) {
        ASSERT_NE(openView(), nullptr);
        xdotool({QStringLiteral("mousemove"), QStringLiteral("500"), QStringLiteral("400")});
        xdotool({QStringLiteral("click"), QString::fromLatin1(button)});
        EXPECT_TRUE(closesWithin(3000)) << "button " << button;
    }
}

TEST_F(FullScreenViewTest, PictureIsCentredInsideTheMarginsOrStartsAtTheEdge)
{
    g_ViewSettings.xOrigin = 20;
    g_ViewSettings.yOrigin = 30;
    g_ViewSettings.monitor = 0;
    g_DisplayMetrics.primaryOrigin = {0, 0};
    g_DisplayMetrics.primaryScreen = {400, 300};
    struct Case {
        QSize picture;
        QPoint topLeft;
    };
    // The first picture is centred: (400 - 100) / 2 = 150 and (300 - 80) / 2 = 110. For the last
    // one centring would give 10,10, less than the margins 20,30, so the margins win.
    const Case cases[] = {
        {{100, 80}, {150, 110}},
        // Wider than the view: no horizontal margin, drawn from the left edge.
        {{500, 80}, {0, 110}},
        // Small enough that centring would cross the margins.
        {{380, 280}, {20, 30}},
    };
    for (const Case& c : cases) {
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::red);
        document_.NewFromBitmap(&picture, QStringLiteral("shot"), 96);
        XWndFullScreenView* view = openView();
        ASSERT_NE(view, nullptr);
        const QImage shown = view->grab().toImage();
        const QColor red(Qt::red);
        // A red pixel at the corner, with other colours just left of and above it, pins the
        // position to the exact pixel. Where the corner lies on the view's edge there is no
        // neighbour to look at.
        EXPECT_EQ(shown.pixelColor(c.topLeft), red) << c.picture.width() << "x" << c.picture.height();
        if (c.topLeft.x() > 0) {
            EXPECT_NE(shown.pixelColor(c.topLeft - QPoint(1, 0)), red);
        }
        if (c.topLeft.y() > 0) {
            EXPECT_NE(shown.pixelColor(c.topLeft - QPoint(0, 1)), red);
        }
        // Closes the view so that the next openView opens one instead of closing this one.
        host_->ToggleFullScreenView();
    }
}

}  // namespace
