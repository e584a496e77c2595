#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {

class PropertyItem;

// A two-column list of named values in groups, edited in place, with a
// description area under it. Every change the user makes is reported at
// once through propertyChanged with the changed item; values set by code
// are not reported.
class PropertyGrid : public QWidget {
    Q_OBJECT
public:
    explicit PropertyGrid(QWidget* parent = nullptr);
    ~PropertyGrid() override;

    void setHeaderTitles(const QString& name, const QString& value);
    void setDescriptionVisible(bool visible);

    // Takes a top-level item (usually a group) and returns it.
    PropertyItem* addProperty(std::unique_ptr<PropertyItem> item);
    void removeAll();
    int propertyCount() const { return int(m_items.size()); }
    PropertyItem* property(int index) const;
    PropertyItem* findItemByData(quintptr data) const;

    // Opens the in-place editor of the item, as a click on its value does.
    QWidget* beginEdit(PropertyItem* item);
    void endEdit();
    PropertyItem* editedItem() const { return m_edited; }
    QWidget* editor() const { return m_editor; }
    // The rectangle of the item's value in the list's viewport.
    QRect valueRect(const PropertyItem* item) const;
    // The list's own background, which in-place editors take on.
    QColor backgroundColor() const;

    // Called by items.
    void valueSet(PropertyItem* item);
    void valueChangedByUser(PropertyItem* item);
    void layoutChanged(PropertyItem* item);
    void subItemAdded(PropertyItem* item);
    const PropertyItem* itemOf(const QTreeWidgetItem* row) const { return m_rowItems.value(row); }

signals:
    void propertyChanged(platform::PropertyItem* item);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Room for a value beside the names, in average characters.
    static constexpr int MinValueChars = 16;

    void addRows(PropertyItem* item, QTreeWidgetItem* parentRow);
    void showDescription(const QTreeWidgetItem* row);
    // The name column as wide as its longest name, the list wide enough for
    // it and a value: no name is ever cut.
    void fitNameColumn();

    QTreeWidget* m_tree;
    QLabel* m_description;
    std::vector<std::unique_ptr<PropertyItem>> m_items;
    QHash<const QTreeWidgetItem*, PropertyItem*> m_rowItems;
    QHash<const PropertyItem*, QTreeWidgetItem*> m_itemRows;
    PropertyItem* m_edited = nullptr;
    QPointer<QWidget> m_editor;
};

}  // namespace platform
