/*
 * Lays a frozen picture of the virtual screen over the desktop and lets the user mark a rectangle,
 * a window or item, or a freehand outline. ShowCoverWindow grabs and dims the screen and resets
 * the one shared CoverState; the mouse events then change that state and paintEvent draws from it.
 * Releasing the left button stores the final selection, closes the cover and notifies the
 * receiver, which can read the results through the getters. Closing keeps those results and the
 * frozen picture, while Escape closes the cover without a notice.
 */
#include "capture/CoverWindow.h"

#include "capture/CompositionQueries.h"
#include "capture/FreehandShape.h"
#include "platform/framework/PrivateMessage.h"
#include "platform/x11/AccessibleItems.h"
#include "platform/x11/CursorImage.h"
#include "platform/x11/ScreenGrabber.h"
#include "platform/x11/WindowStack.h"
#include "settings/DisplayMetrics.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

using platform::Point;
using platform::Rect;
using platform::WindowId;

namespace {

class CoverWidget;

// The selection's state; the frozen screen and the results outlive the window.
struct CoverState {
    QPointer<CoverWidget> window;
    int shape = COVER_RECTANGLE;
    bool buttonDown = false;
    Point anchor;    // screen coordinates of the press
    Point pointer;   // frozen-screen coordinates of the last pointer position
    Rect selection;  // frozen-screen coordinates
    uint32_t frameColor = 0x0000FF;
    WindowId pickedWindow = 0;
    std::vector<Point> freehand;  // frozen-screen coordinates
    QPointer<QObject> notifyReceiver;
    Point origin;  // the virtual screen's top-left corner
    QImage frozen;
    QImage dimmed;
    platform::WindowStack stack;
    CoverItemLookup itemLookup;
};

CoverState& state()
{
    static CoverState s;
    return s;
}

QColor qColorOf(uint32_t colorRef)
{
    // The lowest byte is red, the reverse of QRgb: 0x0000FF is red here and 0xFF0000 is blue.
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

QFont labelFont()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

// A pale yellow rounded box with a black outline and a soft shadow below,
// holding the text inset by 5 pixels.
void drawLabel(QPainter& painter, const QRect& box, const QString& text)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 89));
    painter.drawRoundedRect(box.translated(0, 5), 5, 5);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 255, 238));
    painter.drawRoundedRect(box, 5, 5);
    painter.setPen(Qt::black);
    painter.drawText(box.adjusted(5, 5, -5, -5), Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
}

void drawCursorPositionLabel(QPainter& painter, Point at)
{
    const QString text = QStringLiteral("left: %1, top: %2").arg(at.x).arg(at.y);
    const QSize extent = painter.fontMetrics().size(0, text);
    // QRect counts its bottom right point as inside. A text 100 pixels wide gets a box from x + 30
    // to x + 140, which is 111 pixels: the text, 5 of inset on either side and one to spare.
    drawLabel(painter,
              QRect(QPoint(at.x + 30, at.y + 30), QPoint(at.x + 40 + extent.width(), at.y + 40 + extent.height())),
              text);
}

void drawSelectionFrame(QPainter& painter, const Rect& r, uint32_t color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(qColorOf(color), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The middle of the line runs just outside the selection. For left 10 and width 5 the selected
    // columns are 10 to 14, and the line lies at 9 and 15.
    painter.drawRect(QRect(r.left - 1, r.top - 1, r.width() + 1, r.height() + 1));
    painter.restore();
    const QString text = QStringLiteral("left: %1, top: %2, width: %3, height: %4")
                             .arg(r.left)
                             .arg(r.top)
                             .arg(r.width())
                             .arg(r.height());
    const QSize extent = painter.fontMetrics().size(0, text);
    // The box is 10 pixels higher than its text, so this leaves a gap of 15 above the selection. A
    // text 15 high over a selection at top 30 would start at -10, off the picture, so the label
    // goes below the selection instead.
    int top = r.top - extent.height() - 25;
    if (top < 0)
        top = r.bottom + 15;
    drawLabel(painter, QRect(r.left, top, extent.width() + 10, extent.height() + 10), text);
}

void drawCursorOnFrozenScreen(QImage& frozen, Point origin)
{
    platform::X11Connection& x = platform::X11Connection::shared();
    const std::optional<platform::CursorImage> cursor = platform::CurrentCursorImage(x);
    const std::optional<Point> at = platform::PointerPosition(x);
    if (!cursor || !at || cursor->image.isNull())
        return;
    QPainter painter(&frozen);
    // The hot spot, not the image's corner, belongs at the pointer. With the pointer at screen x
    // -1420, the origin at -1920 and a hot spot of 4, the image starts at 496.
    painter.drawImage(QPoint(at->x - origin.x - cursor->hotSpot.x, at->y - origin.y - cursor->hotSpot.y),
                      cursor->image);
}

// The window or item at a screen point: the topmost window whose shape holds
// the point (the cover itself is not in the stack), then the item inside it
// that accessibility finds there.
void pickAt(Point screen)
{
    CoverState& s = state();
    s.pickedWindow = s.stack.clientAt(screen);
    // Set back first, so that the colour of an item picked earlier does not stay on a plain
    // window.
    s.frameColor = CoverFrameColor(CoverItem::Other);
    Rect rect;
    // The stack dates from the opening of the cover, so a window found in it may have gone since.
    if (s.pickedWindow == 0 || !GetExtendedFrameBounds(s.pickedWindow, rect)) {
        s.selection = {};
        return;
    }
    if (s.itemLookup) {
        if (const std::optional<CoverItem> item = s.itemLookup(s.pickedWindow, screen); item && !item->rect.isEmpty()) {
            // An item can reach beyond its window, so only the part within the window's frame is
            // taken.
            rect = item->rect.intersected(rect);
            s.frameColor = CoverFrameColor(item->kind);
        }
    }
    // Window and item rectangles are in screen coordinates up to here; the selection is kept in
    // those of the frozen picture.
    rect.offset(-s.origin.x, -s.origin.y);
    // Only what the screen shows of a window partly off it can be captured.
    s.selection = rect.intersected({0, 0, s.frozen.width(), s.frozen.height()});
}

Point toFrozen(Point screen)
{
    const Point origin = state().origin;
    return {screen.x - origin.x, screen.y - origin.y};
}

void finishSelection();

// Turns mouse and key events into changes of the shared state. It keeps no data of its own, so the
// results survive its deletion.
class CoverWidget : public QWidget {
public:
    // Bypassing the window manager lets the cover take exactly the geometry it is given, but the
    // manager then gives it no keyboard focus either, which is why ShowCoverWindow grabs the
    // keyboard.
    CoverWidget()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint | Qt::Tool)
    {
        // The frozen or dimmed picture is painted over the whole cover each time, so no background
        // has to be erased first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        // Moves are needed with no button down as well, for the position label and for picking
        // what lies under the pointer.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setWindowTitle(QStringLiteral("CoverWindow2"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        CoverState& s = state();
        QPainter painter(this);
        // Has to be set before a label is drawn, because the boxes are measured with the painter's
        // current font.
        painter.setFont(labelFont());
        // The screen is dimmed during a rectangle drag and throughout a pick; before the press and
        // in freehand mode it stays bright.
        const bool framed = (s.shape == COVER_RECTANGLE && s.buttonDown) || s.shape == COVER_PICK;
        if (!framed) {
            painter.drawImage(0, 0, s.frozen);
            if (s.shape == COVER_RECTANGLE) {
                drawCursorPositionLabel(painter, s.pointer);
            } else if (s.shape == COVER_FREEHAND && !s.freehand.empty()) {
                painter.setPen(QPen(Qt::black, 0));
                QPolygon outline;
                for (const Point& p : s.freehand)
                    outline << p.toQPoint();
                // A polyline needs two points to draw anything, so the first press is shown as a
                // dot.
                if (outline.size() == 1)
                    painter.drawPoint(outline.front());
                else
                    painter.drawPolyline(outline);
            }
            return;
        }
        painter.drawImage(0, 0, s.dimmed);
        // With nothing to pick the screen just stays dimmed. An empty rectangle still gets its
        // frame and label, so they appear from the press on.
        if (s.selection.isEmpty() && s.shape == COVER_PICK)
            return;
        const QRect inside = s.selection.toQRect();
        painter.drawImage(inside.topLeft(), s.frozen, inside);
        drawSelectionFrame(painter, s.selection, s.frameColor);
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Escape)
            return;
        CoverState& s = state();
        s.buttonDown = false;
        s.anchor = {};
        // finishSelection is passed by, so the receiver gets no message for a cancelled selection.
        CloseCoverWindow();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        CoverState& s = state();
        const Point screen = Point::fromQPoint(event->globalPosition().toPoint());
        s.pointer = toFrozen(screen);
        switch (s.shape) {
        case COVER_RECTANGLE:
            if (s.buttonDown)
                s.selection = selectionTo(screen);
            break;
        case COVER_PICK:
            pickAt(screen);
            break;
        case COVER_FREEHAND:
            // Nothing visible changes without the button, so the repaint is skipped too.
            if (!s.buttonDown)
                return;
            s.freehand.push_back(s.pointer);
            break;
        default:
            return;
        }
        update();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        CoverState& s = state();
        const Point screen = Point::fromQPoint(event->globalPosition().toPoint());
        s.buttonDown = true;
        s.anchor = screen;
        s.pointer = toFrozen(screen);
        if (s.shape == COVER_RECTANGLE) {
            // Empty at first; a click without a drag therefore ends with a selection of no width
            // and height.
            s.selection = {s.pointer.x, s.pointer.y, s.pointer.x, s.pointer.y};
        } else if (s.shape == COVER_FREEHAND) {
            // Starts a new outline and drops the points of an earlier one.
            s.freehand.assign(1, s.pointer);
        } else {
            pickAt(screen);
        }
        update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        CoverState& s = state();
        // A release whose press the cover did not see, such as that of a click that opened it,
        // must not finish the selection.
        if (event->button() != Qt::LeftButton || !s.buttonDown)
            return;
        const Point screen = Point::fromQPoint(event->globalPosition().toPoint());
        const Point at = toFrozen(screen);
        // The release point counts even when no move reported it.
        if (s.shape == COVER_RECTANGLE) {
            s.selection = selectionTo(screen);
        } else if (s.shape == COVER_FREEHAND) {
            if (s.freehand.empty() || !(s.freehand.back() == at))
                s.freehand.push_back(at);
            // The outline gets its bounding box only now; while it is being drawn the selection
            // stays empty.
            s.selection = FreehandBoundingBox(s.freehand);
        } else {
            pickAt(screen);
        }
        s.anchor = {};
        // Settled before finishSelection, which handles waiting events and may run the receiver's
        // code.
        s.buttonDown = false;
        finishSelection();
    }

private:
    static Rect selectionTo(Point screen)
    {
        const CoverState& s = state();
        // Normalizing allows a drag in any direction: from (300, 200) to (100, 50) gives left 100,
        // top 50, right 300, bottom 200.
        Rect r = Rect{s.anchor.x, s.anchor.y, screen.x, screen.y}.normalized();
        r.offset(-s.origin.x, -s.origin.y);
        return r;
    }
};

void finishSelection()
{
    CloseCoverWindow();
    // Handles the events left by the closing before the receiver is told, so that its work starts
    // with the cover hidden.
    QCoreApplication::processEvents();
    // Null when the receiver has been destroyed, which may happen during the events just handled.
    if (QObject* receiver = state().notifyReceiver)
        platform::sendMessage(receiver, CoverWndCaptureMessage());
}

// Each colour channel keeps 223/255 of its value: black at alpha 0x20 over it.
std::array<uint8_t, 256> dimTable()
{
    std::array<uint8_t, 256> table{};
    // Adding 127, about half the divisor, rounds to the nearest value: 2 gives 573 / 255 = 2,
    // where plain division would give 1.
    for (int c = 0; c < 256; ++c)
        table[size_t(c)] = uint8_t((c * (255 - 0x20) + 127) / 255);
    return table;
}

}  // namespace

// Fits the item lookup that ShowCoverWindow takes. The rectangle has to be in screen coordinates,
// as pickAt intersects it with the window's; a role not listed keeps its rectangle and gets the
// default colour.
std::optional<CoverItem> AccessibleCoverItem(WindowId client, Point at)
{
    const std::optional<platform::AccessibleItem> item =
        platform::AccessibleItemAt(platform::X11Connection::shared(), client, at);
    if (!item)
        return std::nullopt;
    switch (item->role) {
    case platform::AccessibleItem::ListItem:
        return CoverItem{item->rect, CoverItem::List};
    case platform::AccessibleItem::TreeItem:
        return CoverItem{item->rect, CoverItem::Tree};
    case platform::AccessibleItem::ToolbarButton:
        return CoverItem{item->rect, CoverItem::Toolbar};
    default:
        return CoverItem{item->rect, CoverItem::Other};
    }
}

// With red in the lowest byte, lists are framed in blue, trees in green, toolbar buttons in yellow
// and everything else in red.
uint32_t CoverFrameColor(CoverItem::Kind kind)
{
    switch (kind) {
    case CoverItem::List:
        return 0xFF0000;
    case CoverItem::Tree:
        return 0x00FF00;
    case CoverItem::Toolbar:
        return 0x00FFFF;
    default:
        return 0x0000FF;
    }
}

// The rows are read as QRgb, so the source must have 32 bits per pixel.
QImage DimmedScreen(const QImage& frozen)
{
    static const std::array<uint8_t, 256> table = dimTable();
    QImage dimmed(frozen.size(), QImage::Format_RGB32);
    // An image that could not be allocated is handed back null, which ShowCoverWindow treats as
    // failure.
    if (dimmed.isNull())
        return dimmed;
    for (int y = 0; y < frozen.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(frozen.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(dimmed.scanLine(y));
        for (int x = 0; x < frozen.width(); ++x) {
            const QRgb p = from[x];
            to[x] = 0xFF000000u | uint32_t(table[(p >> 16) & 0xFF]) << 16 | uint32_t(table[(p >> 8) & 0xFF]) << 8 |
                    table[p & 0xFF];
        }
    }
    return dimmed;
}

bool ShowCoverWindow(bool hideCursor, int shape, QObject* receiver, CoverItemLookup itemLookup)
{
    // Removes a cover that is still open, so that there is one at most and its grabs are released.
    CloseCoverWindow();
    CoverState& s = state();
    s.notifyReceiver = receiver;
    s.itemLookup = std::move(itemLookup);
    platform::X11Connection& x = platform::X11Connection::shared();
    // The grabs read the selection relative to the desktop's corner as the
    // display metrics have it, which follow the monitors as they change.
    const Rect screen = g_DisplayMetrics.virtualScreen;
    // Dropped before the first early return, so that a failed call does not leave an older screen
    // for GetFrozenScreen.
    s.frozen = QImage();
    if (screen.isEmpty())
        return false;
    // Must come before the cover is shown, or the cover would be in its own picture.
    QImage frozen = platform::ScreenGrabber::shared().grabToImage(screen);
    if (frozen.isNull())
        return false;
    s.origin = screen.topLeft();
    // Drawn before the dimmed copy is made, so that both pictures show the cursor.
    if (!hideCursor)
        drawCursorOnFrozenScreen(frozen, s.origin);
    s.dimmed = DimmedScreen(frozen);
    if (s.dimmed.isNull())
        return false;
    s.frozen = std::move(frozen);
    s.shape = shape;
    s.buttonDown = false;
    s.anchor = {};
    s.selection = {};
    s.pickedWindow = 0;
    s.freehand.clear();
    s.frameColor = CoverFrameColor(CoverItem::Other);
    s.stack = platform::WindowStack::capture(x);

    auto* window = new CoverWidget;  // deleted by CloseCoverWindow
    s.window = window;
    window->setGeometry(screen.toQRect());
    window->show();
    if (!window->winId()) {
        CloseCoverWindow();
        s.frozen = QImage();
        return false;
    }
    // The stack was read before the cover existed; it never holds the cover.
    const std::optional<Point> pointer = platform::PointerPosition(x);
    // If the pointer cannot be read, the position label starts from the top left corner of the
    // picture.
    s.pointer = toFrozen(pointer.value_or(s.origin));
    // Frames what lies under a resting pointer without waiting for the first move.
    if (shape == COVER_PICK && pointer)
        pickAt(*pointer);
    window->activateWindow();
    // Another program may hold a grab: the selection still works with the
    // pointer over the cover, and the hook's Escape closes it.
    window->grabKeyboard();
    window->grabMouse();
    window->update();
    return true;
}

void CloseCoverWindow()
{
    CoverState& s = state();
    if (CoverWidget* window = s.window) {
        window->releaseKeyboard();
        window->releaseMouse();
        window->hide();
        // Deferred because the call can come from the widget's own mouse or key handler, which is
        // still running.
        window->deleteLater();
        s.window = nullptr;
    }
    // Only painting needs the dimmed copy; the frozen picture stays for the grabs that follow.
    s.dimmed = QImage();
}

bool IsCoverWindowOpen()
{
    return state().window != nullptr;
}

QWidget* CoverWindowWidget()
{
    return state().window;
}

unsigned CoverWndCaptureMessage()
{
    static const unsigned message = platform::registerMessage(QStringLiteral("CoverWndCapture"));
    return message;
}

Rect GetCoverSelectionRect()
{
    return state().selection;
}

WindowId GetCoverSelectionWindow()
{
    return state().pickedWindow;
}

// Refers to the shared outline itself, so the next freehand press or ShowCoverWindow changes what
// the caller sees.
const std::vector<Point>& GetFreehandPoints()
{
    return state().freehand;
}

// Points into the shared state: a later ShowCoverWindow empties or replaces the image, so the
// pointer should be fetched anew for each capture.
const QImage* GetFrozenScreen()
{
    const QImage& frozen = state().frozen;
    return frozen.isNull() ? nullptr : &frozen;
}
