#pragma once

#include "platform/core/Color.h"

#include <cstdint>

// The drop shadow a drawable carries: opacity, distance, blur size, a
// reserved integer, the angle in radians and a flag; the reserved integer
// and the flag are stored and copied only.
struct ShadowRecord {
    float opacity = 0.75f;
    int32_t distance = 5;
    int32_t size = 5;
    int32_t reserved = 0;
    float angle = 315 * 2 * 3.1415927f / 360;
    bool flag = true;

    friend bool operator==(const ShadowRecord&, const ShadowRecord&) = default;
};

// The values of the user's settings that new drawables and canvases start
// from.
struct AnnotationDefaults {
    ShadowRecord shadow;
    platform::COLORREF canvasColor = platform::RGB(255, 255, 255);
    platform::COLORREF handleColor = platform::RGB(0, 255, 0);
};

// Read from the callout shadow (group CalloutEffects) and the annotation
// canvas settings as they are loaded now.
AnnotationDefaults CurrentAnnotationDefaults();
