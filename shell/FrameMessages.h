#pragma once

#include "imaging/ImageProgress.h"
#include "platform/framework/PrivateMessage.h"
#include "shell/dispatch/CaptureMessages.h"
#include "shell/mywork/MyWorkMessages.h"

// The program's private messages, all received by the main frame. The
// numbers are kept so that the senders' tables read the same everywhere.
// The tray icon and the hand-over of a later copy come as Qt signals.
// WM_PROGRESS_EVENT (WM_USER + 2) comes from the image operations and
// WM_MYWORK_LOADED (WM_APP + 13) from the My Work loader.

// WM_CAPTURE_EVENT and WM_HOTKEY_EVENT belong to the capture dispatcher.

// The name of the selection cover window's registered message.
inline constexpr const char* kCoverWndCaptureMessage = "CoverWndCapture";
