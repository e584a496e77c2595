#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _XDisplay;

namespace platform {

// An X window id. 0 is no window.
using WindowId = unsigned long;

// A connection of the desktop queries' own, for the user-interface thread.
// Protocol errors on it (a window that vanished while it was looked at) are
// counted and dropped, never fatal: every query treats them as an ordinary
// failure.
class X11Connection {
public:
    // Connects to the display named by DISPLAY; see isOpen().
    X11Connection();
    ~X11Connection();

    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    // The connection of the user-interface thread, made on first use; a failed
    // connection is tried again by the next call.
    static X11Connection& shared();

    bool isOpen() const { return m_display != nullptr; }
    _XDisplay* display() const { return m_display; }
    WindowId root() const { return m_root; }
    int screen() const { return m_screen; }

    // The atom of that name, interned once.
    unsigned long atom(const std::string& name);
    // Starts a span of requests whose errors are checked: the errors of
    // earlier requests, which their callers already treated as failures, are
    // dropped.
    void beginChecked();
    // Waits for the server to handle every request so far; true when none of
    // them failed since beginChecked() or the last call.
    bool syncWithoutErrors();

    // A property of 32-bit items (CARDINAL, WINDOW, ATOM, ...) of the given
    // type, at most maxItems of them; empty when it is missing or of another
    // type or format.
    std::vector<unsigned long> property32(WindowId window, const std::string& name, unsigned long type,
                                          long maxItems = 1024);

private:
    _XDisplay* m_display = nullptr;
    WindowId m_root = 0;
    int m_screen = 0;
    std::unordered_map<std::string, unsigned long> m_atoms;
};

}  // namespace platform
