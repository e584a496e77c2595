#include "CaptureFixture.h"
#include "capture/CaptureMode.h"
#include "capture/DesktopMenuCapture.h"
#include "capture/MenuCaptureState.h"
#include "capture/X11MenuDesktop.h"
#include "platform/core/MessageRecorder.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/tests/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <deque>
#include <sstream>

using platform::Point;
using platform::Rect;

namespace {

// The helper's window lies at the bottom right of the screen, so that
// menus near its edges open to the left and upwards.
constexpr int kWindowX = 1270, kWindowY = 630;

// The capture buffer, of the capture's size, as an image; null when it holds
// no picture.
QImage pictureOf(const XImage& image)
{
    if (!image.HasDIB())
        return {};
    QImage copy(g_rcCapture.width(), g_rcCapture.height(), QImage::Format_RGB32);
    for (int y = 0; y < copy.height(); ++y) {
        for (int x = 0; x < copy.width(); ++x) {
            const platform::COLORREF c = image.GetPixel(x, y);
            copy.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        }
    }
    return copy;
}

Rect rectFrom(std::istringstream& line)
{
    int x = 0, y = 0, w = 0, h = 0;
    line >> x >> y >> w >> h;
    return Rect::fromXYWH(x, y, w, h);
}

// Menu Capture in this process, of menus a real Qt program opens on real
// input, with AT-SPI on a private bus. The pictures are compared with
// grabs of the root window that ImageMagick takes just before.
class MenuCaptureScreenTest : public CaptureTest {
protected:
    // One bus for the process: the accessibility library stays on the first
    // bus it meets.
    static void SetUpTestSuite()
    {
        bus = new platform::test::PrivateSessionBus;
        bus->join();
    }
    static void TearDownTestSuite()
    {
        delete bus;
        bus = nullptr;
    }

    void SetUp() override
    {
        CaptureTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_FALSE(bus->address().isEmpty());
        g_nCaptureMode = CAPTURE_MENU;
        g_CaptureSettings.hideMouse = 1;
        sources.onComplete = [this] {
            captured = g_rcCapture;
            picture = pictureOf(*g_pCaptureImage);
            return 1;
        };
    }

    void TearDown() override
    {
        run("xdotool key Escape key Escape");
        for (QProcess* program : {&helper, &xterm}) {
            program->kill();
            program->waitForFinished(5000);
        }
    }

    void startHelper()
    {
        QProcessEnvironment environment = bus->accessibleProgramEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        helper.setProcessEnvironment(environment);
        helper.start(MENU_HELPER, {QString::number(kWindowX), QString::number(kWindowY)});
        ASSERT_TRUE(helper.waitForStarted());
        std::istringstream first(nextLine("window"));
        first >> window;
        ASSERT_NE(window, 0u);
        std::istringstream second(nextLine("item"));
        fileItem = rectFrom(second);
        ASSERT_TRUE(run("xdotool windowactivate --sync " + std::to_string(window)));
        // The program registers with the accessibility bus shortly after it
        // shows.
        QElapsedTimer clock;
        clock.start();
        while (!platform::AccessibleMenuBarOf(platform::X11Connection::shared(), window, 1000) &&
               clock.elapsed() < 10000)
            QThread::msleep(100);
    }

    // The rest of the helper's next line of that kind.
    std::string nextLine(const std::string& kind)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            if (!helper.canReadLine() && !helper.waitForReadyRead(200))
                continue;
            const std::string line = helper.readLine().trimmed().toStdString();
            if (line.rfind(kind + ' ', 0) == 0)
                return line.substr(kind.size() + 1);
        }
        ADD_FAILURE() << "the helper never reported a " << kind;
        return {};
    }

    Rect nextMenu()
    {
        std::istringstream line(nextLine("menu"));
        return rectFrom(line);
    }

    // The whole screen as it is now.
    QImage screen()
    {
        const QString path = folder.filePath(QStringLiteral("root.png"));
        EXPECT_TRUE(run("import -window root " + path.toStdString()));
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }

    void captureMenu()
    {
        X11MenuDesktop desktop;
        DesktopMenuCapture menuCapture(desktop,
                                       {[this](Point& at) {
                                            if (clicks.empty())
                                                return false;
                                            at = clicks.back();
                                            clicks.pop_back();
                                            return true;
                                        },
                                        [this] { clicks.clear(); }},
                                       sources);
        const platform::WireInstallation<MenuCapture> installed(g_MenuCapture, menuCapture);
        g_hForegroundWnd = platform::ActiveWindow(platform::X11Connection::shared());
        g_hCaptureCursor = {};
        picture = {};
        menuCapture.CaptureMenu();
    }

    // A click as the program's hooks keep it: the pointer's place at the
    // button's release.
    void click(Point at, int button)
    {
        // No --sync: it waits for a move that never comes when the pointer
        // is there already.
        ASSERT_TRUE(run("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " sleep 0.1 click " +
                        std::to_string(button)));
        clicks.push_back(at);
        g_bLastClickRight = button == 3;
    }

    // Pixels of the picture (its top-left at captured's) that differ from
    // the screen's inside `part`, or are not white outside every part.
    int mismatches(const QImage& grab, const std::vector<Rect>& parts)
    {
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const Point at{captured.left + x, captured.top + y};
                const bool inside =
                    std::any_of(parts.begin(), parts.end(), [at](const Rect& r) { return r.contains(at); });
                const QRgb expected = inside ? grab.pixel(at.x, at.y) : 0xFFFFFFFF;
                wrong += (picture.pixel(x, y) | 0xFF000000) != expected;
            }
        }
        return wrong;
    }

    // A menu's rectangle in the picture: a pixel larger when menus have
    // outlines, and no larger than the screen.
    static Rect grown(Rect menu)
    {
        if (g_bMenuFrameFound)
            menu.inflate(1, 1);
        return menu.intersected(g_DisplayMetrics.virtualScreen);
    }

    static inline platform::test::PrivateSessionBus* bus = nullptr;
    QTemporaryDir folder;
    QProcess helper;
    QProcess xterm;
    unsigned long window = 0;
    Rect fileItem;
    std::deque<Point> clicks;
    Rect captured;
    QImage picture;
    platform::MessageRecorder messages;
};

TEST_F(MenuCaptureScreenTest, ContextMenuPictureIsTheMenuWindowWhereverItOpened)
{
    startHelper();
    const struct {
        const char* where;
        Point click;
    } cases[] = {
        {"right and down", {1350, 760}},
        {"left of the click", {1900, 760}},
        {"upwards", {1350, 1040}},
        {"left and upwards", {1900, 1040}},
    };
    for (const auto& c : cases) {
        click(c.click, 3);
        const Rect menu = nextMenu();
        QThread::msleep(300);
        const QImage grab = screen();
        captureMenu();
        ASSERT_FALSE(picture.isNull()) << c.where;
        EXPECT_NE(g_hMenuWnd, 0u) << c.where;
        EXPECT_EQ(captured, grown(menu)) << c.where;
        EXPECT_EQ(mismatches(grab, {grown(menu)}), 0) << c.where;
        ASSERT_TRUE(run("xdotool key Escape"));
        QThread::msleep(200);
    }
}

TEST_F(MenuCaptureScreenTest, OpenSubmenuJoinsTheMenuOnWhite)
{
    startHelper();
    click({1350, 700}, 3);
    const Rect menu = nextMenu();
    // "More" is the menu's last entry.
    const Point more{menu.left + 30, menu.bottom - 12};
    ASSERT_TRUE(run("xdotool mousemove --sync " + std::to_string(more.x) + " " + std::to_string(more.y)));
    const Rect submenu = nextMenu();
    QThread::msleep(400);
    const QImage grab = screen();
    captureMenu();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(captured, grown(menu).united(grown(submenu)));
    EXPECT_EQ(mismatches(grab, {grown(menu), grown(submenu)}), 0);
}

TEST_F(MenuCaptureScreenTest, DropDownShowsItsItemAndTheBarsTheSettingsAdd)
{
    startHelper();
    const struct {
        const char* settings;
        int titleBar, menuBar, eraseBack;
    } cases[] = {{"the menu", 0, 0, 1}, {"with title and menu bar", 1, 1, 1}, {"on the screen", 0, 0, 0}};
    for (const auto& c : cases) {
        g_CaptureSettings.titleBar = c.titleBar;
        g_CaptureSettings.menuBar = c.menuBar;
        g_CaptureSettings.eraseBack = c.eraseBack;
        click(fileItem.center(), 1);
        const Rect menu = nextMenu();
        QThread::msleep(300);
        const QImage grab = screen();
        captureMenu();
        ASSERT_FALSE(picture.isNull()) << c.settings;
        EXPECT_FALSE(g_bMenuIsPopup) << c.settings;
        EXPECT_EQ(g_rcMenuItem, fileItem) << c.settings;
        std::vector<Rect> parts{fileItem, grown(menu)};
        if (c.titleBar) {
            const Rect frame = *platform::FrameRect(platform::X11Connection::shared(), window);
            const Rect client = *platform::ClientRect(platform::X11Connection::shared(), window);
            // The title band and the menu bar, and the frame's sides with it.
            parts.push_back({frame.left, frame.top, frame.right, client.top});
            parts.push_back({frame.left, client.top, client.left, frame.bottom});
            parts.push_back({client.right, client.top, frame.right, frame.bottom});
            parts.push_back(g_rcMenuBar);
            EXPECT_EQ(g_rcMenuBar.top, client.top) << c.settings;
        }
        Rect expected = fileItem.united(grown(menu));
        if (c.titleBar)
            expected = expected.united(parts[2]).united(g_rcMenuBar);
        EXPECT_EQ(captured, expected) << c.settings;
        EXPECT_EQ(mismatches(grab, c.eraseBack ? parts : std::vector<Rect>{expected}), 0) << c.settings;
        ASSERT_TRUE(run("xdotool key Escape"));
        QThread::msleep(200);
    }
}

// Opened from the keyboard there is no click to look at: the program's
// accessibility names the open item.
TEST_F(MenuCaptureScreenTest, MenuOpenedFromTheKeyboardIsFoundByItsAccessibleItem)
{
    startHelper();
    ASSERT_TRUE(run("xdotool keydown alt key f keyup alt"));
    const Rect menu = nextMenu();
    QThread::msleep(300);
    g_bLastClickRight = false;
    clicks.clear();
    captureMenu();
    EXPECT_EQ(g_rcMenuItem, fileItem);
    EXPECT_EQ(captured, fileItem.united(grown(menu)));
}

// xterm's menu has no window type; held open with Ctrl and the button, in a
// program that has seen no click yet.
TEST_F(MenuCaptureScreenTest, XtermMenuWithoutAnyClickIsCapturedAsAPopUp)
{
    const std::string title = "menu-xterm-" + std::to_string(QCoreApplication::applicationPid());
    xterm.start(QStringLiteral("xterm"),
                {QStringLiteral("-geometry"), QStringLiteral("80x24+300+200"), QStringLiteral("-title"),
                 QString::fromStdString(title), QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("60")});
    ASSERT_TRUE(xterm.waitForStarted(5000));
    ASSERT_TRUE(run("xdotool search --sync --name " + title + " windowactivate --sync >/dev/null"));
    ASSERT_TRUE(run("xdotool mousemove --sync 500 350 keydown ctrl mousedown 1"));
    QThread::msleep(700);
    const QImage grab = screen();
    g_bLastClickRight = false;
    captureMenu();
    ASSERT_TRUE(run("xdotool mouseup 1 keyup ctrl"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(g_bMenuIsPopup);
    const Rect menu = grown(*platform::FrameRect(platform::X11Connection::shared(), g_hMenuWnd));
    EXPECT_EQ(captured, menu);
    EXPECT_EQ(mismatches(grab, {menu}), 0);
}

TEST_F(MenuCaptureScreenTest, NoOpenMenuSaysSoAndMakesNoPicture)
{
    startHelper();
    for (const bool right : {false, true}) {
        g_bLastClickRight = right;
        captureMenu();
    }
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(messages.ids(), (QList<uint32_t>{3143, 3143}));
}

}  // namespace
