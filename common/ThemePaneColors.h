#pragma once

#include "platform/core/Color.h"

// The My Work pane's background colour for the current visual theme.
platform::COLORREF GetThemePaneColor();

// The pane colour and the frame colour drawn around thumbnails with it.
void GetThemePaneColors(platform::COLORREF& color, platform::COLORREF& frameColor);
