#include "annotation/XDockingControlBar.h"

#include <QContextMenuEvent>

XDockingControlBar::XDockingControlBar(const QString& caption, QWidget* parent) : QDockWidget(caption, parent) {}

void XDockingControlBar::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted here, the request never reaches the main window.
    event->accept();
}
