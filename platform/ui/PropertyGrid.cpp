/*
 * Shows property items as rows of a two-column tree and runs at most one in-place editor over the
 * value column. The grid owns the top-level items, which own their sub-items; two hashes link rows
 * and items in both directions and must change together. A click leads to beginEdit, the item's
 * editor stores the new value in the item, and the item calls back so that the grid repaints and
 * emits propertyChanged. Scrolling, folding, moving to another row or setting the edited value
 * from code closes the editor.
 */
#include "platform/ui/PropertyGrid.h"

#include "platform/ui/PropertyItem.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace platform {

namespace {

// Values are painted by their items (icons, colours, sliders' numbers).
class ValueDelegate : public QStyledItemDelegate {
public:
    explicit ValueDelegate(PropertyGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* tree = static_cast<const QTreeWidget*>(option.widget);
        const PropertyItem* item = m_grid->itemOf(tree->itemFromIndex(index));
        // Names and group rows keep the standard look; only the value column of an ordinary item
        // is painted by the item itself.
        if (index.column() != 1 || !item || item->isGroup()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The view shares one painter between cells, so whatever paintValue changes is undone
        // afterwards.
        painter->save();
        painter->setPen(
            option.palette.color(item->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        item->paintValue(*painter, option.rect);
        painter->restore();
    }

private:
    PropertyGrid* m_grid;
};

}  // namespace

PropertyGrid::PropertyGrid(QWidget* parent)
    : QWidget(parent), m_tree(new QTreeWidget(this)), m_description(new QLabel(this))
{
    // Lets propertyChanged carry the pointer through queued connections.
    qRegisterMetaType<PropertyItem*>();
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Settings")});
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setItemDelegate(new ValueDelegate(this));
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_tree->header()->setStretchLastSection(true);
    m_description->setWordWrap(true);
    m_description->setFrameShape(QFrame::StyledPanel);
    m_description->setMinimumHeight(48);
    m_description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_description);

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row, int column) {
        PropertyItem* item = m_rowItems.value(row);
        if (column == 1 && item && !item->isGroup() && item->isEnabled())
            beginEdit(item);
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* row) {
        // The editor stays only when its own row is the one becoming current.
        if (!m_edited || m_itemRows.value(m_edited) != row)
            endEdit();
        showDescription(row);
    });
    // An editor does not follow its row; closing it keeps them in step.
    connect(m_tree->verticalScrollBar(), &QScrollBar::valueChanged, this, &PropertyGrid::endEdit);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &PropertyGrid::endEdit);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &PropertyGrid::endEdit);
}

PropertyGrid::~PropertyGrid()
{
    endEdit();
}

void PropertyGrid::setHeaderTitles(const QString& name, const QString& value)
{
    m_tree->setHeaderLabels({name, value});
    fitNameColumn();
}

void PropertyGrid::setDescriptionVisible(bool visible)
{
    m_description->setVisible(visible);
}

PropertyItem* PropertyGrid::addProperty(std::unique_ptr<PropertyItem> item)
{
    PropertyItem* raw = item.get();
    // Attaching reaches the whole subtree, so later changes to sub-items report here too.
    raw->attach(this);
    m_items.push_back(std::move(item));
    addRows(raw, nullptr);
    fitNameColumn();
    return raw;
}

void PropertyGrid::addRows(PropertyItem* item, QTreeWidgetItem* parentRow)
{
    // The row is created inside the tree because spanning, hiding and expanding have no effect on
    // a row without a view.
    auto* row = parentRow ? new QTreeWidgetItem(parentRow) : new QTreeWidgetItem(m_tree);
    row->setText(0, item->name());
    if (item->isGroup()) {
        QFont bold = m_tree->font();
        bold.setBold(true);
        row->setFont(0, bold);
        row->setFirstColumnSpanned(true);
    }
    row->setDisabled(!item->isEnabled());
    row->setHidden(!item->isVisible());
    m_rowItems.insert(row, item);
    m_itemRows.insert(item, row);
    // Depth first: a group's row exists before those of its sub-items, which need it as their
    // parent.
    for (int i = 0; i < item->subItemCount(); ++i)
        addRows(item->subItem(i), row);
    row->setExpanded(true);
}

void PropertyGrid::removeAll()
{
    endEdit();
    m_tree->clear();
    m_rowItems.clear();
    m_itemRows.clear();
    // The items go last, since the rows' hashes hold plain pointers to them.
    m_items.clear();
}

PropertyItem* PropertyGrid::property(int index) const
{
    return index >= 0 && index < propertyCount() ? m_items[size_t(index)].get() : nullptr;
}

PropertyItem* PropertyGrid::findItemByData(quintptr data) const
{
    // Groups are skipped because they carry no data of their own. If several items share a number,
    // hash order decides which one is returned.
    for (auto it = m_itemRows.cbegin(); it != m_itemRows.cend(); ++it)
        if (!it.key()->isGroup() && it.key()->data() == data)
            return const_cast<PropertyItem*>(it.key());
    return nullptr;
}

QRect PropertyGrid::valueRect(const PropertyItem* item) const
{
    QTreeWidgetItem* row = m_itemRows.value(item);
    // The row's rectangle spans both columns, so it is cut down to the second one. With that
    // column at 120 and 200 wide, a row at y 40 and 20 high gives (120, 40, 200, 20). An item
    // without a row gives an empty rectangle.
    return row ? m_tree->visualItemRect(row).intersected(QRect(m_tree->header()->sectionViewportPosition(1), 0,
                                                               m_tree->header()->sectionSize(1),
                                                               m_tree->viewport()->height()))
               : QRect();
}

QColor PropertyGrid::backgroundColor() const
{
    return m_tree->palette().color(QPalette::Base);
}

QWidget* PropertyGrid::beginEdit(PropertyItem* item)
{
    endEdit();
    QTreeWidgetItem* row = m_itemRows.value(item);
    if (!row || item->isGroup() || !item->isEnabled())
        return nullptr;
    // Selecting comes before m_edited is set: it can change the current row or scroll the list,
    // and both end a running edit.
    m_tree->setCurrentItem(row, 1);
    m_edited = item;
    m_editor = item->createEditor(m_tree->viewport(), valueRect(item));
    if (!m_editor) {
        m_edited = nullptr;
        return nullptr;
    }
    m_editor->show();
    m_editor->setFocus();
    return m_editor;
}

void PropertyGrid::endEdit()
{
    m_edited = nullptr;
    // Deleted later, because this can run inside one of the editor's own signals, for instance
    // when a propertyChanged handler sets the value again.
    if (m_editor)
        m_editor->deleteLater();
    m_editor = nullptr;
    m_tree->viewport()->update();
}

void PropertyGrid::valueSet(PropertyItem* item)
{
    // An open editor would still show the old value. A change made by the user leaves it open, as
    // the value came from there.
    if (item == m_edited)
        endEdit();
    m_tree->viewport()->update();
}

void PropertyGrid::valueChangedByUser(PropertyItem* item)
{
    m_tree->viewport()->update();
    emit propertyChanged(item);
}

void PropertyGrid::layoutChanged(PropertyItem* item)
{
    if (QTreeWidgetItem* row = m_itemRows.value(item)) {
        row->setDisabled(!item->isEnabled());
        row->setHidden(!item->isVisible());
    }
    if (item == m_edited && (!item->isEnabled() || !item->isVisible()))
        endEdit();
}

void PropertyGrid::subItemAdded(PropertyItem* item)
{
    // The item's parent must already be set; without a row for the parent, no row is added.
    if (QTreeWidgetItem* parentRow = m_itemRows.value(item->parent()))
        addRows(item, parentRow);
    fitNameColumn();
}

void PropertyGrid::fitNameColumn()
{
    m_tree->resizeColumnToContents(0);
    // The scroll bar's width is reserved even while it is hidden. With a name column of 100,
    // characters of 7, a frame of 1 and a bar of 17, the minimum is 100 + 112 + 19 = 231.
    const int frame = 2 * m_tree->frameWidth() + m_tree->verticalScrollBar()->sizeHint().width();
    m_tree->setMinimumWidth(m_tree->columnWidth(0) + m_tree->fontMetrics().averageCharWidth() * MinValueChars + frame);
}

void PropertyGrid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitNameColumn();
}

void PropertyGrid::showDescription(const QTreeWidgetItem* row)
{
    const PropertyItem* item = m_rowItems.value(row);
    // The label renders this as HTML, so names and descriptions are escaped to show characters
    // such as < literally. No row clears the text.
    m_description->setText(
        item ? QStringLiteral("<b>%1</b><br>%2").arg(item->name().toHtmlEscaped(), item->description().toHtmlEscaped())
             : QString());
}

}  // namespace platform
