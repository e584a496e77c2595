#pragma once

struct _XDisplay;

namespace platform {

// Xlib reports protocol errors through one process-wide handler, and its
// default handler ends the process. Code that asks about windows that may
// vanish at any moment, or tries an extension the server may refuse, watches
// its own connection here: the errors of watched connections are counted and
// dropped; errors of every other connection go on to the handler that was
// installed before. Plain Xlib, so the hook library builds it in as well.
namespace XErrorTrap {

// Starts counting the errors of this connection (installs the handler once).
void watch(_XDisplay* display);
void unwatch(_XDisplay* display);
// The errors counted on this connection since the last call.
int takeErrors(_XDisplay* display);

}  // namespace XErrorTrap

}  // namespace platform
