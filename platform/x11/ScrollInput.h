#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <QString>

namespace platform {

// Scrolling another program with input of our own (XTest) or through its
// accessibility interface.

// Clicks of wheel button 5 (down) at the pointer's place.
bool SendWheelDown(X11Connection& x, int notches);
// A press and release of the Down key.
bool SendDownKey(X11Connection& x);
// Moves the pointer to the point (root coordinates).
void MovePointerTo(X11Connection& x, Point at);
// Whether a modifier key or a pointer button is held now.
bool ModifierOrButtonHeld(X11Connection& x);

// A scroll bar of another program as its accessibility interface reports
// it; steps it down by its own line step without focus or input.
class AccessibleScrollBar {
public:
    virtual ~AccessibleScrollBar() = default;
    // Adds the given number of minimum increments to the bar's value, at
    // most its maximum; false when the bar does not answer.
    virtual bool StepDown(int increments) = 0;
};

}  // namespace platform
