#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <optional>

class GrabSources;
class XImage;

// The capture engine's entry points and grabs, on the user-interface thread.
// Each grab fills g_pCaptureImage (the picture) and g_pCaptureMask (black
// inside the captured shape, white outside) as 24-bit DIBs of the size of
// g_rcCapture; a buffer that cannot be had ends the grab early, and the
// completion finds no picture.

// Grabs for g_nCaptureMode and hands over to the completion, whose result it
// returns. The busy state ends on every path, also when a grab fails or
// throws.
int CaptureByType(const GrabSources& sources);
// Window Capture of g_hForegroundWnd.
void CaptureWindow(const GrabSources& sources);
// Object capture after the cover selection set g_rcCapture and g_hTargetWnd.
void CaptureObject(const GrabSources& sources);

void GrabScreenRect();
void GrabFrozenRect(const GrabSources& sources);
void GrabFreehandShape(const GrabSources& sources);
void GrabPointer();
void GrabWindowImage(const GrabSources& sources);

// Draws the request-time cursor into the picture at the pointer's place (the
// one given, else where the pointer is now), unless the rules of the capture
// leave it out.
void DrawCursorIntoCapture(XImage& picture, std::optional<platform::Point> pointerAt = std::nullopt);
// g_rcCapture (and g_rcBlankClient) for g_hTargetWnd by WndFrame and Client.
void ComputeWindowCaptureRect();
// Limits g_rcCapture to the virtual screen and moves it into frozen-screen
// coordinates.
void ClampCaptureRect();
// The first other top-level window over the window's border; 0 when none.
platform::WindowId FindWindowOverlappingBorder(platform::WindowId window);
// Paints the captured window's client area white in the picture.
void BlankClientArea(XImage& picture);
