#pragma once

#include "platform/core/Geometry.h"

#include <cstdint>
#include <functional>

// The screen as the capture code and the settings defaults see it; taken at
// start-up and again after the desktop's settings change.
struct DisplayMetrics {
    int32_t planes = 1;
    int32_t bitsPerPlane = 24;
    int32_t bitsPerPixel = 24;
    uint32_t colorCount = 1u << 24;
    platform::Size primaryScreen{1920, 1080};
    // Where the primary monitor lies on the virtual screen; X11 does not keep
    // it at the origin.
    platform::Point primaryOrigin{0, 0};
    platform::Rect virtualScreen{0, 0, 1920, 1080};
    int32_t captionHeight = 23;
    // The width of a title-bar button; decides the snapshot buttons' first size.
    int32_t captionButtonWidth = 36;
};

// Colours a screen of that depth shows: 2^bits, but never more than 2^24 (a
// 32-bit screen adds only alpha, and the count must stay meaningful there).
uint32_t ScreenColorCount(int32_t bitsPerPixel);

// Reads the metrics from the primary QScreen and the whole virtual desktop;
// without a GUI application the defaults above are returned. Title-bar sizes
// follow the screen's logical resolution as the window manager's do (23 and
// 36 pixels at 96 dpi).
DisplayMetrics QueryDisplayMetrics();
// The metrics from the source set below, else from the screen.
DisplayMetrics CurrentDisplayMetrics();
// Where CurrentDisplayMetrics reads; tests give a fixed screen here. Empty:
// QueryDisplayMetrics.
void SetDisplayMetricsSource(std::function<DisplayMetrics()> source);

extern DisplayMetrics g_DisplayMetrics;
extern int32_t g_nScreenBitsPerPixel;
extern uint32_t g_nScreenColors;

// Fills g_DisplayMetrics and the two screen globals from CurrentDisplayMetrics.
void InitDefaultFont();
