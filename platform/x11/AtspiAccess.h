#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <atspi/atspi.h>

#include <memory>
#include <optional>

namespace platform::atspi {

// The AT-SPI library's objects and answers, shared by the queries about
// elements inside other programs' windows.

// A reference of the AT-SPI library, dropped when it goes.
template <typename T>
struct Unref {
    void operator()(T* object) const
    {
        if (object)
            g_object_unref(object);
    }
};
using Accessible = std::unique_ptr<AtspiAccessible, Unref<AtspiAccessible>>;
using Component = std::unique_ptr<AtspiComponent, Unref<AtspiComponent>>;

// Errors are answers like any other: no element.
struct ErrorSink {
    GError* error = nullptr;
    ErrorSink() = default;
    ~ErrorSink()
    {
        if (error)
            g_error_free(error);
    }
    ErrorSink(const ErrorSink&) = delete;
    ErrorSink& operator=(const ErrorSink&) = delete;
    GError** operator&() { return &error; }
    bool failed() const { return error != nullptr; }
};

// Whether the library is set up on a bus that answers; once per process.
bool ready();
Component componentOf(AtspiAccessible* accessible);
// The element's screen rectangle; nullopt when it has none or it is empty.
std::optional<Rect> extentsOf(AtspiAccessible* accessible);
AtspiRole roleOf(AtspiAccessible* accessible);
bool hasState(AtspiAccessible* accessible, AtspiStateType state);
// The child at the index; null on failure.
Accessible childAt(AtspiAccessible* parent, int index);
// The number of children; 0 on failure.
int childCount(AtspiAccessible* accessible);
// The application of the process, among the desktop's.
Accessible applicationOf(unsigned long pid);
// The application of the program that owns the window (by its _NET_WM_PID),
// every later answer waited for at most timeoutMs; null when the bus or the
// program does not answer.
Accessible applicationOfWindow(X11Connection& x, WindowId window, int timeoutMs);
// The innermost element at the point below one of the application's windows.
Accessible deepestAt(AtspiAccessible* application, Point at);

}  // namespace platform::atspi
