#pragma once

#include "platform/framework/PrivateMessage.h"

// The main frame's capture messages (the numbers of its private message
// table).
inline constexpr uint WM_CAPTURE_EVENT = platform::WM_USER + 1;
inline constexpr uint WM_HOTKEY_EVENT = platform::WM_USER + 3;
