/*
 * Works out which part of the screen a scrolling capture reads. DescribeScrollTarget fills
 * g_ScrollCapture with the target's area, scroll bars, colours and class flags;
 * ComputeScrollCaptureRect then narrows that area into g_rcCapture, by the reported bars or else
 * by searching a grab for scroll arrows. The finders change g_rcCapture as they succeed, so their
 * order matters and a second run would cut again. PrepareScrollTarget runs the steps in the order
 * they depend on each other, ending with the scroll margin, which needs the final height.
 */
#include "capture/ScrollCaptureArea.h"

#include "capture/CaptureState.h"
#include "capture/ScreenRectSource.h"
#include "capture/ScrollCaptureState.h"
#include "capture/ScrollEnvironment.h"
#include "capture/ScrollTiles.h"
#include "common/Messages.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/XImage.h"
#include "platform/x11/CursorImage.h"
#include "platform/x11/ScrollTarget.h"
#include "platform/x11/WindowQueries.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPalette>
#include <QStyle>

#include <algorithm>
#include <array>

using platform::COLORREF;
using platform::Point;
using platform::Rect;

namespace {

// Without a widget style to ask: the common scroll-bar thickness.
constexpr int kDefaultScrollBarWidth = 16;
// Limits the wait for a program that answers slowly; without an answer the whole client area is
// the target.
constexpr int kAccessibilityTimeoutMs = 250;

// The flat arrow, right-pointing: the set cells of each of its 9 rows, as
// bits of its 6 columns (bit c for column c).
constexpr std::array<uint8_t, 9> kFlatArrowRows{0b000010, 0b000111, 0b001110, 0b011100, 0b111000,
                                                0b011100, 0b001110, 0b000111, 0b000010};

// One cell of the glyph with its grey level, which stands for red, green and blue alike.
struct GreyCell {
    int column, row, level;
};
// The shaded arrow, right-pointing.
constexpr GreyCell kThemedArrow[] = {
    {0, 0, 48}, {0, 1, 37},  {0, 2, 37},  {0, 3, 40},  {0, 4, 60},  {0, 5, 102}, {0, 6, 140}, {1, 1, 85},
    {1, 2, 95}, {1, 3, 121}, {1, 4, 165}, {1, 5, 191}, {2, 2, 117}, {2, 3, 169}, {2, 4, 204}, {3, 3, 172},
};

// The grab read at screen places: it keeps the place where it was taken
// while the finders narrow the area.
class AreaGrab {
public:
    // Holds the image by reference, so it must not outlive the grab.
    AreaGrab(const XImage& image, Point origin) : m_image(image), m_origin(origin) {}
    // With the origin at (100, 50), the screen place (103, 52) reads the image pixel (3, 2).
    COLORREF at(int column, int row) const { return m_image.GetPixel(column - m_origin.x, row - m_origin.y); }
    bool near(int column, int row, COLORREF color) const
    {
        return m_image.IsPixelNearColor(column - m_origin.x, row - m_origin.y, color);
    }

private:
    const XImage& m_image;
    Point m_origin;
};

// The finders go from the arrow to the bar's edge by this distance: 8 pixels for a bar 16 wide.
int halfBar()
{
    return g_ScrollCapture.scrollBarWidth / 2;
}

// A column (or row) of five pixels near the colours given, F for the face
// and T for the text colour.
template <typename Near>
bool fiveMatch(const char* pattern, const Near& nearAt)
{
    // The colours come from g_ScrollCapture, so DescribeScrollTarget must have run before a
    // classic search.
    const COLORREF face = g_ScrollCapture.buttonFace, text = g_ScrollCapture.buttonText;
    for (int k = 0; k < 5; ++k)
        if (!nearAt(k, pattern[k] == 'T' ? text : face))
            return false;
    return true;
}

bool flatArrowAt(const AreaGrab& grab, int left, int top, bool vertical)
{
    // Read in the horizontal form's cells: the vertical form swaps rows and
    // columns, and its reference cell, column 0, row 1 of its own, is the
    // horizontal form's column 1, row 0.
    const auto pixel = [&](int column, int row) {
        return vertical ? grab.at(left + row, top + column) : grab.at(left + column, top + row);
    };
    const auto set = [](int column, int row) { return (kFlatArrowRows[size_t(row)] >> column & 1) != 0; };
    // This cell belongs to the arrow, so its colour is taken as the arrow's. Any colour will do,
    // as long as the arrow's cells share it and the other cells of the 9 by 6 block differ; a
    // plain area therefore fails.
    const COLORREF reference = vertical ? pixel(1, 0) : pixel(0, 1);
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 6; ++column)
            if (set(column, row) != (pixel(column, row) == reference))
                return false;
    return true;
}

bool themedArrowAt(const AreaGrab& grab, int left, int top, bool vertical)
{
    // Only the 16 listed cells are compared, each exactly; the background around them may have any
    // colour.
    for (const GreyCell& cell : kThemedArrow) {
        // Repeats the level in each channel: 48 becomes 0x303030.
        const COLORREF grey = COLORREF(cell.level) * 0x010101u;
        const COLORREF found =
            vertical ? grab.at(left + cell.row, top + cell.column) : grab.at(left + cell.column, top + cell.row);
        if (found != grey)
            return false;
    }
    return true;
}

using ArrowTest = bool (*)(const AreaGrab&, int, int, bool);

bool findHorizontalGlyph(const AreaGrab& grab, ArrowTest arrowAt)
{
    Rect& area = g_rcCapture;
    // i is the glyph's top row, tried upwards from the lowest place where nine rows still fit.
    for (int i = area.bottom - 9; i >= area.bottom - 16; --i) {
        for (int x = area.right - 6; x >= area.left + 16; --x) {
            if (arrowAt(grab, x, i, false)) {
                area.top += 2;
                // i + 4 is the glyph's middle row, and half a bar above it the bar begins. With
                // the bottom at 500, a glyph at 488 and a bar of 16, the area ends at 484.
                area.bottom = i - halfBar() + 4;
                return true;
            }
        }
    }
    return false;
}

bool findVerticalGlyph(const AreaGrab& grab, ArrowTest arrowAt, bool foundHorizontal)
{
    Rect& area = g_rcCapture;
    for (int i = area.right - 6; i >= area.right - 16; --i) {
        for (int y = area.top + 3; y <= area.bottom - 10; ++y) {
            if (arrowAt(grab, i, y, true)) {
                area.left += 2;
                area.right = i - halfBar();
                // A horizontal find has already moved the top and cut the bottom; only without one
                // are they inset here.
                if (!foundHorizontal) {
                    area.top += 2;
                    area.bottom -= 2;
                }
                return true;
            }
        }
    }
    return false;
}

// Cuts the area by the glyph finders; whether a vertical bar was found.
bool cutByGlyphs(const XImage& image, Point origin)
{
    const bool classicH = FindClassicHScrollArrow(image, origin);
    const bool classicV = FindClassicVScrollArrow(image, origin, classicH);
    if (classicH || classicV)
        return classicV;
    const bool flatH = FindFlatHScrollArrow(image, origin);
    const bool flatV = FindFlatVScrollArrow(image, origin, flatH);
    if (flatH || flatV)
        return flatV;
    const bool themedH = FindThemedHScrollArrow(image, origin);
    // The result speaks for the vertical bar alone: a themed horizontal arrow by itself cuts the
    // area but still gives false.
    return FindThemedVScrollArrow(image, origin, themedH);
}

// Cuts the area by the scroll bars its program reported; whether a vertical
// bar at the right was among them.
bool cutByReportedBars()
{
    const ScrollCaptureState& s = g_ScrollCapture;
    Rect& area = g_rcCapture;
    // Taken before any cut, so both bars are judged against the whole area. A bar in the left or
    // upper half is ignored, since cutting at it would throw away most of the content.
    const Point middle = area.center();
    bool vertical = false;
    if (s.verticalBar && !s.verticalBar->intersected(area).isEmpty() && s.verticalBar->left > middle.x) {
        area.right = std::min(area.right, s.verticalBar->left);
        vertical = true;
    }
    if (s.horizontalBar && !s.horizontalBar->intersected(area).isEmpty() && s.horizontalBar->top > middle.y)
        area.bottom = std::min(area.bottom, s.horizontalBar->top);
    return vertical;
}

// Sets both buffers to the area's size, which the tiles then take. Both must exist. An area cut
// below zero width or height gives 0.
void setCaptureBufferSizes(const Rect& area)
{
    for (XImage* buffer : {g_pCaptureImage.get(), g_pCaptureMask.get()}) {
        buffer->FreeDIB();
        buffer->m_nWidth = std::max(0, area.width());
        buffer->m_nHeight = std::max(0, area.height());
    }
}

bool beginsWith(const QString& name, std::initializer_list<const char*> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char* prefix) { return name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive); });
}

void pumpOwnEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The events are handled at least once, even for a wait of 0.
    do {
        PumpMessages();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    } while (clock.elapsed() <= milliseconds);
}

}  // namespace

bool FindClassicHScrollArrow(const XImage& image, Point origin)
{
    const AreaGrab grab(image, origin);
    Rect& area = g_rcCapture;
    // i is the arrow's middle row and x its tip, since each test reads the rows i - 2 to i + 2.
    // The search goes leftwards from the right end, so the rightmost arrow is met first.
    for (int i = area.bottom - 4; i >= area.bottom - 12; --i) {
        for (int x = area.right - 3; x >= area.left + 16; --x) {
            const auto column = [&](int c) {
                return [&grab, c, i](int k, COLORREF color) { return grab.near(c, i - 2 + k, color); };
            };
            if (fiveMatch("FFTFF", column(x)) && fiveMatch("FTTTF", column(x - 1)) &&
                fiveMatch("TTTTT", column(x - 2))) {
                // What is left below the bar is taken as the frame's width and removed at the top
                // too. With the bottom at 500, i = 490 and a bar of 16, the border is 2 and the
                // area ends at 482.
                const int border = area.bottom - (i + halfBar());
                area.top += border;
                area.bottom = i - halfBar();
                return true;
            }
        }
    }
    return false;
}

bool FindClassicVScrollArrow(const XImage& image, Point origin, bool foundHorizontal)
{
    const AreaGrab grab(image, origin);
    Rect& area = g_rcCapture;
    for (int i = area.right - 4; i >= area.right - 12; --i) {
        // Searches downwards for the upward arrow at the bar's top: the tip in row y, with the two
        // rows below it growing to three and five text pixels.
        for (int y = area.top + 3; y <= area.bottom - 17; ++y) {
            const auto row = [&](int r) {
                return [&grab, r, i](int k, COLORREF color) { return grab.near(i - 2 + k, r, color); };
            };
            if (fiveMatch("FFTFF", row(y)) && fiveMatch("FTTTF", row(y + 1)) && fiveMatch("TTTTT", row(y + 2))) {
                // The border right of the bar is assumed at the left too, and at the top and
                // bottom when no horizontal bar has settled those.
                const int border = area.right - (i + halfBar());
                area.left += border;
                area.right = i - halfBar();
                if (!foundHorizontal) {
                    area.top += border;
                    area.bottom -= border;
                }
                return true;
            }
        }
    }
    return false;
}

// The flat and shaded searches differ only in the glyph test handed to the shared finders.
bool FindFlatHScrollArrow(const XImage& image, Point origin)
{
    return findHorizontalGlyph(AreaGrab(image, origin), flatArrowAt);
}

bool FindFlatVScrollArrow(const XImage& image, Point origin, bool foundHorizontal)
{
    return findVerticalGlyph(AreaGrab(image, origin), flatArrowAt, foundHorizontal);
}

bool FindThemedHScrollArrow(const XImage& image, Point origin)
{
    return findHorizontalGlyph(AreaGrab(image, origin), themedArrowAt);
}

bool FindThemedVScrollArrow(const XImage& image, Point origin, bool foundHorizontal)
{
    return findVerticalGlyph(AreaGrab(image, origin), themedArrowAt, foundHorizontal);
}

void ComputeScrollCaptureRect(int mode, const ScreenRectSource& source)
{
    const ScrollCaptureState& s = g_ScrollCapture;
    Rect& area = g_rcCapture;
    // Starts from the described target each time, so the cuts of an earlier call do not add up.
    area = s.targetArea;
    bool verticalFound = false;
    // One reported bar is enough to skip the pixel search, even if the other direction has none.
    if (s.verticalBar || s.horizontalBar) {
        verticalFound = cutByReportedBars();
    } else {
        XImage grab;
        // Without a grab the area stays the target's part as it is; the
        // buffers still take its size, so no later tile keeps the size of
        // an earlier capture.
        if (!source.Grab(area, grab)) {
            setCaptureBufferSizes(area);
            return;
        }
        // The area's corner is passed by value before the finders move it, so the grab's pixels
        // keep their true screen places.
        verticalFound = cutByGlyphs(grab, area.topLeft());
    }
    // Here a bar is allowed for although none was found: with a width of 16 the area loses 18
    // pixels at the right.
    if (!verticalFound && s.explorerClass)
        area.right -= s.scrollBarWidth + 2;
    // Applies whether or not a bar was found, on top of any cut already made.
    if (s.excelClass)
        area.right -= s.scrollBarWidth;
    // A part beyond any edge of the screen would come back black in every
    // grab, and so in every tile and every estimate.
    const Rect screen = g_DisplayMetrics.virtualScreen;
    // Clipping comes before the user's adjustments, so those count from the visible edge.
    area.left = std::max(area.left, screen.left);
    area.top = std::max(area.top, screen.top);
    area.right = std::min(area.right, screen.right);
    area.bottom = std::min(area.bottom, screen.bottom);
    // Mode 13 takes the document settings, every other mode the interactive ones. Positive values
    // move the edges inwards.
    const ScrollPageSettings& adjust = mode == 13 ? g_CaptureSettings.document : g_CaptureSettings.interact;
    area.left += adjust.leftAdjust;
    area.top += adjust.topAdjust;
    area.right -= adjust.rightAdjust;
    area.bottom -= adjust.bottomAdjust;
    // Done last so that the buffers get the final size.
    setCaptureBufferSizes(area);
}

int ComputeScrollMargin(int areaHeight, int scrollBarWidth, bool browserClass)
{
    if (!browserClass)
        return scrollBarWidth + 3;
    // A browser's margin depends on the height. With a bar of 16, a height of 600 leaves 87 and
    // the margin is 35; a height of 150 leaves 12, which wins; a height of 60 would give -3 and is
    // raised to 3.
    const int rest = std::max(3, areaHeight / 2 - areaHeight / 3 - 13);
    return std::min(2 * scrollBarWidth + 3, rest);
}

void FindTargetUnderCursor()
{
    platform::X11Connection& x = platform::X11Connection::shared();
    const std::optional<Point> pointer = platform::PointerPosition(x);
    // 0 when the pointer's position cannot be read.
    g_hTargetWnd = pointer ? platform::DeepestWindowAt(x, *pointer) : 0;
}

void DescribeScrollTarget(platform::WindowId target, Point at)
{
    ScrollCaptureState& s = g_ScrollCapture;
    // The state is global and outlives a capture, so flags and bars of the previous target are
    // cleared before anything is learned of this one.
    s.controlClass = s.excelClass = s.chromeClass = s.explorerClass = s.browserClass = false;
    s.verticalBar.reset();
    s.horizontalBar.reset();
    s.verticalBarControl.reset();
    s.scrollBarWidth = kDefaultScrollBarWidth;
    // The cast fails in a program without widgets; the default width then stands and the two
    // button colours keep their earlier values.
    if (const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        s.scrollBarWidth = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QPalette palette = app->palette();
        s.buttonFace = platform::fromQColor(palette.color(QPalette::Button));
        s.buttonText = platform::fromQColor(palette.color(QPalette::ButtonText));
    }

    platform::X11Connection& x = platform::X11Connection::shared();
    // A target without a readable client area becomes an empty rectangle, and so does the area
    // derived from it.
    const Rect window = platform::ClientRect(x, target).value_or(Rect{});
    const QString windowClass = platform::WindowClassOf(x, target);
    if (beginsWith(windowClass, {"google-chrome", "chromium"}))
        s.chromeClass = s.browserClass = true;
    else if (beginsWith(windowClass, {"firefox", "navigator"}))
        s.browserClass = true;

    // The whole client area stands until accessibility names something narrower.
    s.targetArea = window;
    const std::optional<platform::AccessibleScrollable> scrollable =
        platform::AccessibleScrollableAt(x, platform::ClientWindowOf(x, target), at, kAccessibilityTimeoutMs);
    if (!scrollable)
        return;
    // The reported extents may reach past the window, so only the shared part is kept.
    s.targetArea = scrollable->extents.intersected(window);
    s.controlClass = scrollable->lineControl;
    // A browser known by its window class stays one even if no web document is reported.
    s.browserClass = s.browserClass || scrollable->webDocument;
    // Drops a reported bar that does not touch the target area, so that it neither cuts the area
    // nor stops the pixel search.
    const auto inside = [&](const std::optional<Rect>& bar) -> std::optional<Rect> {
        if (bar && !bar->intersected(s.targetArea).isEmpty())
            return bar;
        return std::nullopt;
    };
    s.verticalBar = inside(scrollable->verticalBar);
    s.horizontalBar = inside(scrollable->horizontalBar);
    if (s.verticalBar) {
        // The real bar's width replaces the style's, as the program may draw its bars in a size of
        // its own.
        s.scrollBarWidth = s.verticalBar->width();
        s.verticalBarControl = scrollable->verticalBarControl;
    }
}

void LocateScrollTarget(int settleMilliseconds)
{
    PumpMessages();
    // The target is chosen before the wait, while the pointer is still where the user left it; its
    // description waits until the screen has settled.
    FindTargetUnderCursor();
    // The X server exposes the target by itself once our cover window has
    // gone; only our own events need handling meanwhile.
    pumpOwnEventsFor(settleMilliseconds);
    platform::X11Connection& x = platform::X11Connection::shared();
    // The pointer is read again here and only picks the scrollable part inside the target already
    // chosen.
    DescribeScrollTarget(g_hTargetWnd, platform::PointerPosition(x).value_or(Point{}));
}

void PrepareScrollTarget(ScrollEnvironment& environment)
{
    // Must come first: the area is computed from what is known of the target.
    environment.LocateTarget(1000);
    const ScreenRectSource& source = environment.Screen();
    ComputeScrollCaptureRect(13, source);
    BeginScrollTiles();
    // Uses the height after all cuts, not the target's own.
    g_ScrollCapture.margin =
        ComputeScrollMargin(g_rcCapture.height(), g_ScrollCapture.scrollBarWidth, g_ScrollCapture.browserClass);
}
