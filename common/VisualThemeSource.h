#pragma once

#include "platform/core/Wire.h"

// The application's current visual theme, for the shared parts that colour
// themselves after it. Not there: theme 0.
class VisualThemeSource {
public:
    virtual ~VisualThemeSource() = default;
    virtual int CurrentTheme() = 0;
};

extern platform::Wire<VisualThemeSource> g_VisualThemeSource;

// The current visual theme number.
int GetVisualTheme();
