#pragma once

// The AT-SPI connection of this layer's accessibility queries and the small
// wrappers they share. Only this layer's sources include it.

#include "platform/core/Geometry.h"

#include <atspi/atspi.h>

#include <memory>
#include <optional>

namespace platform {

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
    ~ErrorSink()
    {
        if (error)
            g_error_free(error);
    }
    GError** operator&() { return &error; }
    bool failed() const { return error != nullptr; }
};

// Whether the accessibility bus can be used; connects once per process.
bool AtspiReady();
Component AtspiComponentOf(AtspiAccessible* accessible);
// Screen extents; nullopt when the element has none or they are empty.
std::optional<Rect> AtspiExtentsOf(AtspiAccessible* accessible);
// ATSPI_ROLE_INVALID when the element does not answer.
AtspiRole AtspiRoleOf(AtspiAccessible* accessible);
// The application of the process, among the desktop's.
Accessible AtspiApplicationOf(unsigned long pid);
// The innermost element at the point below one of the application's windows.
Accessible AtspiDeepestAt(AtspiAccessible* application, Point at);

}  // namespace platform
