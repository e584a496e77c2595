/*
 * Runs xcompmgr as a child process and judges its state by who owns the compositing selection, not
 * by the process alone. The constructor only spawns it, so a caller asks running() before relying
 * on composition. The destructor ends the process, reaps it and then waits for the selection to
 * become free, so that later checks do not see the old owner.
 */
#include "CompositingManager.h"

#include <chrono>
#include <string>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

extern char** environ;

namespace platform::test {

CompositingManager::CompositingManager()
{
    char program[] = "xcompmgr";
    char* argv[] = {program, nullptr};
    if (posix_spawnp(&m_pid, program, nullptr, nullptr, argv, environ) != 0)
        m_pid = -1;
}

CompositingManager::~CompositingManager()
{
    // A failed spawn leaves -1 here, and kill with -1 would signal every process the caller may
    // signal.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    WaitForCompositionOwner(false);
}

bool CompositingManager::running() const
{
    return m_pid > 0 && WaitForCompositionOwner(true);
}

bool WaitForCompositionOwner(bool owned)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        XCloseDisplay(display);
        return false;
    }
    const Window root = DefaultRootWindow(display);
    const Atom selection =
        XInternAtom(display, ("_NET_WM_CM_S" + std::to_string(DefaultScreen(display))).c_str(), False);
    // The subscription comes before the first ownership check, so a change after that check is
    // announced as an event.
    XFixesSelectSelectionInput(display, root, selection,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    XSync(display, False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool reached = false;
    for (;;) {
        // Comparing with owned lets one loop wait in both directions: with no owner and owned
        // false, false == false ends it.
        reached = (XGetSelectionOwner(display, selection) != None) == owned;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (reached || left.count() <= 0)
            break;
        // Every owner change wakes us up.
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
        // The events are only a wake-up and are discarded; the owner is read afresh at the top of
        // the loop.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
    XCloseDisplay(display);
    return reached;
}

}  // namespace platform::test
