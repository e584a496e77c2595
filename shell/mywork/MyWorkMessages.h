#pragma once

#include "platform/framework/PrivateMessage.h"

// Posted by the My Work loader to the main window after every tenth record
// and at the end, so the pane fills while the rest loads.
constexpr uint WM_MYWORK_LOADED = platform::WM_APP + 13;
