#include "platform/x11/XErrorTrap.h"

#include <array>
#include <atomic>
#include <mutex>

#include <X11/Xlib.h>

namespace platform::XErrorTrap {

namespace {

struct Slot {
    std::atomic<Display*> display{nullptr};
    std::atomic<int> errors{0};
};

// The hook library holds two connections, the screen grab one and the
// capture flash one while it plays; the spare slots cover a reinstall that
// overlaps a removal.
std::array<Slot, 6> g_slots;
std::mutex g_installLock;
XErrorHandler g_previous = nullptr;

int onXError(Display* display, XErrorEvent* event)
{
    for (Slot& slot : g_slots) {
        if (slot.display.load() == display) {
            ++slot.errors;
            return 0;
        }
    }
    return g_previous ? g_previous(display, event) : 0;
}

}  // namespace

void watch(Display* display)
{
    const std::lock_guard lock(g_installLock);
    if (!g_previous)
        g_previous = XSetErrorHandler(onXError);
    for (Slot& slot : g_slots) {
        Display* expected = nullptr;
        if (slot.display.compare_exchange_strong(expected, display)) {
            slot.errors = 0;
            return;
        }
    }
}

void unwatch(Display* display)
{
    for (Slot& slot : g_slots) {
        Display* expected = display;
        slot.display.compare_exchange_strong(expected, nullptr);
    }
}

int takeErrors(Display* display)
{
    for (Slot& slot : g_slots)
        if (slot.display.load() == display)
            return slot.errors.exchange(0);
    return 0;
}

}  // namespace platform::XErrorTrap
