/*
 * Plays wheel clicks, key strokes and pointer moves into the X server through the XTEST extension,
 * and tells whether a modifier or button is down. Each sender checks the connection and the
 * extension, queues its events and flushes them without waiting, so true means sent, not that a
 * program has acted on it.
 */
#include "platform/x11/ScrollInput.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace platform {

namespace {

constexpr unsigned int kWheelDownButton = 5;

bool xtestReady(X11Connection& x)
{
    int event = 0, error = 0, major = 0, minor = 0;
    return x.isOpen() && XTestQueryExtension(x.display(), &event, &error, &major, &minor);
}

}  // namespace

bool SendWheelDown(X11Connection& x, int notches)
{
    if (!xtestReady(x))
        return false;
    for (int i = 0; i < notches; ++i) {
        // X counts a press with its release as one wheel notch. With zero or fewer notches nothing
        // is sent and the answer is still true.
        XTestFakeButtonEvent(x.display(), kWheelDownButton, True, CurrentTime);
        XTestFakeButtonEvent(x.display(), kWheelDownButton, False, CurrentTime);
    }
    XFlush(x.display());
    return true;
}

bool SendDownKey(X11Connection& x)
{
    if (!xtestReady(x))
        return false;
    const KeyCode code = XKeysymToKeycode(x.display(), XK_Down);
    // No key of the current keyboard mapping produces Down.
    if (code == 0)
        return false;
    XTestFakeKeyEvent(x.display(), code, True, CurrentTime);
    XTestFakeKeyEvent(x.display(), code, False, CurrentTime);
    XFlush(x.display());
    return true;
}

void MovePointerTo(X11Connection& x, Point at)
{
    if (!xtestReady(x))
        return;
    XTestFakeMotionEvent(x.display(), x.screen(), at.x, at.y, CurrentTime);
    XFlush(x.display());
}

bool ModifierOrButtonHeld(X11Connection& x)
{
    // No answer counts as held, here and when XQueryPointer returns False because the pointer is
    // on another screen.
    if (!x.isOpen())
        return true;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(x.display(), x.root(), &root, &child, &rootX, &rootY, &winX, &winY, &mask))
        return true;
    // Lock and Num Lock are states, not keys held.
    constexpr unsigned int held = ShiftMask | ControlMask | Mod1Mask | Mod3Mask | Mod4Mask | Mod5Mask | Button1Mask |
                                  Button2Mask | Button3Mask | Button4Mask | Button5Mask;
    return (mask & held) != 0;
}

}  // namespace platform
