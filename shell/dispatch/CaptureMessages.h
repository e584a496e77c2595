#pragma once

#include "platform/framework/PrivateMessage.h"

// The main frame's capture messages (the numbers of its private message
// table).
// A capture request or a hook event code / the request's cursor, or the
// window of a window change.
inline constexpr uint WM_CAPTURE_EVENT = platform::WM_USER + 1;
// A key release from the hook library: key and up-flags / cursor.
inline constexpr uint WM_HOTKEY_EVENT = platform::WM_USER + 3;
