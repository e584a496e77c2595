#pragma once

#include <QDockWidget>

// The base of the program's docking panes. A right-click on a pane (its
// caption included) shows nothing: the main window's menu of panes and
// toolbars is never offered there.
class XDockingControlBar : public QDockWidget {
    Q_OBJECT
public:
    explicit XDockingControlBar(const QString& caption, QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
