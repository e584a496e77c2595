/*
 * Asks the server who owns the per-screen compositor selection, _NET_WM_CM_S0 on screen 0; no
 * owner or no connection gives false.
 */
#include "platform/x11/Composition.h"

#include <X11/Xlib.h>

#include <string>

namespace platform {

bool CompositionManagerRunning(X11Connection& x)
{
    if (!x.isOpen())
        return false;
    const Atom selection = x.atom("_NET_WM_CM_S" + std::to_string(x.screen()));
    return XGetSelectionOwner(x.display(), selection) != None;
}

}  // namespace platform
