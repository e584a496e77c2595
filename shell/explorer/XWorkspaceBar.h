#pragma once

#include <QWidget>

class QTabBar;
class XExplorerCtrl;

// The Explorer pane's contents: an empty tab strip over the tree. Enter in
// the pane gives the tree the focus; Ctrl+C copies in whatever has it.
class XWorkspaceBar : public QWidget {
    Q_OBJECT
public:
    // Takes the tree.
    XWorkspaceBar(XExplorerCtrl* tree, QWidget* parent = nullptr);

    XExplorerCtrl* tree() const { return m_tree; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabBar* m_tabs;
    XExplorerCtrl* m_tree;
};
