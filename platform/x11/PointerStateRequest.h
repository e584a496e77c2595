#pragma once

#include "platform/x11/CursorImage.h"
#include "platform/x11/X11Connection.h"

#include <memory>
#include <optional>

namespace platform {

// The cursor the screen shows and the active window, asked for together
// without waiting: the answers are read when they are wanted, so a caller
// can do other work meanwhile (a capture grabs the screen on a connection of
// its own) instead of waiting for the server twice.
class PointerStateRequest {
public:
    // Sends both questions on the connection.
    explicit PointerStateRequest(X11Connection& x);
    // Answers never taken are dropped.
    ~PointerStateRequest();

    PointerStateRequest(const PointerStateRequest&) = delete;
    PointerStateRequest& operator=(const PointerStateRequest&) = delete;

    // Each answer is taken once, waiting for it if need be: the cursor
    // (nullopt without XFixes or on a failure), the active window (0 when
    // the window manager names none).
    std::optional<CursorImage> takeCursor();
    WindowId takeActiveWindow();

private:
    struct Questions;
    std::unique_ptr<Questions> m_questions;
};

}  // namespace platform
