/*
 * Turns the gallery's groups into two lists of rectangles, one for captions and one for picture
 * cells, once in the constructor. The size hint, item lookup, painting and hit testing then all
 * work from those lists, so what is drawn and what is clicked agree. Pictures and the selected
 * item are read from the gallery at each paint. A click is only reported by signal; the popup
 * itself selects nothing.
 */
#include "platform/ui/RibbonGalleryPopup.h"

#include "platform/ui/RibbonGallery.h"
#include "platform/ui/RibbonGalleryPainting.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {

constexpr int Margin = 2;

}  // namespace

RibbonGalleryPopup::RibbonGalleryPopup(RibbonGallery& gallery, QWidget* parent) : QWidget(parent), m_gallery(gallery)
{
    setObjectName(QStringLiteral("galleryPopup"));
    layoutCells();
}

// Appends to the lists without clearing them, so it may run only once per popup.
void RibbonGalleryPopup::layoutCells()
{
    const QSize picture = m_gallery.pictureSize();
    // The count is a divisor below, so it must not be 0.
    const int columns = qMax(m_gallery.columns(), 1);
    const int captionHeight = fontMetrics().height() + 4;
    const int width = columns * picture.width() + 2 * Margin;
    int top = Margin;
    for (int group = 0; group < m_gallery.groupCount(); ++group) {
        if (!m_gallery.groupCaption(group).isEmpty()) {
            m_captions.append({m_gallery.groupCaption(group), QRect(Margin, top, width - 2 * Margin, captionHeight)});
            top += captionHeight;
        }
        const int first = m_gallery.groupFirstItem(group);
        const int count = m_gallery.groupItemCount(group);
        for (int i = 0; i < count; ++i) {
            // With 4 columns, the group's item 5 lands in column 1 (5 % 4) of row 1 (5 / 4).
            const QPoint at(Margin + (i % columns) * picture.width(), top + (i / columns) * picture.height());
            m_cells.append({first + i, QRect(at, picture)});
        }
        // Rounds up to whole rows: 9 items in 4 columns give (9 + 3) / 4 = 3 rows, and an empty
        // group gives 0.
        top += (count + columns - 1) / columns * picture.height();
    }
    m_size = QSize(width, top + Margin);
}

QSize RibbonGalleryPopup::sizeHint() const
{
    return m_size;
}

QRect RibbonGalleryPopup::itemRect(int item) const
{
    for (const Cell& cell : m_cells) {
        if (cell.item == item)
            return cell.rect;
    }
    // An item that has no cell gets a null rectangle.
    return {};
}

void RibbonGalleryPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const Caption& caption : m_captions) {
        painter.fillRect(caption.rect, palette().color(QPalette::AlternateBase));
        painter.drawText(caption.rect.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, caption.text);
    }
    for (const Cell& cell : m_cells)
        PaintGalleryItem(painter, cell.rect, m_gallery.picture(cell.item), cell.item == m_gallery.selectedItem());
}

void RibbonGalleryPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (const Cell& cell : m_cells) {
        if (cell.rect.contains(event->position().toPoint())) {
            emit itemClicked(cell.item);
            return;
        }
    }
}

}  // namespace platform
