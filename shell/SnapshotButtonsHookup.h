#pragma once

#include "capture/LiveSnapshotButtons.h"
#include "platform/core/Wire.h"
#include "settings/DisplayMetrics.h"

#include <functional>

class XMainFrame;

// The snapshot buttons joined to the application: the strip knows the main
// window, takes the frame's tray icon away for a grab and back, and hands
// its rectangle to the hook library; the display metrics take the caption
// size from the window manager's frames. Undone when it goes.
class SnapshotButtonsHookup {
public:
    // `frame` answers the main frame, null before it is made.
    explicit SnapshotButtonsHookup(std::function<XMainFrame*()> frame);
    ~SnapshotButtonsHookup();
    SnapshotButtonsHookup(const SnapshotButtonsHookup&) = delete;
    SnapshotButtonsHookup& operator=(const SnapshotButtonsHookup&) = delete;

private:
    LiveSnapshotButtons m_buttons;
    platform::WireInstallation<SnapshotButtons> m_installed;
};

// The screen's metrics with the caption height and title-bar button width of
// the window manager's frames: a new window's frame extents, asked with a
// probe window; the screen's estimate when no window manager answers.
DisplayMetrics QueryCaptionDisplayMetrics();
