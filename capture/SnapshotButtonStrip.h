#pragma once

#include "platform/core/Geometry.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

struct SnapshotButtonImages;
struct SnapshotButtonSettings;

// The strip's state: its slotList, left to right, and what the pointer and the
// mouse button do to it.
struct SnapshotButtonStrip {
    struct Slot {
        int32_t captureMode = 0;
        uint32_t tooltipId = 0;
        QImage hover;
        QImage pressed;
    };

    int buttonWidth = 0;
    int buttonHeight = 0;
    int stripWidth = 0;  // 0 when no button is enabled
    std::vector<Slot> slotList;
    int hotIndex = -1;  // the slot under the pointer at the last redraw
    bool pressed = false;
    platform::Rect rect;  // as last handed to the hook library

    // The capture mode of the hot slot; 0 when the pointer is on none.
    int32_t hotMode() const;
};

// Fills the slotList and the strip width from the enabled buttons and joins
// their normal pictures into images.strip (empty when none is enabled).
void BuildSnapshotButtons(SnapshotButtonStrip& strip, SnapshotButtonImages& images,
                          const SnapshotButtonSettings& settings);

// The slot whose rectangle holds the point (right and bottom edges outside);
// -1 off the strip.
int HitTestSnapshotButton(const platform::Rect& stripRect, int buttonWidth, platform::Point point);

// The tooltip over the hot slot: empty while the button is held or the
// pointer is on no slot.
QString SnapshotTooltipText(const SnapshotButtonStrip& strip);
