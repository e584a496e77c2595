#pragma once

#include "platform/core/Wire.h"

class QWidget;

// The My Work pane (the thumbnails of the records, by group). The Null pane
// makes no contents and ignores every request.
class MyWorkPane {
public:
    virtual ~MyWorkPane() = default;

    // The pane's contents inside the frame's dock; null for none.
    virtual QWidget* Create(QWidget* parent) = 0;
    // Repaints the thumbnails, recomputing their layout when asked;
    // expandToday opens the Today group first.
    virtual void Refresh(bool updateLayout, bool expandToday) = 0;
    // Scrolls back to the first row.
    virtual void ScrollToTop() = 0;
};

extern platform::Wire<MyWorkPane> g_MyWorkPane;
