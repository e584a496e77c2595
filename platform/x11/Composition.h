#pragma once

#include "platform/x11/X11Connection.h"

namespace platform {

// Whether a compositing manager draws the desktop: someone owns the
// _NET_WM_CM_Sn selection of this screen.
bool CompositionManagerRunning(X11Connection& x);

}  // namespace platform
