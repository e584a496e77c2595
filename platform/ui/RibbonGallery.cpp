/*
 * Shows pictures from one flat list, in which each group is a range, and sizes the grid by the
 * first picture. pictureArea gives the visible columns and rows, and from these itemRect places an
 * item for both painting and hit testing. m_scroll counts picture rows and is clamped whenever the
 * parts are placed or the user scrolls. Clicks in the ribbon and in the popup meet in clickItem,
 * which selects the item and then triggers the command.
 */
#include "platform/ui/RibbonGallery.h"

#include "platform/ui/MenuButtons.h"
#include "platform/ui/RibbonCommand.h"
#include "platform/ui/RibbonGalleryPainting.h"
#include "platform/ui/RibbonGalleryPopup.h"

#include "platform/framework/CommandRegistry.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

namespace platform {

namespace {

constexpr int ButtonModeArrow = 12;

QToolButton* makeScrollButton(QWidget* parent, Qt::ArrowType arrow, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

RibbonGallery::RibbonGallery(CommandRegistry& registry, uint id, const QString& caption, QWidget* parent)
    : QWidget(parent),
      m_command(new RibbonCommand(registry, id, this)),
      m_caption(caption),
      m_menu(new QMenu(this)),
      m_up(makeScrollButton(this, Qt::UpArrow, "scrollUp")),
      m_down(makeScrollButton(this, Qt::DownArrow, "scrollDown")),
      m_expand(makeScrollButton(this, Qt::DownArrow, "expand"))
{
    setObjectName(caption);
    setToolTip(caption);
    connect(m_up, &QToolButton::clicked, this, [this] { scrollBy(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { scrollBy(1); });
    connect(m_expand, &QToolButton::clicked, this, &RibbonGallery::openPopup);
    // An enabled state change alters the opacity used in paintEvent.
    connect(m_command, &RibbonCommand::stateChanged, this, qOverload<>(&QWidget::update));
}

void RibbonGallery::addGroup(const QString& caption, const QList<QPixmap>& pictures)
{
    // The start index is taken before the pictures are appended: with 5 items present, a group of
    // 3 covers items 5 to 7.
    m_groups.append({caption, int(m_items.size()), int(pictures.size())});
    m_items.append(pictures);
    updateGeometry();
    placeParts();
}

void RibbonGallery::setGroupPictures(int group, const QList<QPixmap>& pictures)
{
    // A different count would shift the items of later groups away from their stored start
    // indexes.
    if (group < 0 || group >= groupCount() || pictures.size() != m_groups[group].count)
        return;
    for (int i = 0; i < pictures.size(); ++i)
        m_items[m_groups[group].first + i] = pictures[i];
    update();
}

QString RibbonGallery::groupCaption(int group) const
{
    return group >= 0 && group < groupCount() ? m_groups[group].caption : QString();
}

int RibbonGallery::groupFirstItem(int group) const
{
    return group >= 0 && group < groupCount() ? m_groups[group].first : 0;
}

int RibbonGallery::groupItemCount(int group) const
{
    return group >= 0 && group < groupCount() ? m_groups[group].count : 0;
}

QSize RibbonGallery::pictureSize() const
{
    return m_items.isEmpty() ? QSize(16, 16) : m_items.first().size();
}

void RibbonGallery::setColumns(int columns)
{
    if (columns == m_columns)
        return;
    // This changes only the size asked for; the columns really drawn follow from the width the
    // gallery is given.
    m_columns = columns;
    updateGeometry();
    emit layoutChanged();
}

void RibbonGallery::setButtonMode(bool on)
{
    m_buttonMode = on;
    updateGeometry();
    placeParts();
}

void RibbonGallery::setSelectedItem(int item)
{
    // Any index out of range clears the selection.
    m_selected = item >= 0 && item < itemCount() ? item : -1;
    update();
}

void RibbonGallery::clickItem(int item)
{
    // Also drops the -1 that itemAt returns for a click beside the pictures.
    if (item < 0 || item >= itemCount() || !isEnabled())
        return;
    // Selected before the command runs, so that its handler can read the new item from the
    // gallery.
    setSelectedItem(item);
    m_command->trigger();
}

QMenu* RibbonGallery::openPopup()
{
    auto* popup = new QMenu(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new RibbonGalleryPopup(*this, popup);
    auto* gridAction = new QWidgetAction(popup);
    gridAction->setDefaultWidget(grid);
    popup->addAction(gridAction);
    // The popup closes before the command runs. It is deleted on close, so it must not be used
    // after that.
    connect(grid, &RibbonGalleryPopup::itemClicked, this, [this, popup](int item) {
        popup->close();
        clickItem(item);
    });
    if (!m_menu->actions().isEmpty()) {
        popup->addSeparator();
        // The popup only borrows these actions; they outlive it and serve the next opening.
        popup->addActions(m_menu->actions());
        m_command->registry().updateActions(m_menu->actions());
    }
    // The drop-down button stays pressed while its popup shows.
    m_expand->setDown(true);
    connect(popup, &QMenu::aboutToHide, m_expand, [this] { ShowReleasedAfterPopup(*m_expand); });
    popup->popup(mapToGlobal(QPoint(0, height())));
    return popup;
}

QRect RibbonGallery::pictureArea() const
{
    // Leaves out the one pixel frame and the button column: a width of 80 leaves 80 - 14 - 2 = 64.
    return rect().adjusted(1, 1, -ScrollButtonWidth - 1, -1);
}

int RibbonGallery::visibleColumns() const
{
    // The inner qMax avoids dividing by zero for an empty picture; the outer one keeps a column
    // when the area is narrower than a picture.
    return qMax(1, pictureArea().width() / qMax(1, pictureSize().width()));
}

int RibbonGallery::visibleRows() const
{
    return qMax(1, pictureArea().height() / qMax(1, pictureSize().height()));
}

int RibbonGallery::scrollSteps() const
{
    const int columns = visibleColumns();
    // Rounds up, so a part-filled last row counts: 10 items in 4 columns make 3 rows, and with 1
    // visible there are 2 steps.
    const int rows = (itemCount() + columns - 1) / columns;
    return qMax(0, rows - visibleRows());
}

void RibbonGallery::scrollBy(int rows)
{
    m_scroll = qBound(0, m_scroll + rows, scrollSteps());
    updateScrollButtons();
    update();
}

QRect RibbonGallery::itemRect(int item) const
{
    if (m_buttonMode || item < 0 || item >= itemCount())
        return {};
    const int columns = visibleColumns();
    // With 4 columns and a scroll of 1, item 9 gets row 9 / 4 - 1 = 1 and column 9 % 4 = 1. Rows
    // above or below the visible ones give an empty rectangle.
    const int row = item / columns - m_scroll;
    if (row < 0 || row >= visibleRows())
        return {};
    const QSize size = pictureSize();
    const QRect area = pictureArea();
    return {area.left() + (item % columns) * size.width(), area.top() + row * size.height(), size.width(),
            size.height()};
}

int RibbonGallery::itemAt(const QPoint& point) const
{
    for (int item = 0; item < itemCount(); ++item) {
        if (itemRect(item).contains(point))
            return item;
    }
    return -1;
}

QSize RibbonGallery::ribbonSize() const
{
    const QSize picture = pictureSize();
    if (m_buttonMode)
        return {qMax(picture.width(), fontMetrics().horizontalAdvance(m_caption)) + ButtonModeArrow + 8,
                picture.height() + fontMetrics().height() + 8};
    // The reverse of pictureArea: 4 columns of 16 by 16 pictures ask for 64 + 14 + 2 = 80 by 18.
    return {qMax(m_columns, 1) * picture.width() + ScrollButtonWidth + 2, picture.height() + 2};
}

void RibbonGallery::placeParts()
{
    for (QToolButton* button : {m_up, m_down, m_expand})
        button->setVisible(!m_buttonMode);
    if (m_buttonMode)
        return;
    const int left = width() - ScrollButtonWidth;
    const int third = height() / 3;
    m_up->setGeometry(left, 0, ScrollButtonWidth, third);
    m_down->setGeometry(left, third, ScrollButtonWidth, third);
    // Takes the rounding remainder: a height of 50 gives 16, 16 and 18.
    m_expand->setGeometry(left, 2 * third, ScrollButtonWidth, height() - 2 * third);
    // A wider gallery or new items change the number of steps, so an old position may lie past the
    // end.
    m_scroll = qBound(0, m_scroll, scrollSteps());
    updateScrollButtons();
}

void RibbonGallery::updateScrollButtons()
{
    m_up->setEnabled(m_scroll > 0);
    m_down->setEnabled(m_scroll < scrollSteps());
}

void RibbonGallery::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!isEnabled())
        painter.setOpacity(0.45);
    if (m_buttonMode) {
        // The first picture stands in when nothing is selected; in an empty gallery picture()
        // gives a null pixmap.
        const QPixmap shown = picture(m_selected >= 0 ? m_selected : 0);
        painter.drawPixmap((width() - shown.width()) / 2, 3, shown);
        painter.drawText(QRect(0, shown.height() + 4, width() - ButtonModeArrow, fontMetrics().height()),
                         Qt::AlignCenter, m_caption);
        painter.drawText(QRect(width() - ButtonModeArrow, shown.height() + 4, ButtonModeArrow, fontMetrics().height()),
                         Qt::AlignCenter, QStringLiteral("\u25BE"));
        return;
    }
    painter.setPen(palette().color(QPalette::Mid));
    // drawRect puts its right and bottom lines one pixel beyond the given size, hence the -1 to
    // keep them inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    for (int item = 0; item < itemCount(); ++item) {
        const QRect cell = itemRect(item);
        if (!cell.isEmpty())
            PaintGalleryItem(painter, cell, m_items[item], item == m_selected);
    }
}

void RibbonGallery::resizeEvent(QResizeEvent*)
{
    // Comes before the signal, so that listeners read the clamped scroll position.
    placeParts();
    emit layoutChanged();
}

void RibbonGallery::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // In button mode itemRect is empty for every item, so a click anywhere opens the popup.
    if (m_buttonMode) {
        openPopup();
        return;
    }
    clickItem(itemAt(event->position().toPoint()));
}

}  // namespace platform
