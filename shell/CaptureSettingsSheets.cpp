/*
 * Defines the wire for the session capture sheet together with the do-nothing sheet handed to it.
 */
#include "shell/CaptureSettingsSheets.h"

namespace {

class NullCaptureSettingsSheets final : public CaptureSettingsSheets {
public:
    void RunSessionCapture(QWidget*) override {}
};

NullCaptureSettingsSheets g_nullCaptureSettingsSheets;

}  // namespace

platform::Wire<CaptureSettingsSheets> g_CaptureSettingsSheets("CaptureSettingsSheets", g_nullCaptureSettingsSheets);
