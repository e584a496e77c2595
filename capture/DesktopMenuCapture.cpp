/*
 * Finds the menu that is open on the screen, works out the rectangle that holds the wanted parts,
 * and paints those parts into the capture picture and its mask. CaptureMenu decides by the last
 * mouse button: a right click leads to a search beside the click, any other to a search below the
 * menu-bar item that was clicked. The results travel in globals such as g_hMenuWnd, g_rcMenuItem,
 * g_bMenuFrameFound and g_rcCapture, so GrabMenuWindows depends on what CaptureMenu left there.
 * Windows and rectangles are in screen coordinates; pixel searches subtract the virtual screen's
 * origin first.
 */
#include "capture/DesktopMenuCapture.h"

#include "capture/Capture.h"
#include "capture/CaptureDib.h"
#include "capture/CaptureReceiver.h"
#include "capture/CaptureState.h"
#include "capture/MenuCaptureState.h"
#include "capture/MenuDesktop.h"
#include "capture/MenuPixels.h"
#include "capture/SnapshotButtons.h"
#include "capture/WindowFrameMetrics.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"
#include "settings/SnapshotButtonSettings.h"

#include <algorithm>

using platform::Point;
using platform::Rect;
using platform::WindowId;

namespace {

constexpr uint32_t IDS_NO_MENU_FOUND = 3143;
// An item is accepted from 10 to 200 pixels wide, both ends included. The empty rectangle that
// stands for "no item" has width 0 and fails the same test.
constexpr int kMinItemWidth = 10;
constexpr int kMaxItemWidth = 200;
// A menu-bar area this tall is no menu bar: the window has none.
constexpr int kMaxMenuBarHeight = 30;
// How far below the caption a click still counts as one on the menu bar.
constexpr int kClickBandHeight = 80;
// Below the item, a point inside the menu that dropped from it.
constexpr int kDroppedMenuDepth = 15;
// The search for a submenu's outline stops this many rows above the menu's lower edge.
constexpr int kMinOutlineRows = 24;
// Deeper cascades are not made by any program; the bound ends a search that
// goes round in circles.
constexpr int kMaxCascadeLevels = 16;
// In the picture white is the background; in the mask it marks pixels that belong to no captured
// part, while black marks those that do.
constexpr platform::COLORREF kWhite = 0xFFFFFF;
constexpr platform::COLORREF kBlack = 0x000000;

bool itemWidthAccepted(const Rect& item)
{
    return item.width() >= kMinItemWidth && item.width() <= kMaxItemWidth;
}

// The screen rectangle in picture coordinates.
Rect inPicture(const Rect& rect, const Rect& capture)
{
    // With a capture that starts at (50, 30), a rectangle at (60, 45) moves to (10, 15) in the
    // picture.
    Rect moved = rect;
    moved.offset(-capture.left, -capture.top);
    return moved;
}

}  // namespace

DesktopMenuCapture::DesktopMenuCapture(MenuDesktop& desktop, MenuCaptureLinks links, const GrabSources& sources)
    : m_desktop(desktop), m_links(std::move(links)), m_sources(sources)
{
}

WindowId DesktopMenuCapture::MenuWindow()
{
    return g_hMenuWnd;
}

// Each step reads what earlier ones stored: the menu bar is settled before the dropped menu is
// looked for, and the menu before the capture rectangle is added up. The rectangle is clamped
// last, just before the grab.
void DesktopMenuCapture::CaptureMenu()
{
    // These results outlive a capture, so leftovers from the previous one must go first. Clearing
    // m_accessibleAsked makes the new foreground window be asked afresh.
    g_hMenuWnd = 0;
    g_bMenuIsPopup = false;
    g_bMenuFrameFound = false;
    g_rcMenuBar = g_rcMenuBarStrip = g_rcMenuItem = {};
    g_ptLastClick.reset();
    m_accessibleAsked = false;
    m_accessible.reset();

    // The lowest open menu is only the fallback here; a menu found beside the recorded click
    // replaces it. The capture counts as a pop-up even if no menu turns up, which keeps the title
    // bar and menu bar out.
    if (g_bLastClickRight) {
        g_hMenuWnd = lowestMenuWindow();
        Point click;
        if (m_links.popCursorPosition(click)) {
            g_ptLastClick = click;
            if (const WindowId found = findContextMenu(click))
                g_hMenuWnd = found;
        }
        if (g_hMenuWnd)
            g_bMenuFrameFound = HasMenuFrame(windowRect(g_hMenuWnd).topLeft());
        g_bMenuIsPopup = true;
    } else {
        g_rcMenuBar = GetMenuBarRect();
        const std::optional<platform::AccessibleMenuBar>& accessible = accessibleMenuBar();
        // A program that answers but names no menu bar is believed only while no menu is open; an
        // open menu keeps the search going.
        const bool saysNoMenuBar = accessible && !accessible->bar && lowestMenuWindow() == 0;
        if (g_rcMenuBar.height() > kMaxMenuBarHeight || saysNoMenuBar) {
            CaptureWindowBelowMenuBar();
            return;
        }
        g_hMenuWnd = FindDroppedMenu();
        if (!g_hMenuWnd && g_CaptureSettings.pulldown) {
            // Any program may own a fixed point of the screen: the lowest
            // open menu stands in for the menu that was not found.
            g_hMenuWnd = lowestMenuWindow();
            g_bMenuIsPopup = true;
        }
    }

    const CaptureSettings& settings = g_CaptureSettings;
    // With only the menu wanted and none found there is nothing to grab, so the user is told
    // before any rectangle is built.
    if (!settings.titleBar && !settings.menuBar && settings.pulldown && !g_hMenuWnd) {
        reportNoMenu();
        return;
    }
    g_rcCapture = {};
    // A pop-up belongs to no menu bar: its window's title bar and menu bar
    // stay out, as the grab leaves them out.
    const bool minimized = m_desktop.IsMinimized(g_hForegroundWnd);
    if (settings.titleBar && !minimized && !g_bMenuIsPopup)
        g_rcCapture = GetTitleBarRect();
    if (settings.menuBar && !minimized && !g_bMenuIsPopup)
        g_rcCapture = g_rcCapture.united(g_rcMenuBar);
    if (settings.pulldown) {
        if (g_hMenuWnd) {
            if (!g_bMenuIsPopup)
                g_rcCapture = g_rcCapture.united(g_rcMenuItem);
            // menuRect rather than windowRect: it takes in the one-pixel outline when that lies
            // outside the menu's window.
            g_rcCapture = g_rcCapture.united(menuRect(g_hMenuWnd));
        } else if (!settings.menuBar) {
            // Reached with the title bar wanted but not the menu bar: a missing menu is still
            // reported. When the menu bar is wanted too, the capture goes on without the menu.
            reportNoMenu();
            return;
        }
    }
    if (settings.cascading && g_hMenuWnd)
        for (const WindowId submenu : cascadeFrom(g_hMenuWnd))
            g_rcCapture = g_rcCapture.united(menuRect(submenu));
    if (g_rcCapture.isEmpty()) {
        reportNoMenu();
        return;
    }
    ClampCaptureRect();
    CaptureByType(m_sources);
}

// Probes four points diagonally around the click and keeps a menu whose edge lies close to it. For
// a click at (100, 100) the points are (102, 102), (98, 102), (102, 98) and (98, 98). The last
// match wins; with no match, the menu under the click itself is taken, or 0.
WindowId DesktopMenuCapture::findContextMenu(Point click)
{
    const int x = click.x, y = click.y;
    // The menu opens beside the click: its left edge on it or up to two
    // pixels right of it, or its right edge (the last column) on it or up to
    // two pixels left of it; downwards or upwards.
    const auto leftEdgeNear = [x](const Rect& r) { return r.left >= x && r.left <= x + 2; };
    // right is exclusive, so the last column is right - 1. For x = 100 this accepts a right of 99
    // to 101, which is a last column of 98 to 100.
    const auto rightEdgeNear = [x](const Rect& r) { return x >= r.right - 1 && x <= r.right + 1; };
    struct Probe {
        int dx, dy;
        bool leftEdge;
    };
    constexpr Probe kProbes[] = {{2, 2, true}, {-2, 2, false}, {2, -2, true}, {-2, -2, false}};
    WindowId found = 0;
    for (const Probe& probe : kProbes) {
        const WindowId menu = menuWindowAt({x + probe.dx, y + probe.dy});
        if (!menu)
            continue;
        const Rect rect = windowRect(menu);
        if (probe.leftEdge ? leftEdgeNear(rect) : rightEdgeNear(rect))
            found = menu;
    }
    return found ? found : menuWindowAt(click);
}

// The program's own answer is preferred to the computed one. With a client left of 104, a frame
// right of 504 and a side of 4, the computed bar runs from 103 to 501. Empty when the window's
// rectangles are not known.
Rect DesktopMenuCapture::GetMenuBarRect()
{
    const std::optional<platform::AccessibleMenuBar>& accessible = accessibleMenuBar();
    if (accessible && accessible->bar)
        return *accessible->bar;
    const std::optional<Rect> frame = m_desktop.WindowRect(g_hForegroundWnd);
    const std::optional<Rect> client = m_desktop.ClientRect(g_hForegroundWnd);
    if (!frame || !client)
        return {};
    // Toolkits draw their menu bars at the top of the client area.
    const int side = GetWindowFrameHeight(*frame, *client);
    return {client->left - 1, client->top, frame->right - side + 1, client->top + m_desktop.MenuHeight()};
}

Rect DesktopMenuCapture::GetTitleBarRect()
{
    const std::optional<Rect> frame = m_desktop.WindowRect(g_hForegroundWnd);
    const std::optional<Rect> client = m_desktop.ClientRect(g_hForegroundWnd);
    if (!frame || !client)
        return {};
    return {frame->left, frame->top, frame->right, client->top};
}

// Narrower than the computed bar of GetMenuBarRect: with the same 104, 504 and 4 it runs from 104
// to 497. It bounds the pixel search for the item.
Rect DesktopMenuCapture::ComputeMenuBarStrip()
{
    const std::optional<Rect> frame = m_desktop.WindowRect(g_hForegroundWnd);
    const std::optional<Rect> client = m_desktop.ClientRect(g_hForegroundWnd);
    if (!frame || !client)
        return {};
    const int side = GetWindowFrameHeight(*frame, *client);
    return {client->left, client->top, frame->right - side - 3, client->top + m_desktop.MenuHeight()};
}

// Used when the foreground window has no menu bar. It picks the window at a fixed point near the
// frame's corner, then prefers another one found at the click's column, two pixels above that
// window's bottom. The desktop is never chosen; the choice replaces g_hForegroundWnd, which must
// happen before CaptureWindow.
void DesktopMenuCapture::CaptureWindowBelowMenuBar()
{
    const Rect frame = windowRect(g_hForegroundWnd);
    const WindowId below = m_desktop.WindowAt({frame.left + 10, frame.top + 40});
    Point click;
    if (m_links.popCursorPosition(click))
        g_ptLastClick = click;
    WindowId target = below;
    if (below && g_ptLastClick) {
        const WindowId clicked = m_desktop.WindowAt({g_ptLastClick->x, windowRect(below).bottom - 2});
        if (clicked && clicked != below && !m_desktop.IsDesktop(clicked))
            target = clicked;
    }
    if (target && !m_desktop.IsDesktop(target))
        g_hForegroundWnd = target;
    CaptureWindow(m_sources);
}

WindowId DesktopMenuCapture::FindDroppedMenu()
{
    g_bMenuFrameFound = false;
    DetectMenuBarItem();
    if (!itemWidthAccepted(g_rcMenuItem))
        return 0;
    // For an item from 100 to 160 with its bottom at 50, the point looked at is (130, 65).
    const WindowId menu = menuWindowAt({g_rcMenuItem.center().x, g_rcMenuItem.bottom + kDroppedMenuDepth});
    // A menu window starting one pixel right of the item has its outline outside its own
    // rectangle. The flag makes menuRect grow by one pixel and FindCascadedMenu search by pixels.
    if (menu)
        g_bMenuFrameFound = windowRect(menu).left == g_rcMenuItem.left + 1;
    return menu;
}

// Leaves the open item in g_rcMenuItem, or an empty rectangle when it cannot be found. The click
// is read even if accessibility then supplies the item, because g_ptLastClick is set here.
void DesktopMenuCapture::DetectMenuBarItem()
{
    g_rcMenuBarStrip = g_rcMenuItem = {};
    const std::optional<Rect> frame = m_desktop.WindowRect(g_hForegroundWnd);
    const std::optional<Rect> client = m_desktop.ClientRect(g_hForegroundWnd);
    // The click that opened the menu lies on the menu bar, below the caption;
    // later clicks elsewhere are passed over.
    g_ptLastClick.reset();
    if (frame && client) {
        const int captionBottom = frame->top + GetCaptionHeight(*frame, *client);
        const Rect band{frame->left, captionBottom, frame->right, captionBottom + kClickBandHeight};
        Point click;
        // If no click falls in the band, the last one taken stays in g_ptLastClick and is still
        // tried below.
        while (m_links.popCursorPosition(click)) {
            g_ptLastClick = click;
            if (band.contains(click))
                break;
        }
    }
    m_links.clearCursorPositions();

    // The program's own word on its open item comes first; it needs no click.
    const std::optional<platform::AccessibleMenuBar>& accessible = accessibleMenuBar();
    if (accessible && accessible->openItem && itemWidthAccepted(*accessible->openItem)) {
        g_rcMenuItem = *accessible->openItem;
        return;
    }
    if (!g_ptLastClick)
        return;
    const Point click = *g_ptLastClick;
    const WindowId clicked = m_desktop.WindowAt(click);
    // A click on a window other than the foreground one makes that whole window the strip. A click
    // on no window gives an empty strip, and the search ends.
    g_rcMenuBarStrip = clicked == g_hForegroundWnd ? ComputeMenuBarStrip() : windowRect(clicked);
    if (!g_rcMenuBarStrip.contains(click))
        return;
    const QImage copy = screenCopy();
    if (copy.isNull())
        return;
    const Point origin = VirtualScreenOrigin();
    // Strip and click column are both moved into the copy's coordinates, and the item found is
    // moved back. With an origin of x = -1920, screen column 10 is column 1930 in the copy.
    MenuBarSearch search{g_rcMenuBarStrip, click.x - origin.x, m_desktop.Colors()};
    search.strip.offset(-origin.x, -origin.y);
    if (std::optional<Rect> item = FindMenuBarItemByPixels(copy, search, IsVisualThemeActive())) {
        item->offset(origin.x, origin.y);
        g_rcMenuItem = *item;
    }
}

// Returns the submenu through g_hTargetWnd, which is left alone when the result is false. Without
// an outside outline it relies on the order of the menu list, otherwise on pixels.
bool DesktopMenuCapture::FindCascadedMenu(WindowId menu)
{
    if (!g_bMenuFrameFound) {
        // The submenu is the next menu stacked above.
        const std::vector<WindowId> menus = m_desktop.MenuWindows();
        const auto at = std::find(menus.begin(), menus.end(), menu);
        if (at == menus.end() || at + 1 == menus.end())
            return false;
        g_hTargetWnd = *(at + 1);
        return true;
    }
    // A menu at left 100, top 50, right 200, bottom 300 grows to 99, 49, 201, 301, if the screen
    // does not clip it. Column 200 is then scanned from row 49 to row 276, and each outline found
    // is checked with a point at column 202, two rows lower.
    Rect r = windowRect(menu);
    const DisplayMetrics& metrics = g_DisplayMetrics;
    r.top = std::max(r.top, 0);
    r.bottom = std::min(r.bottom, metrics.primaryOrigin.y + metrics.primaryScreen.cy - 1);
    r.inflate(1, 1);
    const QImage copy = screenCopy();
    const Point origin = VirtualScreenOrigin();
    const int x = r.right - 1 - origin.x;
    const int firstRow = r.top - origin.y;
    if (!menupixels::inside(copy, x, firstRow))
        return false;
    const QRgb color = menupixels::at(copy, x, firstRow);
    // The submenu's outline starts on the column just right of the menu.
    for (int row = firstRow; row + origin.y < r.bottom - kMinOutlineRows; ++row) {
        if (!IsMenuFrameAt(copy, x, row, color))
            continue;
        if (const WindowId submenu = menuWindowAt({r.right + 1, row + origin.y + 2})) {
            g_hTargetWnd = submenu;
            return true;
        }
    }
    return false;
}

bool DesktopMenuCapture::HasMenuFrame(Point at)
{
    const QImage copy = screenCopy();
    const Point origin = VirtualScreenOrigin();
    const int x = at.x - origin.x, y = at.y - origin.y;
    if (!menupixels::inside(copy, x, y))
        return false;
    // The outline may begin on the given pixel or one pixel up and to the left of it, so both are
    // tried. The second needs x and y of at least 1 to stay within the copy.
    if (IsMenuFrameAt(copy, x, y, menupixels::at(copy, x, y)))
        return true;
    return x >= 1 && y >= 1 && IsMenuFrameAt(copy, x - 1, y - 1, menupixels::at(copy, x - 1, y - 1));
}

// Paints in layers, and the order matters: window frame, blanked client area, bars, menu-bar item,
// menus, cursor. Menus lie over the client area, so copying them before the blanking would erase
// them.
void DesktopMenuCapture::GrabMenuWindows()
{
    const Point origin = VirtualScreenOrigin();
    // g_rcCapture is taken as relative to the virtual screen and moved to screen coordinates,
    // which the window rectangles use.
    g_rcCapture.offset(origin.x, origin.y);
    const Rect capture = g_rcCapture;
    if (!PrepareCaptureBuffers(capture.width(), capture.height()))
        return;
    XImage& picture = *g_pCaptureImage;
    XImage& mask = *g_pCaptureMask;
    const QImage shot = m_desktop.Grab(capture);
    // The buffers already exist at this point, so the picture is freed and carries the error
    // number instead.
    if (shot.isNull()) {
        picture.FreeDIB();
        picture.m_nErrorId = IDS_SCREEN_GRAB_UNAVAILABLE;
        return;
    }
    const Rect whole{0, 0, capture.width(), capture.height()};
    FillDibRect(picture, whole, kWhite);
    FillDibRect(mask, whole, kWhite);
    // Cuts a part to the capture area and marks it black in the mask. Empty parts, such as those
    // left out by the settings, do nothing.
    const auto copy = [&](const Rect& rect) {
        const Rect part = inPicture(rect.intersected(capture), capture);
        if (part.isEmpty())
            return;
        CopyImageIntoDib(picture, shot, part, part.topLeft());
        FillDibRect(mask, part, kBlack);
    };
    const CaptureSettings& settings = g_CaptureSettings;
    if (!m_desktop.IsMinimized(g_hForegroundWnd)) {
        const bool titleBar = settings.titleBar && !g_bMenuIsPopup;
        const bool menuBar = settings.menuBar && !g_bMenuIsPopup;
        // With the title bar wanted the whole window is copied; blanking its client area next
        // leaves just the frame around it.
        copy(titleBar ? windowRect(g_hForegroundWnd) : menuBar ? GetMenuBarRect() : Rect{});
        if (const std::optional<Rect> client = m_desktop.ClientRect(g_hForegroundWnd)) {
            const Rect blank = inPicture(*client, capture);
            FillDibRect(picture, blank, kWhite);
            FillDibRect(mask, blank, kWhite);
        }
        Rect bars = titleBar ? GetTitleBarRect() : Rect{};
        if (menuBar)
            bars = bars.united(g_rcMenuBar);
        copy(settings.titleBar || settings.menuBar ? bars : g_rcMenuItem);
        // Toolkits draw the menu bar inside the client area: the item would
        // be blanked with it.
        if (!g_bMenuIsPopup)
            copy(g_rcMenuItem);
    }
    if (g_hMenuWnd) {
        copy(menuRect(g_hMenuWnd));
        if (settings.cascading)
            for (const WindowId submenu : cascadeFrom(g_hMenuWnd))
                copy(menuRect(submenu));
    }
    DrawCursorIntoCapture(picture);
}

// Asks the program at most once per capture. The separate flag is needed because an empty answer
// is also an answer and must not lead to a second question.
const std::optional<platform::AccessibleMenuBar>& DesktopMenuCapture::accessibleMenuBar()
{
    if (!m_accessibleAsked) {
        m_accessible = m_desktop.MenuBarOf(g_hForegroundWnd);
        m_accessibleAsked = true;
    }
    return m_accessible;
}

bool DesktopMenuCapture::isMenuWindow(WindowId window)
{
    if (window == 0)
        return false;
    const std::vector<WindowId> menus = m_desktop.MenuWindows();
    return std::find(menus.begin(), menus.end(), window) != menus.end();
}

// The menu list runs from the lowest window to the topmost, so the first entry is the menu that
// opened the others.
WindowId DesktopMenuCapture::lowestMenuWindow()
{
    const std::vector<WindowId> menus = m_desktop.MenuWindows();
    return menus.empty() ? 0 : menus.front();
}

WindowId DesktopMenuCapture::menuWindowAt(Point point)
{
    const WindowId window = m_desktop.WindowAt(point);
    return isMenuWindow(window) ? window : 0;
}

Rect DesktopMenuCapture::windowRect(WindowId window)
{
    return window ? m_desktop.WindowRect(window).value_or(Rect{}) : Rect{};
}

Rect DesktopMenuCapture::menuRect(WindowId window)
{
    Rect rect = windowRect(window);
    // An empty rectangle must not grow: it would become two pixels wide and high and add a false
    // patch to the capture.
    if (g_bMenuFrameFound && !rect.isEmpty())
        rect.inflate(1, 1);
    return rect;
}

// Follows submenus upwards from the given menu and returns them without it, overwriting
// g_hTargetWnd on the way. The starting menu is in the list during the search so that a step back
// to it ends the loop.
std::vector<WindowId> DesktopMenuCapture::cascadeFrom(WindowId menu)
{
    std::vector<WindowId> taken{menu};
    for (int level = 0; level < kMaxCascadeLevels && FindCascadedMenu(taken.back()); ++level) {
        const WindowId submenu = g_hTargetWnd;
        if (m_desktop.IsDesktop(submenu) || std::find(taken.begin(), taken.end(), submenu) != taken.end())
            break;
        taken.push_back(submenu);
    }
    taken.erase(taken.begin());
    return taken;
}

// Every call grabs the whole virtual screen anew. Pixel (0, 0) is its top-left corner, not screen
// point (0, 0).
QImage DesktopMenuCapture::screenCopy()
{
    return m_desktop.Grab(g_DisplayMetrics.virtualScreen);
}

// Ends a capture that has nothing to grab; callers return right after it. The main window comes
// forward before the message is shown.
void DesktopMenuCapture::reportNoMenu()
{
    if (g_SnapshotButtonSettings.hideSnapshotButtons)
        g_SnapshotButtons().ShowTrayIcon();
    g_CaptureReceiver().BringMainWindowToFront();
    platform::messageBox(IDS_NO_MENU_FOUND);
}
