#pragma once

#include "platform/core/Geometry.h"

#include <QString>

#include <cstdint>

class SessionSources;
class XImage;

// A capture session: a shot at every interval of SessionCaptures, each
// written to its own numbered file and discarded; no shot passes the capture
// completion. g_bSessionRunning says whether one runs.

// The one state of the running session, set to zero by the request that
// starts it, advanced by the frame's timer and by the shots.
extern int32_t g_nSessionShots;       // this session's shots, failed saves included
extern int32_t g_nSessionElapsed;     // seconds: the interval added at every shot
extern int32_t g_nSessionTicks;       // 100 ms ticks since the last shot
extern int32_t g_nSessionFileNumber;  // the number the last shot's file took
void ResetCaptureSession();

// One shot: the grab, the notification, the file; a file that cannot be
// written is reported ("File Saving Error") and the session goes on.
void CaptureSessionShot(const SessionSources& sources);
// The report of the session's shots, when Report is on.
void EndCaptureSession();

// The grabs fill a white picture with the part of g_rcCapture that lies on the
// screen and draw the cursor into it. The window shot takes the active window
// with its frame, or the whole virtual screen when there is none or it is
// minimised; a corner of the window that another window's shape shows
// through gets the rounded corner of WndFrame.
void GrabSessionScreen(XImage& picture, const SessionSources& sources);
void GrabSessionWindow(XImage& picture, const SessionSources& sources);
// With WndFrame on, twelve white pixels that round the top-left corner at
// (x, y), or the top-right corner of a picture `right` pixels wide.
void MarkSessionCornerLeft(XImage& picture, int x, int y);
void MarkSessionCornerRight(XImage& picture, int right, int y);

// Counts the shot and writes the picture to the next free numbered file of
// SaveTo in the format of its extension; true when the file was written.
bool SaveSessionShot(XImage& picture);
// The pattern with the number ("%05d") before the extension of its file
// name, or at its end when the file name has none.
QString BuildSessionFileName(const QString& pattern, int32_t number);
