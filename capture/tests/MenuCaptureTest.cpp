#include "CaptureFixture.h"
#include "capture/CaptureMode.h"
#include "capture/DesktopMenuCapture.h"
#include "capture/MenuCaptureState.h"
#include "capture/MenuDesktop.h"
#include "platform/core/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>

using platform::Point;
using platform::Rect;
using platform::WindowId;

namespace {

constexpr QRgb kScreen = 0xFFF8F8F8;
constexpr QRgb kOutline = 0xFF707070;
constexpr QRgb kHighlight = 0xFF3070C0;
constexpr int kMenuHeight = 20;

// A desktop of rectangles: windows stacked lowest first, some of them menus,
// with a screen image the copies are cut from. Window ids are far beyond
// anything the display hands out.
class FakeMenuDesktop final : public MenuDesktop {
public:
    struct Window {
        WindowId id;
        Rect rect;
        bool menu = false;
        Rect client;  // frame windows only
        // Where the window answers WindowAt; its rectangle when empty.
        Rect hitArea;
    };

    FakeMenuDesktop() : screen(1000, 800, QImage::Format_RGB32) { screen.fill(kScreen); }

    std::vector<WindowId> MenuWindows() override
    {
        std::vector<WindowId> menus;
        for (const Window& w : windows)
            if (w.menu)
                menus.push_back(w.id);
        return menus;
    }
    WindowId WindowAt(Point point) override
    {
        for (auto w = windows.rbegin(); w != windows.rend(); ++w)
            if ((w->hitArea.isEmpty() ? w->rect : w->hitArea).contains(point))
                return w->id;
        return 0;
    }
    bool IsDesktop(WindowId window) override { return window == 0; }
    std::optional<Rect> WindowRect(WindowId window) override
    {
        const Window* w = find(window);
        return w ? std::optional<Rect>(w->rect) : std::nullopt;
    }
    std::optional<Rect> ClientRect(WindowId window) override
    {
        const Window* w = find(window);
        return w ? std::optional<Rect>(w->menu ? w->rect : w->client) : std::nullopt;
    }
    bool IsMinimized(WindowId) override { return false; }
    std::optional<platform::AccessibleMenuBar> MenuBarOf(WindowId) override { return accessible; }
    QImage Grab(const Rect& rect) override
    {
        ++grabs;
        return screen.copy(rect.toQRect());
    }
    MenuColors Colors() override { return {0xFF808080, 0xFFFFFFFF, kHighlight}; }
    int MenuHeight() override { return kMenuHeight; }

    const Window* find(WindowId id) const
    {
        const auto w = std::find_if(windows.begin(), windows.end(), [id](const Window& x) { return x.id == id; });
        return w == windows.end() ? nullptr : &*w;
    }
    void outline(const Rect& r)
    {
        for (int x = r.left; x < r.right; ++x)
            screen.setPixel(x, r.top, kOutline), screen.setPixel(x, r.bottom - 1, kOutline);
        for (int y = r.top; y < r.bottom; ++y)
            screen.setPixel(r.left, y, kOutline), screen.setPixel(r.right - 1, y, kOutline);
    }

    std::vector<Window> windows;
    std::optional<platform::AccessibleMenuBar> accessible;
    QImage screen;
    int grabs = 0;
};

constexpr WindowId kApp = 0x7f000001, kMenu = 0x7f000002, kOther = 0x7f000003, kSubmenu1 = 0x7f000004,
                   kSubmenu2 = 0x7f000005, kSubmenu3 = 0x7f000006, kPlain = 0x7f000007;

// The program's window: a frame with a 4-pixel border and a 26-pixel title
// bar, its menu bar at the client's top.
const Rect kAppFrame{100, 50, 700, 550};
const Rect kAppClient{104, 80, 696, 546};

class MenuCaptureTest : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        g_DisplayMetrics.virtualScreen = {0, 0, 1000, 800};
        g_DisplayMetrics.primaryOrigin = {0, 0};
        g_DisplayMetrics.primaryScreen = {1000, 800};
        g_nCaptureMode = CAPTURE_MENU;
        g_hForegroundWnd = kApp;
        g_bLastClickRight = false;
        desktop.windows.push_back({kApp, kAppFrame, false, kAppClient, {}});
        sources.onComplete = [this] {
            captured = g_rcCapture;
            return 1;
        };
    }

    void addMenu(WindowId id, const Rect& rect) { desktop.windows.push_back({id, rect, true, {}, {}}); }
    void click(Point at) { history.push_back(at); }

    void capture()
    {
        DesktopMenuCapture menuCapture(desktop,
                                       {[this](Point& at) {
                                            if (history.empty())
                                                return false;
                                            at = history.back();
                                            history.pop_back();
                                            return true;
                                        },
                                        [this] { history.clear(); }},
                                       sources);
        menuCapture.CaptureMenu();
    }

    FakeMenuDesktop desktop;
    std::deque<Point> history;
    platform::MessageRecorder messages;
    Rect captured;
};

// Context menus open beside the click: right and down, left of it near the
// screen's right edge, upwards near the bottom. A menu opened elsewhere
// earlier lies lowest and is passed over.
TEST_F(MenuCaptureTest, ContextMenuIsFoundBesideTheRightClickWhicheverWayItOpened)
{
    const struct {
        const char* way;
        Point click;
        Rect menu;
    } cases[] = {
        {"right and down", {300, 200}, {300, 200, 420, 330}},
        {"right and down, a pixel off", {300, 200}, {302, 201, 420, 330}},
        {"left, x on its right edge", {899, 200}, {780, 200, 900, 330}},
        {"left, x a pixel right of it", {900, 200}, {780, 200, 900, 330}},
        {"left, x two pixels right of it", {901, 200}, {780, 200, 900, 330}},
        {"upwards", {300, 700}, {301, 570, 420, 700}},
        {"left and upwards", {900, 700}, {780, 570, 900, 700}},
    };
    for (const auto& c : cases) {
        desktop.windows.resize(1);
        addMenu(kOther, {20, 600, 90, 700});
        addMenu(kMenu, c.menu);
        history.clear();
        click(c.click);
        g_bLastClickRight = true;
        const int before = completions;
        capture();
        EXPECT_EQ(g_hMenuWnd, kMenu) << c.way;
        EXPECT_TRUE(g_bMenuIsPopup) << c.way;
        EXPECT_EQ(completions, before + 1) << c.way;
        EXPECT_EQ(captured, c.menu) << c.way;
    }
    EXPECT_TRUE(messages.requests().isEmpty());
}

// Only menus count: a window whose edge happens to lie at the click, a
// stale click from an earlier capture, or a window under the dropped menu's
// point is never captured as the menu.
TEST_F(MenuCaptureTest, OnlyMenuWindowsAreTakenAndAnEmptyHistoryLeavesTheLowestMenu)
{
    addMenu(kMenu, {20, 600, 140, 700});
    addMenu(kSubmenu1, {140, 620, 260, 700});
    desktop.windows.push_back({kPlain, {301, 201, 500, 400}, false, {301, 201, 500, 400}, {}});
    g_bLastClickRight = true;
    click({300, 200});
    capture();
    EXPECT_EQ(g_hMenuWnd, kMenu) << "the window at the click is no menu";

    g_ptLastClick = Point{300, 200};
    capture();
    EXPECT_EQ(g_hMenuWnd, kMenu) << "no click: the lowest menu";
    EXPECT_FALSE(g_ptLastClick);

    // A drop-down whose item the program names, over a window that is no menu.
    g_bLastClickRight = false;
    desktop.windows.resize(1);
    desktop.windows.push_back({kPlain, {150, 100, 400, 400}, false, {150, 100, 400, 400}, {}});
    desktop.accessible = platform::AccessibleMenuBar{Rect{104, 80, 696, 100}, Rect{150, 80, 190, 100}};
    const int before = completions;
    capture();
    EXPECT_EQ(g_hMenuWnd, 0u);
    EXPECT_EQ(completions, before);
    EXPECT_EQ(messages.ids(), QList<uint32_t>{3143});
}

TEST_F(MenuCaptureTest, CascadedSubmenusAreAddedAndOtherWindowsAboveAreNot)
{
    const Rect menu{200, 200, 320, 400}, sub1{318, 220, 440, 380}, sub2{438, 240, 560, 380}, sub3{558, 260, 680, 380};
    addMenu(kMenu, menu);
    desktop.windows.push_back({kPlain, {600, 600, 700, 700}, false, {600, 600, 700, 700}, {}});
    addMenu(kSubmenu1, sub1);
    addMenu(kSubmenu2, sub2);
    addMenu(kSubmenu3, sub3);
    g_bLastClickRight = true;
    click({200, 200});
    capture();
    EXPECT_EQ(g_hMenuWnd, kMenu);
    EXPECT_EQ(captured, (Rect{200, 200, 680, 400}));

    g_CaptureSettings.cascading = 0;
    click({200, 200});
    capture();
    EXPECT_EQ(captured, menu);
}

// Menus with outlines are followed by the outline right of each menu; two
// menus whose outlines lead to each other end the search.
TEST_F(MenuCaptureTest, OutlinedCascadeEndsAtAMenuAlreadyTaken)
{
    const Rect menu{200, 200, 320, 400}, sub{320, 199, 440, 300};
    addMenu(kMenu, menu);
    addMenu(kSubmenu1, sub);
    // The first menu also answers right of the submenu, where another
    // outline begins.
    desktop.windows[1].hitArea = Rect{200, 200, 320, 400}.united(Rect{441, 100, 460, 300});
    desktop.outline(menu);
    desktop.outline({320, 199, 440, 300});
    desktop.outline({440, 198, 560, 290});
    g_bLastClickRight = true;
    click({200, 200});
    capture();
    ASSERT_TRUE(g_bMenuFrameFound);
    EXPECT_EQ(g_hMenuWnd, kMenu);
    EXPECT_EQ(captured, (Rect{199, 198, 441, 401})) << "each menu a pixel larger on every side";
    EXPECT_LT(desktop.grabs, 10);
}

// The program's accessibility names the open item before any pixel is read;
// an item too wide counts as none, and the pixels decide.
TEST_F(MenuCaptureTest, AccessibleItemComesFirstWithinTheWidthLimits)
{
    const Rect accessibleItem{150, 80, 190, 100}, drawnItem{300, 80, 360, 100};
    for (int x = drawnItem.left; x <= drawnItem.right; ++x)
        for (int y = drawnItem.top; y < drawnItem.bottom; ++y)
            desktop.screen.setPixel(x, y, kHighlight);
    addMenu(kMenu, {150, 100, 300, 300});
    addMenu(kOther, {300, 100, 450, 300});
    // The second menu would count as a submenu of the first.
    g_CaptureSettings.cascading = 0;

    desktop.accessible = platform::AccessibleMenuBar{Rect{104, 80, 696, 100}, accessibleItem};
    click({320, 90});
    capture();
    EXPECT_EQ(g_rcMenuItem, accessibleItem);
    EXPECT_EQ(g_hMenuWnd, kMenu);
    EXPECT_FALSE(g_bMenuIsPopup);
    EXPECT_EQ(captured, (Rect{150, 80, 300, 300}));
    EXPECT_TRUE(history.empty()) << "the history is used up";

    desktop.accessible = platform::AccessibleMenuBar{Rect{104, 80, 696, 100}, Rect{150, 80, 351, 100}};
    click({320, 90});
    capture();
    EXPECT_EQ(g_rcMenuItem, (Rect{300, 80, 360, kAppClient.top + kMenuHeight}));
    EXPECT_EQ(g_hMenuWnd, kOther);

    // Without a click and without an accessible item, no item: the lowest
    // open menu stands in as a pop-up.
    g_ptLastClick = Point{320, 90};
    desktop.accessible.reset();
    capture();
    EXPECT_TRUE(g_rcMenuItem.isEmpty());
    EXPECT_EQ(g_hMenuWnd, kMenu);
    EXPECT_TRUE(g_bMenuIsPopup);
}

// A window that says it has no menu bar is captured as a window, unless a
// menu (a tool button's drop-down) is open.
TEST_F(MenuCaptureTest, WindowWithoutMenuBarIsCapturedAsAWindowWhileNoMenuIsOpen)
{
    desktop.accessible = platform::AccessibleMenuBar{};
    capture();
    EXPECT_EQ(g_hMenuWnd, 0u);
    EXPECT_EQ(g_hForegroundWnd, kApp);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(messages.requests().isEmpty());

    addMenu(kMenu, {150, 200, 300, 300});
    capture();
    EXPECT_EQ(g_hMenuWnd, kMenu);
    EXPECT_TRUE(g_bMenuIsPopup);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(captured, (Rect{150, 200, 300, 300}));
}

TEST_F(MenuCaptureTest, TitleBarAndMenuBarJoinADropDownButNeverAPopUp)
{
    addMenu(kMenu, {150, 100, 300, 300});
    desktop.accessible = platform::AccessibleMenuBar{Rect{104, 80, 696, 100}, Rect{150, 80, 190, 100}};
    g_CaptureSettings.titleBar = 1;
    g_CaptureSettings.menuBar = 1;
    capture();
    EXPECT_EQ(captured, (Rect{100, 50, 700, 300}));

    g_bLastClickRight = true;
    capture();
    EXPECT_EQ(captured, (Rect{150, 100, 300, 300}));
}

TEST_F(MenuCaptureTest, NoMenuSaysSoAndCapturesNothing)
{
    g_CaptureSettings.pulldown = 1;
    for (const bool right : {false, true}) {
        g_bLastClickRight = right;
        capture();
    }
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(messages.ids(), (QList<uint32_t>{3143, 3143}));
}

}  // namespace
