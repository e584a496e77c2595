#pragma once

#include <QPixmap>
#include <QWidget>

class QMenu;
class QToolButton;

namespace platform {

class CommandRegistry;
class RibbonCommand;

// A gallery of pictures in the ribbon: groups of items (the first group may
// have no caption), shown in a grid of the set column count with three
// stacked buttons at the right (scroll up, scroll down, open the whole
// gallery). In button mode it is a single button that opens the gallery.
// The popup shows every group with its caption and, below, the gallery's
// menu. Clicking an item selects it and runs the gallery's command.
class RibbonGallery : public QWidget {
    Q_OBJECT
public:
    static constexpr int ScrollButtonWidth = 14;

    RibbonGallery(CommandRegistry& registry, uint id, const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    RibbonCommand& command() const { return *m_command; }

    void addGroup(const QString& caption, const QList<QPixmap>& pictures);
    // New pictures for the items of a group, one for each; any other count
    // changes nothing.
    void setGroupPictures(int group, const QList<QPixmap>& pictures);
    int groupCount() const { return int(m_groups.size()); }
    QString groupCaption(int group) const;
    int groupFirstItem(int group) const;
    int groupItemCount(int group) const;
    int itemCount() const { return int(m_items.size()); }
    QPixmap picture(int item) const { return m_items.value(item); }
    // The size of the first picture; galleries hold pictures of one size.
    QSize pictureSize() const;

    // A count below 1 shows a single column.
    void setColumns(int columns);
    int columns() const { return m_columns; }
    void setButtonMode(bool on);
    bool isButtonMode() const { return m_buttonMode; }

    // -1 when no item is selected.
    void setSelectedItem(int item);
    int selectedItem() const { return m_selected; }
    // A user's click on an item: selects it and runs the command.
    void clickItem(int item);

    // Items of the popup below the pictures; the gallery keeps the menu.
    QMenu* menu() const { return m_menu; }
    // Shows the popup without waiting for it; it is returned for callers
    // that close it.
    QMenu* openPopup();

    int visibleColumns() const;
    int visibleRows() const;
    // Picture rows beyond the visible ones, rounded up: how far it scrolls.
    int scrollSteps() const;
    int scrollPosition() const { return m_scroll; }
    void scrollBy(int rows);
    // Where the item is drawn in the ribbon; empty when scrolled out.
    QRect itemRect(int item) const;
    QToolButton* scrollUpButton() const { return m_up; }
    QToolButton* scrollDownButton() const { return m_down; }
    QToolButton* expandButton() const { return m_expand; }

    QSize sizeHint() const override { return ribbonSize(); }
    QSize minimumSizeHint() const override { return ribbonSize(); }

signals:
    void layoutChanged();

protected:
    // The size the gallery takes in the ribbon; subclasses set their own rule.
    virtual QSize ribbonSize() const;
    // Places the scroll buttons along the right edge, each a third of the
    // height and the last one taking the rest.
    virtual void placeParts();
    QRect pictureArea() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Group {
        QString caption;
        int first;
        int count;
    };
    void updateScrollButtons();
    int itemAt(const QPoint& point) const;

    RibbonCommand* m_command;
    QString m_caption;
    QList<Group> m_groups;
    QList<QPixmap> m_items;
    int m_columns = 1;
    bool m_buttonMode = false;
    int m_selected = -1;
    int m_scroll = 0;
    QMenu* m_menu;
    QToolButton* m_up;
    QToolButton* m_down;
    QToolButton* m_expand;
};

}  // namespace platform
