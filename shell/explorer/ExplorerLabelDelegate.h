#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Hands an edited label to the tree instead of writing it: the tree renames
// the file and sets the text itself, so a refused rename keeps the old one.
class ExplorerLabelDelegate : public QStyledItemDelegate {
public:
    using EndEdit = std::function<void(const QModelIndex&, const QString&)>;
    ExplorerLabelDelegate(EndEdit endEdit, QObject* parent);

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    EndEdit m_endEdit;
};
