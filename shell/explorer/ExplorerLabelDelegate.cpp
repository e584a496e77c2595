/*
 * Passes the index and text of a committed line edit to the stored callback and writes nothing to
 * the model itself.
 */
#include "shell/explorer/ExplorerLabelDelegate.h"

#include <QLineEdit>

ExplorerLabelDelegate::ExplorerLabelDelegate(EndEdit endEdit, QObject* parent)
    : QStyledItemDelegate(parent), m_endEdit(std::move(endEdit))
{
}

void ExplorerLabelDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    if (const auto* line = qobject_cast<QLineEdit*>(editor))
        m_endEdit(index, line->text());
}
