#pragma once

#include "platform/core/Wire.h"
#include "platform/x11/X11Connection.h"

// The menu capture, built on the grabs: it captures an open menu, and grabs
// the menu windows with the background erased. The Null one captures
// nothing and knows no menu window, so a Menu grab takes the screen.
class MenuCapture {
public:
    virtual ~MenuCapture() = default;

    virtual void Capture() = 0;
    // The menu window the grab would take; 0 for none.
    virtual platform::WindowId MenuWindow() = 0;
    virtual void GrabMenuWindows() = 0;
};

extern platform::Wire<MenuCapture> g_MenuCapture;
