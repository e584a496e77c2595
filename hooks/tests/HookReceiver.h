#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;
union _XEvent;

// Stands in for Quorvane's main frame: a window of its own that collects the
// hook library's reports.
class HookReceiver {
public:
    struct Report {
        bool hotkey = false;  // WM_HOTKEY_EVENT, else WM_CAPTURE_EVENT
        uint32_t wParam = 0;
        uint32_t lParam = 0;
    };

    HookReceiver();
    ~HookReceiver();
    HookReceiver(const HookReceiver&) = delete;
    HookReceiver& operator=(const HookReceiver&) = delete;

    _XDisplay* display() const { return m_display; }
    unsigned long window() const { return m_window; }

    // Reports until one satisfies `last` (which ends the list, included) or
    // the time-out passes.
    std::vector<Report> collectUntil(const std::function<bool(const Report&)>& last,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(3));
    // Drops every report that has arrived so far.
    void drain();

    // A top-level window that the window manager has framed and mapped.
    unsigned long createManagedWindow(int x, int y, int width, int height);
    void destroyWindow(unsigned long window);
    // Height of the frame above the client area (the title bar); 0 if unknown.
    int frameTop(unsigned long window) const;

    // Waits for an event of `window` within `mask` that satisfies `wanted`;
    // false at the deadline. Reports that arrive meanwhile stay queued.
    bool waitForWindowEvent(unsigned long window, long mask, const std::function<bool(const _XEvent&)>& wanted,
                            std::chrono::steady_clock::time_point deadline);

private:
    std::optional<std::array<long, 4>> frameExtents(unsigned long window) const;
    bool nextReport(Report& report, std::chrono::steady_clock::time_point deadline);
    // Waits until the display connection has input or the deadline comes;
    // false once the deadline has passed.
    bool waitForInput(std::chrono::steady_clock::time_point deadline) const;

    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    unsigned long m_hotkeyAtom = 0;
    unsigned long m_captureAtom = 0;
};

// Runs xdotool with these arguments; true when it succeeded.
bool xdotool(const std::string& arguments);
