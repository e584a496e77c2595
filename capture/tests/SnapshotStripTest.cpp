#include "capture/CaptureState.h"
#include "capture/LiveSnapshotButtons.h"
#include "common/PrintImageNow.h"
#include "platform/x11/FrameExtents.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/tests/CompositingManager.h"
#include "platform/x11/tests/TestWindow.h"
#include "platform/x11/tests/Xdotool.h"
#include "settings/SnapshotButtonSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using platform::test::xdotool;

void activate(platform::WindowId window)
{
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
    platform::test::WaitForActiveWindow(window);
}

// The position of a window among the root's children, bottom-most first.
long stackIndex(platform::WindowId window)
{
    const std::vector<unsigned long> order = platform::test::RootStackingOrder();
    const auto at = std::find(order.begin(), order.end(), window);
    return at == order.end() ? -1 : long(at - order.begin());
}

// A real xterm, framed by the harness's window manager.
class Xterm {
public:
    Xterm()
    {
        const QString title = QStringLiteral("strip-host-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_process.start(QStringLiteral("xterm"),
                        {QStringLiteral("-geometry"), QStringLiteral("80x20+300+200"), QStringLiteral("-title"), title,
                         QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("120")});
        m_process.waitForStarted(5000);
        m_window = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"), title})
                       .section(QLatin1Char('\n'), 0, 0)
                       .toULong();
    }
    ~Xterm()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    platform::WindowId id() const { return m_window; }

private:
    QProcess m_process;
    platform::WindowId m_window = 0;
};

class SnapshotStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isOpen()) << "no display";
        g_SnapshotButtonSettings = SnapshotButtonSettings{};
        g_SnapshotButtonSettings.buttonSize = 0;
        g_SnapshotButtonsOn = true;
        g_bGrabBusy = g_bPrinting = false;
        const auto extents = platform::RequestedFrameExtents(x);
        ASSERT_TRUE(extents) << "the window manager answers frame-extent requests";
        caption = platform::CaptionMetricsOf(*extents);
        SnapshotButtonLinks links;
        links.mainWindow = [] { return platform::WindowId(0); };
        links.removeTrayIcon = [this] { ++trayRemovals; };
        links.showTrayIcon = [this] { ++trayShows; };
        links.passSnapRect = [this](const platform::Rect& rect) { snapRects.push_back(rect); };
        links.captionButton = [this] { return caption.caption; };
        links.skinFolder = skins.path();
        buttons = std::make_unique<LiveSnapshotButtons>(x, links);
        buttons->Rebuild();
    }

    void TearDown() override
    {
        buttons.reset();
        g_SnapshotButtonSettings = SnapshotButtonSettings{};
    }

    void tick() { buttons->Refresh(true); }

    // Where the strip should sit on the window by the frame estimate.
    platform::Rect expectedRect(platform::WindowId window) const
    {
        const platform::Rect frame = platform::FrameRect(x, window).value_or(platform::Rect{});
        const int width = buttons->StripWidth();
        const int height = buttons->strip().buttonHeight;
        const int left = frame.right - caption.border - 3 * caption.caption - 2 - width;
        const int top = std::max(frame.top + caption.border + (caption.caption - height) / 2, frame.top + 3);
        return {left, top, left + width, top + height};
    }

    platform::X11Connection& x = platform::X11Connection::shared();
    platform::CaptionMetrics caption;
    QTemporaryDir skins;
    std::unique_ptr<LiveSnapshotButtons> buttons;
    std::vector<platform::Rect> snapRects;
    int trayRemovals = 0;
    int trayShows = 0;
};

// The strip of the five default buttons lies on the xterm's title band at
// the estimated place, directly above the xterm's frame, hands that
// rectangle to the hooks, and follows a move and a new activation within
// one tick; a window kept over the title bar stays above it.
TEST_F(SnapshotStripTest, StripSitsOnTheActiveXtermDirectlyAboveItsFrameAndFollowsIt)
{
    Xterm xterm;
    ASSERT_NE(xterm.id(), 0u);
    activate(xterm.id());
    tick();
    ASSERT_TRUE(buttons->window().isShown());
    EXPECT_EQ(buttons->strip().slotList.size(), 5u);
    EXPECT_EQ(buttons->StripWidth(), 5 * (caption.caption - 2));
    EXPECT_EQ(buttons->HostWindow(), xterm.id());
    EXPECT_EQ(buttons->strip().rect, expectedRect(xterm.id()));
    ASSERT_FALSE(snapRects.empty());
    EXPECT_EQ(snapRects.back(), expectedRect(xterm.id()));
    const platform::WindowId frame = platform::TopLevelOf(x, xterm.id());
    EXPECT_TRUE(platform::test::IsDirectlyBelow(frame, buttons->window().id()));
    const auto facts = platform::test::DescribeWindow(buttons->window().id());
    ASSERT_TRUE(facts);
    EXPECT_TRUE(facts->overrideRedirect);
    EXPECT_EQ(facts->rect, expectedRect(xterm.id()));

    xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(xterm.id()), QStringLiteral("500"),
             QStringLiteral("300")});
    tick();
    EXPECT_EQ(platform::test::DescribeWindow(buttons->window().id())->rect, expectedRect(xterm.id()));

    platform::test::TestWindow other({100, 100, 400, 300}, qRgb(0, 160, 0));
    ASSERT_TRUE(other.isManaged());
    activate(other.id());
    tick();
    EXPECT_EQ(buttons->HostWindow(), other.id());
    activate(xterm.id());
    tick();
    EXPECT_TRUE(platform::test::IsDirectlyBelow(frame, buttons->window().id()));

    const platform::Rect band = expectedRect(xterm.id());
    platform::test::TestWindow over({band.left - 20, band.top - 40, band.right + 20, band.top + 60}, qRgb(160, 0, 0),
                                    false, true);
    ASSERT_TRUE(over.isManaged());
    activate(xterm.id());
    tick();
    tick();
    EXPECT_TRUE(platform::test::IsDirectlyBelow(frame, buttons->window().id()));
    EXPECT_GT(stackIndex(platform::TopLevelOf(x, over.id())), stackIndex(buttons->window().id()));
}

// Nothing is sent while nothing changes; the slot under the pointer shows
// its hover picture, a press its pressed picture with no tooltip, and the
// release leaves the mode of that slot for the dispatcher.
TEST_F(SnapshotStripTest, RedrawsOnlyWhatChangedAndShowsThePressUntilTheRelease)
{
    Xterm xterm;
    activate(xterm.id());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    tick();
    const int drawn = buttons->window().pictureUploads();
    tick();
    tick();
    EXPECT_EQ(buttons->window().pictureUploads(), drawn) << "a tick with nothing changed sends no pixels";

    const platform::Rect rect = buttons->strip().rect;
    const int width = buttons->strip().buttonWidth;
    xdotool(
        {QStringLiteral("mousemove"), QString::number(rect.left + width + width / 2), QString::number(rect.top + 2)});
    QElapsedTimer waited;
    waited.start();
    while (buttons->strip().hotIndex != 1 && waited.elapsed() < 5000)
        tick();
    EXPECT_EQ(buttons->strip().hotIndex, 1);
    EXPECT_EQ(buttons->window().pictureUploads(), drawn + 1);
    EXPECT_EQ(SnapshotTooltipText(buttons->strip()), QStringLiteral("Window Capture"));

    buttons->SetPressed(true);
    tick();
    EXPECT_EQ(buttons->window().pictureUploads(), drawn + 2);
    EXPECT_TRUE(buttons->strip().pressed);
    EXPECT_EQ(SnapshotTooltipText(buttons->strip()), QString());
    tick();
    EXPECT_EQ(buttons->window().pictureUploads(), drawn + 2);

    buttons->SetPressed(false);
    tick();
    EXPECT_EQ(buttons->HotMode(), 3);
}

// The switch and the button choice: off, or no button, hides the strip and
// empties the hooks' rectangle; the next refresh brings it back.
TEST_F(SnapshotStripTest, SwitchedOffOrWithoutButtonsTheStripHidesAndTheRectangleEmpties)
{
    Xterm xterm;
    activate(xterm.id());
    tick();
    ASSERT_TRUE(buttons->window().isShown());

    g_SnapshotButtonsOn = false;
    tick();
    EXPECT_FALSE(buttons->window().isShown());
    EXPECT_EQ(snapRects.back(), platform::Rect{});
    g_SnapshotButtonsOn = true;
    tick();
    EXPECT_TRUE(buttons->window().isShown());

    SnapshotButtonSettings& s = g_SnapshotButtonSettings;
    s.scrButton = s.wndButton = s.objButton = s.rgnButton = s.docButton = 0;
    buttons->Rebuild();
    tick();
    EXPECT_FALSE(buttons->window().isShown());
    EXPECT_EQ(buttons->StripWidth(), 0);
    EXPECT_EQ(snapRects.back(), platform::Rect{});
}

// A window without a frame of the window manager's gets the strip only when
// non-standard captions are asked for.
TEST_F(SnapshotStripTest, FramelessWindowGetsTheStripOnlyWithNonStandardCaptions)
{
    QWidget frameless(nullptr, Qt::FramelessWindowHint);
    frameless.setGeometry(200, 150, 400, 200);
    frameless.show();
    const platform::WindowId window = frameless.winId();
    QElapsedTimer waited;
    waited.start();
    while (!platform::IsWindowViewable(x, window) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    activate(window);
    tick();
    EXPECT_FALSE(buttons->window().isShown());
    g_SnapshotButtonSettings.showNonStandard = 1;
    tick();
    EXPECT_TRUE(buttons->window().isShown());
    EXPECT_EQ(buttons->HostWindow(), window);
}

// For a grab the strip and the tray icon go when the settings say so; the
// completion brings the icon back.
TEST_F(SnapshotStripTest, HiddenWithTheTrayIconForACaptureOnlyWhenAsked)
{
    Xterm xterm;
    activate(xterm.id());
    tick();
    g_SnapshotButtonSettings.hideSnapshotButtons = 0;
    buttons->HideForCapture();
    EXPECT_TRUE(buttons->window().isShown());
    EXPECT_EQ(trayRemovals, 0);

    g_SnapshotButtonSettings.hideSnapshotButtons = 1;
    buttons->HideForCapture();
    EXPECT_FALSE(buttons->window().isShown());
    EXPECT_EQ(trayRemovals, 1);
    EXPECT_EQ(snapRects.back(), platform::Rect{});
    buttons->ShowTrayIcon();
    EXPECT_EQ(trayShows, 1);

    // While a grab is busy the strip stays as it is.
    g_bGrabBusy = true;
    tick();
    EXPECT_FALSE(buttons->window().isShown());
    g_bGrabBusy = false;
    tick();
    EXPECT_TRUE(buttons->window().isShown());
}

// Under a compositor the strip has alpha and shows the skins' soft corners;
// with the skins missing the faces are drawn and the strip still shows.
TEST_F(SnapshotStripTest, UnderACompositorTheSkinsShowWithAlphaAndMissingSkinsGiveDrawnFaces)
{
    platform::test::CompositingManager compositor;
    ASSERT_TRUE(compositor.running());
    Xterm xterm;
    activate(xterm.id());

    buttons->Rebuild();
    tick();
    EXPECT_TRUE(buttons->window().hasAlpha());
    EXPECT_TRUE(buttons->window().isShown()) << "empty skin folder: drawn faces";
    EXPECT_EQ(buttons->strip().buttonHeight, kSkinHeight);

    QProcess make;
    make.start(QStringLiteral(QV_SKIN_MAKER), {skins.path()});
    ASSERT_TRUE(make.waitForFinished(15000));
    buttons->Rebuild();
    tick();
    const QImage& strip = buttons->images().strip;
    ASSERT_EQ(strip.size(), QSize(5 * kSkinWidth, kSkinHeight));
    EXPECT_LT(qAlpha(strip.pixel(0, 0)), 255) << "the left piece's rounded corner";
    EXPECT_EQ(qAlpha(strip.pixel(kSkinWidth / 2, kSkinHeight / 2)), 255);
    EXPECT_TRUE(buttons->window().isShown());
}

}  // namespace
