#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/FrameExtents.h"
#include "platform/x11/WindowHints.h"

#include <QString>

#include <optional>

// What the strip's place on a host depends on. The window manager draws
// the host's title bar, so its title-bar buttons are estimated from the
// frame: the side border f, the caption height c (buttons c wide) and one
// button for each of close, minimise and maximise that the host allows.
struct SnapshotHostFrame {
    platform::Rect frame;                             // the host with its frame, root coordinates
    std::optional<platform::FrameExtents> extents;    // nullopt: the window manager published none
    std::optional<platform::AllowedActions> actions;  // nullopt: none published (all three drawn)
    QString title;
};

// The caption buttons the window manager draws for the actions.
int CaptionButtonCount(const std::optional<platform::AllowedActions>& actions);
// The top-left corner of the strip on the host.
platform::Point ComputeSnapshotPosition(const SnapshotHostFrame& host, int stripWidth, int buttonHeight,
                                        int buttonMargin);
