#pragma once

#include "imaging/XImage.h"
#include "platform/core/Geometry.h"
#include "platform/x11/ScrollInput.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// A reference strip of the capture area, grabbed just before a scroll step,
// whose new place tells how far the content moved.
struct ProbeStrip {
    static constexpr int kMaxColumns = 1024;

    std::unique_ptr<XImage> image;  // null: not grabbed
    platform::Rect rect;            // screen coordinates
    int32_t columnWidth = 0;
    int32_t nonUniformCount = 0;
    // 1 for a column holding a pixel other than the strip's top-left one.
    std::array<uint8_t, kMaxColumns> columnFlags{};
    // Distinct colours of the image at its grab.
    int32_t colorCount = 0;

    bool colorful() const { return colorCount > 100; }
};

// The state of the one scrolling capture that may run. The run flags
// themselves are g_bAutoScrollRunning and g_bClickScrollRunning. Every image
// is owned here: a new grab takes the place of the old one, which goes.
struct ScrollCaptureState {
    // What the target's class says about it.
    bool controlClass = false;
    bool excelClass = false;
    bool chromeClass = false;
    bool explorerClass = false;
    bool browserClass = false;

    int32_t scrollBarWidth = 0;
    int32_t margin = 0;
    int32_t tileCount = 0;
    int32_t stitchedHeight = 0;
    int32_t stitchedWidth = 0;
    int32_t scrollMethod = 0;
    uint32_t lastScrollTime = 0;
    std::unique_ptr<XImage> reference;
    std::unique_ptr<XImage> lastBand;
    int32_t expectedStep = 0;
    bool waiting = false;
    uint32_t waitStart = 0;
    bool busy = false;
    // The one change of scroll method after a second without progress was
    // made (or refused).
    bool methodSwitched = false;

    int32_t probeCount = 0;
    std::array<ProbeStrip, 6> probes;

    // What the target under the pointer offers, taken by the preparation:
    // the rectangle the area starts from (screen coordinates), the showing
    // scroll bars its program reports (they cut the area in place of the
    // glyph finders), and the button colours the glyph finders look for.
    platform::Rect targetArea;
    std::optional<platform::Rect> verticalBar;
    std::optional<platform::Rect> horizontalBar;
    // The vertical bar's own control, for line steps.
    std::shared_ptr<platform::AccessibleScrollBar> verticalBarControl;
    platform::COLORREF buttonFace = 0xC0C0C0;
    platform::COLORREF buttonText = 0x000000;
};

extern ScrollCaptureState g_ScrollCapture;

// Drops every image and gives each field its start-up value.
void ResetScrollCaptureState();
