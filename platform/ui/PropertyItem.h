#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QPainter;
class QWidget;

namespace platform {

class PropertyGrid;

// One row of a property grid: a named value with a description, or a group
// holding further rows. The grid owns its items; an item tells the grid when
// the user changed its value. Values set by code never report a change.
class PropertyItem {
public:
    // A group row: it has sub-items and no value.
    explicit PropertyItem(const QString& groupName);
    PropertyItem(const QString& name, const QVariant& value, const QString& description = {}, quintptr data = 0);
    virtual ~PropertyItem();
    PropertyItem(const PropertyItem&) = delete;
    PropertyItem& operator=(const PropertyItem&) = delete;

    const QString& name() const { return m_name; }
    const QString& description() const { return m_description; }
    quintptr data() const { return m_data; }
    bool isGroup() const { return m_group; }

    const QVariant& value() const { return m_value; }
    void setValue(const QVariant& value);
    const QVariant& originalValue() const { return m_original; }
    void resetOriginalValue() { m_original = m_value; }
    bool isModified() const { return m_value != m_original; }

    // With options, the value is chosen from a list; without free text when
    // editing is not allowed.
    void addOption(const QString& option) { m_options.append(option); }
    const QStringList& options() const { return m_options; }
    void allowEdit(bool allow) { m_allowEdit = allow; }
    bool isEditAllowed() const { return m_allowEdit; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    PropertyItem* addSubItem(std::unique_ptr<PropertyItem> item);
    int subItemCount() const { return int(m_subItems.size()); }
    PropertyItem* subItem(int index) const;
    PropertyItem* parent() const { return m_parent; }
    PropertyGrid* grid() const { return m_grid; }

    // The text of the value as the grid shows it.
    virtual QString formatValue() const;
    virtual void paintValue(QPainter& painter, const QRect& rect) const;
    // Makes the in-place editor over the value's rectangle; null for rows
    // that are not edited in place.
    virtual QWidget* createEditor(QWidget* parent, const QRect& valueRect);

protected:
    // Takes a value from the in-place editor: stores it and, when it differs
    // from the one before, tells the grid's owner.
    void updateFromEditor(const QVariant& value);

private:
    friend class PropertyGrid;
    void attach(PropertyGrid* grid);

    QString m_name;
    QVariant m_value;
    QVariant m_original;
    QString m_description;
    quintptr m_data = 0;
    bool m_group = false;
    QStringList m_options;
    bool m_allowEdit = true;
    bool m_enabled = true;
    bool m_visible = true;
    PropertyItem* m_parent = nullptr;
    PropertyGrid* m_grid = nullptr;
    std::vector<std::unique_ptr<PropertyItem>> m_subItems;
};

}  // namespace platform

Q_DECLARE_METATYPE(platform::PropertyItem*)
