#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <optional>
#include <vector>

namespace platform {

// The viewable top-level windows as they are stacked at one moment, topmost
// first, with their shapes: answers "which window is at this point" for many
// points at the cost of one look at the desktop.
class WindowStack {
public:
    struct Entry {
        WindowId topLevel = 0;                   // the child of the root (a frame, or an unframed window)
        WindowId client = 0;                     // the window a program knows
        Rect rect;                               // root coordinates, border included
        std::optional<std::vector<Rect>> shape;  // root coordinates; nullopt: the whole rectangle
    };

    // Reads the stacking order of the root's children now.
    static WindowStack capture(X11Connection& x);
    // Built from given entries, topmost first.
    explicit WindowStack(std::vector<Entry> entries = {}) : m_entries(std::move(entries)) {}

    // The client window topmost at the point; 0 over the bare root.
    WindowId clientAt(Point point) const;
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// The client window topmost at a point of the root; 0 over the bare root.
WindowId WindowAtPoint(X11Connection& x, Point point);

}  // namespace platform
