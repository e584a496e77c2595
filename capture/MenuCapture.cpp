/*
 * Wires the menu capture to a do-nothing object at first, so a call through it has a target.
 */
#include "capture/MenuCapture.h"

namespace {

class NullMenuCapture final : public MenuCapture {
public:
    void Capture() override {}
    platform::WindowId MenuWindow() override { return 0; }
    void GrabMenuWindows() override {}
};

NullMenuCapture g_nullMenuCapture;

}  // namespace

platform::Wire<MenuCapture> g_MenuCapture("MenuCapture", g_nullMenuCapture);
