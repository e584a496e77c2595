#pragma once

// The four entry points of libvane8.so. Quorvane's main frame installs the
// hooks, names itself as the target and keeps the snapshot-button rectangle
// and the suspend flag current; the library reports key releases, clicks,
// snapshot-button presses and window changes to that window as X
// ClientMessages (HookMessages.h).

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A screen rectangle; right and bottom lie outside it.
struct HookRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Nonzero installs the keyboard, mouse and window hooks and answers nonzero
// when they run, 0 when they cannot (no display, no RECORD extension, no
// recording context). Zero removes them and answers nonzero when there was an
// installation to remove.
int InstallHooks(int install);

// The X window that receives every report; 0 silences the reports. Answers the
// window stored.
unsigned long PassQuorvaneWnd(unsigned long window);

// Nonzero silences the mouse reports (while Quorvane's own selection has the
// mouse). Answers the value stored.
int PassLeftButtonStatus(int suspend);

// The snapshot buttons' screen rectangle; an empty one (or none) when they are
// hidden. Answers the bottom value stored.
int32_t PassSnapRect(const struct HookRect* rect);

#ifdef __cplusplus
}
#endif
