#pragma once

#include "platform/core/Geometry.h"

#include <QImage>

#include <vector>

// What a grab reads besides the live screen, and where its picture goes:
// the cover window's frozen screen and freehand outline, and the
// completion. The grabs take it as a parameter, so a test can put its own
// in their place.
class GrabSources {
public:
    virtual ~GrabSources() = default;

    // The whole virtual screen as the cover window froze it
    // (Format_RGB32); null when there is none.
    virtual const QImage* FrozenScreen() const = 0;
    // The freehand outline in frozen-screen coordinates, in drawing order.
    virtual std::vector<platform::Point> FreehandPoints() const = 0;
    // Finishes the picture in the capture buffers and sends it on; clears
    // g_bGrabBusy and g_bCapturePending.
    virtual int CompleteCapture() const = 0;
};

// The cover window's selection and the program's completion.
const GrabSources& CoverGrabSources();
