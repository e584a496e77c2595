#pragma once

#include "platform/framework/PrivateMessage.h"

class QObject;

// Sent synchronously by the pixel operations before each row (or palette
// entry) they work on: wParam the index about to be processed, lParam the
// count of all of them.
constexpr uint WM_PROGRESS_EVENT = platform::WM_USER + 2;

// The window that shows the progress of image operations (the main frame);
// null for none, the start-up state. The window must outlive its setting.
void SetImageProgressWindow(QObject* window);
QObject* ImageProgressWindow();

// Sends WM_PROGRESS_EVENT to the progress window, when there is one.
void ReportImageProgress(int index, int total);
