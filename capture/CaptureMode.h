#pragma once

#include <cstdint>

// The capture requests: the wParam of WM_CAPTURE_EVENT and the value of
// g_nCaptureMode. Codes 9 to 12 and 22 do nothing; any value not listed is no
// capture request.
enum CaptureMode : int32_t {
    CAPTURE_SCREEN_REQUEST = 1,
    CAPTURE_SCREEN = 2,
    CAPTURE_WINDOW_REQUEST = 3,
    CAPTURE_WINDOW = 4,
    CAPTURE_REGION = 5,
    CAPTURE_MENU = 6,
    CAPTURE_FREEHAND = 7,
    CAPTURE_POINTER = 8,
    CAPTURE_DOCUMENT = 13,
    CAPTURE_INTERACTIVE = 14,
    CAPTURE_SESSION = 15,
    CAPTURE_SNAP_BUTTON_RELEASED = 16,
    CAPTURE_SNAP_BUTTON_PRESSED = 17,
    CAPTURE_OBJECT_REQUEST = 18,
    CAPTURE_OBJECT = 19,
    CAPTURE_HIDE_TO_TRAY = 20,
    CAPTURE_RESTORE = 21,
    CAPTURE_HELP = 256,
};

// The string-table id of the picture title a mode gives; 0 for the modes that
// make no picture.
int CaptureModeTitleId(int32_t mode);
