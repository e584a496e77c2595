#pragma once

#include "platform/core/Wire.h"

// The scrolling captures: Document (scrolled on the frame's timer) and
// Interactive (a tile at each left click). The Null ones capture nothing.
class ScrollingCaptures {
public:
    virtual ~ScrollingCaptures() = default;

    virtual void StartDocument() = 0;
    // One step of the running Document capture (while g_bAutoScrollRunning).
    virtual void DocumentTick() = 0;
    virtual void FinishDocument() = 0;
    virtual void StartInteractive() = 0;
    virtual void AddInteractiveTile() = 0;
    virtual void FinishInteractive() = 0;
};

extern platform::Wire<ScrollingCaptures> g_ScrollingCaptures;
