#pragma once

#include <unordered_map>

struct _XDisplay;
union _XEvent;

namespace hooks {

class ReportPoster;

// The window hook: moves, sizes and destruction of top-level windows (seen as
// structure changes below the root) and activations (changes of the root's
// _NET_ACTIVE_WINDOW) are reported as kWindowChanged with the client window a
// program knows, not the window manager's frame around it.
class WindowWatcher {
public:
    // Starts watching the root window.
    WindowWatcher(_XDisplay* display, ReportPoster& poster);

    unsigned long root() const { return m_root; }
    void handle(const _XEvent& event);

private:
    unsigned long clientOf(unsigned long topLevel);
    unsigned long findClient(unsigned long topLevel) const;
    unsigned long topLevelOf(unsigned long window) const;
    bool hasWmState(unsigned long window) const;
    void reportActiveWindow();

    _XDisplay* m_display;
    ReportPoster& m_poster;
    unsigned long m_root;
    unsigned long m_wmState;
    unsigned long m_activeWindow;
    // Frame -> client. Frames are destroyed after their clients, when the
    // client can no longer be found below them.
    std::unordered_map<unsigned long, unsigned long> m_clients;
};

}  // namespace hooks
