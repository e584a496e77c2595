#include "capture/CaptureMode.h"

int CaptureModeTitleId(int32_t mode)
{
    switch (mode) {
    case CAPTURE_SCREEN_REQUEST:
    case CAPTURE_SCREEN:
        return 7136;  // "Screen Capture"
    case CAPTURE_WINDOW_REQUEST:
    case CAPTURE_WINDOW:
        return 7137;  // "Window Capture"
    case CAPTURE_REGION:
        return 7138;  // "Region Capture"
    case CAPTURE_MENU:
        return 7139;  // "Menu Capture"
    case CAPTURE_FREEHAND:
        return 7140;  // "Freehand Capture"
    case CAPTURE_POINTER:
        return 7141;  // "Pointer Capture"
    case CAPTURE_DOCUMENT:
        return 7144;  // "Document Capture"
    case CAPTURE_INTERACTIVE:
        return 7147;  // "Interactive Capture"
    case CAPTURE_SESSION:
        return 7148;  // "Session Capture"
    case CAPTURE_OBJECT:
        return 4;  // "Object Capture"
    default:
        return 0;
    }
}
