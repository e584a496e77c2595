#pragma once

// Puts the capture-like picture (MakeCapturePicture) on the whole root
// window of DISPLAY, once per program, so that what a grab encodes has the
// work of a real screen in it.
void PaintCaptureLikeScreen();
