#pragma once

#include <QWidget>

namespace platform {

class RibbonGallery;

// The whole gallery in its popup: every group under its caption, in the
// gallery's column count, the selected item framed.
class RibbonGalleryPopup : public QWidget {
    Q_OBJECT
public:
    explicit RibbonGalleryPopup(RibbonGallery& gallery, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Where the item is drawn in the popup.
    QRect itemRect(int item) const;

signals:
    void itemClicked(int item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Cell {
        int item;
        QRect rect;
    };
    struct Caption {
        QString text;
        QRect rect;
    };
    void layoutCells();

    RibbonGallery& m_gallery;
    QList<Cell> m_cells;
    QList<Caption> m_captions;
    QSize m_size;
};

}  // namespace platform
