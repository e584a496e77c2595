/*
 * Shows groups of rows, each with a header and a footer, in one scrolling column. A subclass
 * supplies counts, heights and drawing; this class does the layout, hovering, dragging and
 * painting. Mouse positions pass through ToContent() and HitTest() to become a group and item,
 * which the On... callbacks receive. Painting copies a cached backdrop and draws the hot row over
 * it, so hovering leaves the cache alone. A drag runs from mousePressEvent() through DragTo() to
 * EndDrag(), and m_nHotGroup and m_nHotItem name the dragged row meanwhile.
 */
#include "shell/mywork/CAbstractGrouperCtrl.h"

#include "annotation/DragDropWnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <functional>

namespace {

// Walks the shown groups from the top margin; visit (group, header top,
// group bottom) returns false to stop.
template <typename Visit>
void ForEachGroup(int count, int top, const std::function<int(int)>& groupHeight, const std::function<int(int)>& footer,
                  Visit visit)
{
    // The footer lies between groups and is not part of bottom. From top 10, a height of 50 and a
    // footer of 6 give a first group from 10 to 60 and a second starting at 66.
    for (int group = 0; group < count; ++group) {
        const int bottom = top + groupHeight(group);
        if (!visit(group, top, bottom))
            return;
        top = bottom + footer(group);
    }
}

}  // namespace

CAbstractGrouperCtrl::CAbstractGrouperCtrl(QWidget* parent) : QAbstractScrollArea(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, moves would arrive only while a button is down, and hovering needs them
    // always.
    viewport()->setMouseTracking(true);
    // paintEvent() covers all exposed pixels from the backdrop, so Qt need not clear them first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

CAbstractGrouperCtrl::~CAbstractGrouperCtrl() = default;

// Takes content coordinates, not viewport ones. With a top margin of 10, a header of 20 and rows
// of 16, y 10 to 29 is the header (item -1), 30 to 45 item 0 and 46 the start of item 1. Margins,
// footers and the space below the last group give a miss, which callers see as a negative group.
CAbstractGrouperCtrl::Hit CAbstractGrouperCtrl::HitTest(QPoint content) const
{
    const Margins margins = GetMargins();
    const int right = viewport()->width() - margins.right;
    Hit hit;
    if (content.y() < margins.top || content.x() < margins.left || content.x() > right)
        return hit;
    const int width = right - margins.left;
    int top = margins.top;
    for (int group = 0; group < GetGroupCount(); ++group) {
        const int header = GetGroupHeaderHeight(group);
        if (content.y() < top + header)
            return {group, -1, QRect(margins.left, top, width, header)};
        top += header;
        for (int item = 0; item < GetItemCount(group); ++item) {
            const int height = GetItemHeight(group, item);
            if (content.y() < top + height)
                return {group, item, QRect(margins.left, top, width, height)};
            top += height;
        }
        top += GetGroupFooterHeight(group);
        if (content.y() < top)
            return hit;
    }
    return hit;
}

// Must add up the same parts as HitTest() and RowRect(), or the last rows could not be scrolled
// into view.
int CAbstractGrouperCtrl::ContentHeight() const
{
    const Margins margins = GetMargins();
    int height = margins.top + margins.bottom;
    for (int group = 0; group < GetGroupCount(); ++group) {
        height += GetGroupHeaderHeight(group) + GetGroupFooterHeight(group);
        for (int item = 0; item < GetItemCount(group); ++item)
            height += GetItemHeight(group, item);
    }
    return height;
}

void CAbstractGrouperCtrl::UpdateScrollRange()
{
    const int page = viewport()->height();
    // The first row sets the step for the whole control. It is asked for even when there are no
    // groups, so GetItemHeight(0, 0) has to be answerable then.
    const int row = GetItemHeight(0, 0);
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, ContentHeight() - page));
    bar->setSingleStep(row);
    // A page is rounded down to whole rows: a viewport of 100 with rows of 16 steps 96. A row
    // height of 0 would divide by zero and uses the plain page; a viewport lower than one row
    // would give 0 and is raised to 1.
    bar->setPageStep(std::max(1, row > 0 ? page / row * row : page));
}

QPoint CAbstractGrouperCtrl::ToContent(QPoint client) const
{
    return client + QPoint(0, verticalScrollBar()->value());
}

QCursor CAbstractGrouperCtrl::GetDragCursor(QWidget*)
{
    return Qt::ArrowCursor;
}

bool CAbstractGrouperCtrl::IsThisControl(const QWidget* window) const
{
    // The viewport and the scroll bar are descendants, so they count as this control too.
    return window && (window == this || isAncestorOf(window));
}

bool CAbstractGrouperCtrl::IsDropTarget(QWidget* window)
{
    return IsThisControl(window);
}

void CAbstractGrouperCtrl::DrawDragImage(QImage& dc, const QRect& rect, int group, int item)
{
    DrawItem(dc, rect, group, item, false);
}

// When this returns null, the drag goes on without a picture and DragTo() tries again at the next
// move.
std::unique_ptr<CDragDropWnd> CAbstractGrouperCtrl::CreateDragImage(const QRect& screenRow)
{
    auto image = std::make_unique<CDragDropWnd>(screenRow.width(), screenRow.height());
    if (!image->Create(screenRow.x(), screenRow.y()))
        return nullptr;
    return image;
}

// Returns null where no widget of this application lies. The drag picture follows the cursor and
// would otherwise be found as the target itself.
QWidget* CAbstractGrouperCtrl::WindowAt(QPoint global) const
{
    QWidget* under = QApplication::widgetAt(global);
    if (!under || !m_pDragImage || under->window() != m_pDragImage.get())
        return under;
    // The picture lies under the cursor: the window is the one below it.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == m_pDragImage.get() || !top->isVisible() || !top->geometry().contains(global))
            continue;
        QWidget* child = top->childAt(top->mapFromGlobal(global));
        // childAt() finds nothing over the bare area of a window, so the window itself is the
        // answer.
        return child ? child : top;
    }
    return nullptr;
}

// Gives viewport coordinates, the reverse of HitTest() after ToContent(), and does not check its
// indices. With a top margin of 10, a header of 20, rows of 16 and a scroll of 12, item 1 of group
// 0 starts at 10 - 12 + 20 + 16 = 34. A row scrolled off the top gets a negative top.
QRect CAbstractGrouperCtrl::RowRect(int group, int item) const
{
    const Margins margins = GetMargins();
    int top = margins.top - verticalScrollBar()->value();
    for (int g = 0; g < group; ++g) {
        top += GetGroupHeaderHeight(g) + GetGroupFooterHeight(g);
        for (int i = 0; i < GetItemCount(g); ++i)
            top += GetItemHeight(g, i);
    }
    top += GetGroupHeaderHeight(group);
    for (int i = 0; i < item; ++i)
        top += GetItemHeight(group, i);
    return {margins.left, top, viewport()->width() - margins.right - margins.left, GetItemHeight(group, item)};
}

QRect CAbstractGrouperCtrl::HotArea() const
{
    // The hot indices can outlast the rows they named when the subclass's content shrinks, so they
    // are checked against the present counts. A hot header has item -1 and no hot area.
    if (m_nHotGroup < 0 || m_nHotItem < 0 || m_nHotGroup >= GetGroupCount() || m_nHotItem >= GetItemCount(m_nHotGroup))
        return {};
    // The highlight grows 3 pixels; its shadow and the information box's
    // reach 10 further.
    constexpr int kReach = 16;
    const QRect row = RowRect(m_nHotGroup, m_nHotItem);
    // A row 20 high gives an area of 20 + 3 + 32 = 55, which starts 16 above the row and ends 19
    // below it. It spans the full viewport width and is cut to the viewport.
    return QRect(0, row.top() - kReach, viewport()->width(), row.height() + 3 + 2 * kReach).intersected(ViewportRect());
}

// Lists what the backdrop's look depends on, and Backdrop() redraws when the bytes differ.
// PaintKey() is asked for the control (-1, -1), each group down to the lower edge (group, -1) and
// each row in view. Whatever a subclass draws from must be in those keys, or the old picture
// stays. The hot row is left out on purpose, since it is drawn over the backdrop.
QByteArray CAbstractGrouperCtrl::BackdropKey() const
{
    const QRect client = ViewportRect();
    QByteArray key = PaintKey(-1, -1);
    auto add = [&key](int value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    add(client.width());
    add(client.height());
    add(verticalScrollBar()->value());
    add(m_nDropGroup);
    int top = GetMargins().top - verticalScrollBar()->value();
    for (int group = 0; group < GetGroupCount() && top < client.height(); ++group) {
        add(GetItemCount(group));
        key += PaintKey(group, -1);
        top += GetGroupHeaderHeight(group);
        for (int item = 0; item < GetItemCount(group); ++item) {
            const int height = GetItemHeight(group, item);
            if (top + height > 0 && top < client.height()) {
                // The index goes in with the row's key, so two rows with equal keys still differ
                // when one scrolls in for the other.
                add(item);
                key += PaintKey(group, item);
            }
            top += height;
        }
        top += GetGroupFooterHeight(group);
    }
    return key;
}

void CAbstractGrouperCtrl::DrawBackdrop(QImage& dc)
{
    const QRect client = ViewportRect();
    // A new QImage holds undefined pixels, so the background has to cover the whole viewport
    // first.
    DrawBackground(dc, client);
    const Margins margins = GetMargins();
    const int left = margins.left;
    const int width = client.width() - margins.right - left;
    auto groupHeight = [this](int group) {
        int height = GetGroupHeaderHeight(group);
        for (int item = 0; item < GetItemCount(group); ++item)
            height += GetItemHeight(group, item);
        return height;
    };
    auto footer = [this](int group) { return GetGroupFooterHeight(group); };
    const int count = GetGroupCount();
    const int firstTop = margins.top - verticalScrollBar()->value();
    // All group backgrounds are drawn before any header or row, so one that reaches past its
    // rectangle cannot cover a neighbour's text.
    ForEachGroup(count, firstTop, groupHeight, footer, [&](int group, int top, int bottom) {
        if (bottom > 0 && top < client.height())
            DrawGroupBackground(dc, QRect(left, top, width, bottom - top), group, group == m_nDropGroup);
        return top < client.height();
    });
    ForEachGroup(count, firstTop, groupHeight, footer, [&](int group, int top, int) {
        const int header = GetGroupHeaderHeight(group);
        if (top + header > 0 && top < client.height())
            DrawGroupHeader(dc, QRect(left, top, width, header), group, group == m_nDropGroup);
        int rowTop = top + header;
        for (int item = 0; item < GetItemCount(group); ++item) {
            const QRect row(left, rowTop, width, GetItemHeight(group, item));
            rowTop += row.height();
            // bottom() is the last pixel inside the row: a row at -16 with height 16 ends at -1
            // and is skipped.
            if (row.bottom() >= 0 && row.top() < client.height())
                DrawItem(dc, row, group, item, false);
        }
        return top < client.height();
    });
}

const QImage& CAbstractGrouperCtrl::Backdrop()
{
    // The range comes first because shrunken content can pull the scroll value back, and both the
    // key and the drawing use that value.
    UpdateScrollRange();
    QByteArray key = BackdropKey();
    if (key != m_backdropKey || m_backdrop.size() != ViewportRect().size()) {
        m_backdrop = QImage(ViewportRect().size(), QImage::Format_RGB32);
        // An empty viewport gives a null image, which cannot be drawn on.
        if (!m_backdrop.isNull())
            DrawBackdrop(m_backdrop);
        m_backdropKey = std::move(key);
    }
    return m_backdrop;
}

// The hot row is drawn last, over its neighbours; its own picture, which
// the backdrop holds, is covered whole by the hot row's background.
QImage CAbstractGrouperCtrl::Render()
{
    // The copy shares its pixels with the cache until DrawItem() writes to it, so the cached
    // backdrop stays without the hot row.
    QImage dc = Backdrop();
    if (!HotArea().isEmpty())
        DrawItem(dc, RowRect(m_nHotGroup, m_nHotItem), m_nHotGroup, m_nHotItem, true);
    return dc;
}

void CAbstractGrouperCtrl::paintEvent(QPaintEvent* event)
{
    const QImage& backdrop = Backdrop();
    QPainter painter(viewport());
    for (const QRect& exposed : event->region())
        painter.drawImage(exposed.topLeft(), backdrop, exposed);
    const QRect hot = HotArea();
    if (hot.isEmpty() || !event->region().intersects(hot))
        return;
    // The hot row is drawn on a copy of just its area. The patch has its own origin, so the row is
    // shifted by the area's corner: a row at 46 in an area starting at 30 is drawn at 16.
    QImage patch = backdrop.copy(hot);
    DrawItem(patch, RowRect(m_nHotGroup, m_nHotItem).translated(-hot.topLeft()), m_nHotGroup, m_nHotItem, true);
    // The patch covers the whole hot area, of which only a part may be exposed.
    painter.setClipRegion(event->region());
    painter.drawImage(hot.topLeft(), patch);
}

// Call this after the hot row has been changed. HotArea() reads the members, so the old pair is
// put back for one measurement and the new pair restored. Both areas are then repainted, one to
// lose the highlight and one to gain it.
void CAbstractGrouperCtrl::UpdateHotChange(int oldGroup, int oldItem)
{
    const int newGroup = m_nHotGroup;
    const int newItem = m_nHotItem;
    m_nHotGroup = oldGroup;
    m_nHotItem = oldItem;
    const QRect before = HotArea();
    m_nHotGroup = newGroup;
    m_nHotItem = newItem;
    viewport()->update(QRegion(before) + HotArea());
}

void CAbstractGrouperCtrl::SetHotFrom(QPoint client)
{
    const Hit hit = HitTest(ToContent(client));
    // Most moves stay within one row, and this return saves them a repaint.
    if (hit.group == m_nHotGroup && hit.item == m_nHotItem)
        return;
    const int oldGroup = m_nHotGroup;
    const int oldItem = m_nHotItem;
    m_nHotGroup = hit.group;
    m_nHotItem = hit.item;
    UpdateHotChange(oldGroup, oldItem);
}

void CAbstractGrouperCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    viewport()->update();
    const QPoint client = event->position().toPoint();
    const Hit hit = HitTest(ToContent(client));
    if (hit.group < 0) {
        OnBackgroundPressed(client.x(), client.y());
        return;
    }
    if (hit.item < 0)
        return;
    m_bItemPressed = true;
    m_nPressedGroup = hit.group;
    m_nPressedItem = hit.item;
    m_nPressMoves = 0;
    // Content to screen: the scroll value is taken off and the viewport's screen position added. A
    // row at 100, scrolled by 40 in a viewport at screen height 300, lands at 360.
    m_rcPressed = hit.row.translated(viewport()->mapToGlobal(QPoint(0, -verticalScrollBar()->value())));
    OnItemPressed(hit.group, hit.item, client.x() - hit.row.left(), ToContent(client).y() - hit.row.top());
}

void CAbstractGrouperCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint client = event->position().toPoint();
    const bool down = event->buttons() & Qt::LeftButton;
    // A drag begins after a number of move events, not a distance. The count rises only for moves
    // with the left button down after a press on a row; until it reaches kDragMoves, the moves
    // still update the hot row.
    if (down && m_bItemPressed && ++m_nPressMoves >= kDragMoves) {
        DragTo(client, event->globalPosition().toPoint());
        return;
    }
    SetHotFrom(client);
    m_leaveTimer.start(kLeaveTimerMs, this);
}

void CAbstractGrouperCtrl::DragTo(QPoint client, QPoint global)
{
    if (!m_bDragAllowed)
        return;
    if (!m_bDragging) {
        m_bDragging = true;
        // Moves before the drag began may have made another row hot, so the pressed row is put
        // back. DrawDragImage() and EndDrag() take the dragged row from here.
        m_nHotGroup = m_nPressedGroup;
        m_nHotItem = m_nPressedItem;
    }
    if (!m_bDragImageAllowed)
        return;
    if (!m_pDragImage) {
        m_pDragImage = CreateDragImage(m_rcPressed);
        if (m_pDragImage) {
            DrawDragImage(m_pDragImage->GetImageDC(), QRect(QPoint(0, 0), m_rcPressed.size()), m_nHotGroup, m_nHotItem);
            m_pDragImage->Show();
        }
        // Keeps the picture under the same point of the cursor. A row at (100, 200) grabbed at
        // (130, 208) gives the offset (30, 8), and a cursor at (150, 258) then moves the picture
        // to (120, 250).
        m_ptGrabOffset = global - m_rcPressed.topLeft();
    } else {
        m_pDragImage->move(global - m_ptGrabOffset);
    }
    QWidget* under = WindowAt(global);
    if (IsThisControl(under) && IsDropTarget(under)) {
        FindDropPosition(client);
        viewport()->update();
    } else {
        viewport()->setCursor(GetDragCursor(under));
    }
}

void CAbstractGrouperCtrl::FindDropPosition(QPoint client)
{
    const Hit hit = HitTest(ToContent(client));
    if (hit.item >= 0) {
        m_nDropGroup = hit.group;
        const int middle = hit.row.top() + hit.row.height() / 2;
        // The position is the index to insert before. For a row at 40 with height 20 the middle is
        // 50: y up to 50 gives the row's own index, anything lower on the screen the next one,
        // which after the last row equals the item count.
        m_nDropPosition = ToContent(client).y() <= middle ? hit.item : hit.item + 1;
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    // Over a header the group is known but no position, so -1 goes with a valid group. Outside the
    // groups both are -1 and the cursor forbids the drop.
    m_nDropPosition = -1;
    m_nDropGroup = hit.group;
    viewport()->setCursor(hit.group >= 0 ? Qt::ArrowCursor : Qt::ForbiddenCursor);
}

void CAbstractGrouperCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint client = event->position().toPoint();
    if (m_pDragImage) {
        // The picture goes before EndDrag() looks for the window under the cursor.
        m_pDragImage->Hide();
        m_pDragImage.reset();
    }
    if (m_bDragging) {
        EndDrag(event->globalPosition().toPoint());
    } else {
        const Hit hit = HitTest(ToContent(client));
        // A click is reported for headers and misses too, so OnItemClick() has to expect -1 for
        // the item or for both.
        OnItemClick(hit.group, hit.item, client.x() - hit.row.left(), ToContent(client).y() - hit.row.top());
    }
    m_bItemPressed = false;
    viewport()->unsetCursor();
    viewport()->update();
}

void CAbstractGrouperCtrl::EndDrag(QPoint global)
{
    QWidget* under = WindowAt(global);
    // The drag state is copied and cleared before the callbacks, so one that repaints or runs its
    // own event loop finds no drag in progress. OnDropOnWindow() can receive a null window.
    const int group = m_nHotGroup;
    const int item = m_nHotItem;
    const int dropGroup = m_nDropGroup;
    const int dropPosition = m_nDropPosition;
    m_nDropGroup = m_nDropPosition = -1;
    m_bDragging = false;
    if (IsThisControl(under) && IsDropTarget(under))
        OnReorder(group, item, dropGroup, dropPosition);
    else
        OnDropOnWindow(under, group, item);
}

// Qt sends this in place of the second press, so no row counts as pressed here; the release that
// follows still reports a click.
void CAbstractGrouperCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus();
    viewport()->update();
    const QPoint content = ToContent(event->position().toPoint());
    const Hit hit = HitTest(content);
    OnItemDoubleClick(hit.group, hit.item, content.x() - hit.row.left(), content.y() - hit.row.top());
}

bool CAbstractGrouperCtrl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const QPoint client = mouse->position().toPoint();
            const Hit hit = HitTest(ToContent(client));
            // The row gets its highlight before the menu callback runs, and the timer is started
            // so that the highlight can end once the cursor is elsewhere.
            SetHotFrom(client);
            m_leaveTimer.start(kLeaveTimerMs, this);
            OnContextMenu(hit.group, hit.item, client.x() - hit.row.left(), ToContent(client).y() - hit.row.top());
            // Handled here, so the release does not go on to mouseReleaseEvent().
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CAbstractGrouperCtrl::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    const int row = GetItemHeight(0, 0);
    QScrollBar* bar = verticalScrollBar();
    // One row per event, whatever the size of the delta. The scroll bar keeps the value within its
    // range.
    bar->setValue(bar->value() + (delta > 0 ? -row : row));
    event->accept();
}

void CAbstractGrouperCtrl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void CAbstractGrouperCtrl::CheckHoverLeave(QPoint cursor)
{
    // The cursor is a screen position, tested against the whole control with its scroll bar.
    // During a drag the hot row names the dragged one and must stay.
    if (m_nHotItem < 0 || m_bDragging || rect().contains(mapFromGlobal(cursor)))
        return;
    const int oldGroup = m_nHotGroup;
    const int oldItem = m_nHotItem;
    m_nHotGroup = m_nHotItem = -1;
    m_leaveTimer.stop();
    UpdateHotChange(oldGroup, oldItem);
}

void CAbstractGrouperCtrl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_leaveTimer.timerId())
        CheckHoverLeave(QCursor::pos());
    else
        QAbstractScrollArea::timerEvent(event);
}

void CAbstractGrouperCtrl::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // This repaints from the cache, so a look that depends on the focus changes only if PaintKey()
    // takes the focus in.
    viewport()->update();
}
