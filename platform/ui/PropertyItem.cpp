/*
 * Holds a row's value and builds the editor that suits it. Values arrive by two paths: setValue,
 * for code, makes the grid close an open editor on the item, while updateFromEditor, for the user,
 * makes it report the change. An item works without a grid too; it then just stores its state, and
 * the grid reads that when the item is added.
 */
#include "platform/ui/PropertyItem.h"

#include "platform/ui/PropertyGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

#include <limits>

namespace platform {

PropertyItem::PropertyItem(const QString& groupName) : m_name(groupName), m_group(true) {}

PropertyItem::PropertyItem(const QString& name, const QVariant& value, const QString& description, quintptr data)
    : m_name(name), m_value(value), m_original(value), m_description(description), m_data(data)
{
}

PropertyItem::~PropertyItem() = default;

void PropertyItem::setValue(const QVariant& value)
{
    m_value = value;
    if (m_grid)
        m_grid->valueSet(this);
}

void PropertyItem::updateFromEditor(const QVariant& value)
{
    // A line edit can finish twice with the same text, on Return and again on losing focus; only a
    // real difference is reported.
    if (value == m_value)
        return;
    // Stored before the grid is told, so that listeners already read the new value.
    m_value = value;
    if (m_grid)
        m_grid->valueChangedByUser(this);
}

void PropertyItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_grid)
        m_grid->layoutChanged(this);
}

void PropertyItem::setVisible(bool visible)
{
    m_visible = visible;
    if (m_grid)
        m_grid->layoutChanged(this);
}

PropertyItem* PropertyItem::addSubItem(std::unique_ptr<PropertyItem> item)
{
    item->m_parent = this;
    PropertyItem* raw = item.get();
    m_subItems.push_back(std::move(item));
    // The parent is set above because the grid looks up its row to place the new one. Without a
    // grid nothing more is needed: attach later walks all sub-items.
    if (m_grid) {
        raw->attach(m_grid);
        m_grid->subItemAdded(raw);
    }
    return raw;
}

PropertyItem* PropertyItem::subItem(int index) const
{
    return index >= 0 && index < subItemCount() ? m_subItems[size_t(index)].get() : nullptr;
}

void PropertyItem::attach(PropertyGrid* grid)
{
    m_grid = grid;
    for (auto& sub : m_subItems)
        sub->attach(grid);
}

QString PropertyItem::formatValue() const
{
    if (m_value.typeId() == QMetaType::Bool)
        return m_value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return m_value.toString();
}

void PropertyItem::paintValue(QPainter& painter, const QRect& rect) const
{
    painter.drawText(rect.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, formatValue());
}

QWidget* PropertyItem::createEditor(QWidget* parent, const QRect& valueRect)
{
    QWidget* editor = nullptr;
    // Options win over the value's type, and the chosen value is then stored as text. Each editor
    // gets its starting value before it is connected, so filling it does not count as a change by
    // the user.
    if (!m_options.isEmpty()) {
        auto* combo = new QComboBox(parent);
        combo->addItems(m_options);
        // Must precede setCurrentText: a list that is not editable can only select a matching
        // option, an editable one takes any text.
        combo->setEditable(m_allowEdit);
        combo->setCurrentText(formatValue());
        QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                         [this](const QString& text) { updateFromEditor(text); });
        editor = combo;
    } else if (m_value.typeId() == QMetaType::Bool) {
        auto* box = new QCheckBox(parent);
        box->setChecked(m_value.toBool());
        QObject::connect(box, &QCheckBox::toggled, box, [this](bool on) { updateFromEditor(on); });
        editor = box;
    } else if (m_value.typeId() == QMetaType::Int) {
        auto* spin = new QSpinBox(parent);
        // The spin box's default range ends at 99 and would turn a value of 250 into 99.
        spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        spin->setValue(m_value.toInt());
        QObject::connect(spin, &QSpinBox::valueChanged, spin, [this](int v) { updateFromEditor(v); });
        editor = spin;
    } else if (m_value.typeId() == QMetaType::Double) {
        auto* spin = new QDoubleSpinBox(parent);
        spin->setRange(-1e12, 1e12);
        spin->setValue(m_value.toDouble());
        QObject::connect(spin, &QDoubleSpinBox::valueChanged, spin, [this](double v) { updateFromEditor(v); });
        editor = spin;
    } else {
        auto* line = new QLineEdit(formatValue(), parent);
        line->setReadOnly(!m_allowEdit);
        // Text is taken over when editing finishes, not at each keystroke.
        QObject::connect(line, &QLineEdit::editingFinished, line, [this, line] { updateFromEditor(line->text()); });
        editor = line;
    }
    editor->setGeometry(valueRect);
    return editor;
}

}  // namespace platform
