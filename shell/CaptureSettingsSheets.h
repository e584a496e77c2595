#pragma once

#include "platform/core/Wire.h"

class QWidget;

// The session capture sheet, run modally by its settings command. The Null
// sheet opens nothing.
class CaptureSettingsSheets {
public:
    virtual ~CaptureSettingsSheets() = default;
    // Stores and writes the session group itself.
    virtual void RunSessionCapture(QWidget* parent) = 0;
};

extern platform::Wire<CaptureSettingsSheets> g_CaptureSettingsSheets;
