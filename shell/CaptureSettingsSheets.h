#pragma once

#include "platform/core/Wire.h"

class QWidget;

// The capture options sheet and the session capture sheet, each run modally
// by its settings command. The Null sheets open nothing.
class CaptureSettingsSheets {
public:
    virtual ~CaptureSettingsSheets() = default;
    // Changes the capture settings in memory; they are written at exit.
    virtual void RunCaptureOptions(QWidget* parent) = 0;
    // Stores and writes the session group itself.
    virtual void RunSessionCapture(QWidget* parent) = 0;
};

extern platform::Wire<CaptureSettingsSheets> g_CaptureSettingsSheets;
