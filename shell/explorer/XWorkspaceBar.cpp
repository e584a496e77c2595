/*
 * Stacks a tab strip over the tree it is given and routes two keys. Enter on the strip triggers an
 * action that focuses the tree, while the event filter installed on the tree turns a released
 * Ctrl+C into a copy by the widget that has the focus.
 */
#include "shell/explorer/XWorkspaceBar.h"

#include "shell/explorer/XExplorerCtrl.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QVBoxLayout>

XWorkspaceBar::XWorkspaceBar(XExplorerCtrl* tree, QWidget* parent)
    : QWidget(parent), m_tabs(new QTabBar(this)), m_tree(tree)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 0, 3, 3);
    layout->setSpacing(0);
    m_tabs->setDrawBase(false);
    layout->addWidget(m_tabs);
    layout->addWidget(m_tree);
    auto* focusTree = new QAction(this);
    focusTree->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Only where the tree does not take Enter itself (a label being edited).
    focusTree->setShortcutContext(Qt::WidgetShortcut);
    connect(focusTree, &QAction::triggered, m_tree, [this] { m_tree->setFocus(); });
    m_tabs->addAction(focusTree);
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    m_tree->installEventFilter(this);
}

bool XWorkspaceBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_C && key->modifiers() == Qt::ControlModifier) {
            QWidget* focus = QApplication::focusWidget();
            // The lookup needs the full signature and the call only the name. A focused widget
            // without copy() is left alone, and the key release still goes on to its receiver.
            if (focus && focus->metaObject()->indexOfMethod("copy()") >= 0)
                QMetaObject::invokeMethod(focus, "copy");
        }
    }
    return QWidget::eventFilter(watched, event);
}
