#pragma once

struct _XDisplay;

namespace hooks {

// Xlib reports protocol errors through one process-wide handler, and its
// default handler ends the process. The library asks about windows that may
// vanish at any moment and posts to a target that may be gone, so the errors of
// its own connections are counted here and dropped; errors of every other
// connection go on to the handler that was installed before.
namespace XErrorTrap {

// Starts counting the errors of this connection (installs the handler once).
void watch(_XDisplay* display);
void unwatch(_XDisplay* display);
// The errors counted on this connection since the last call.
int takeErrors(_XDisplay* display);

}  // namespace XErrorTrap

}  // namespace hooks
