/*
 * Defines the capture ruler's wire together with the do-nothing ruler handed to it.
 */
#include "shell/CaptureRuler.h"

namespace {

class NullCaptureRuler final : public CaptureRuler {
public:
    void Show(bool) override {}
    void SetResolution(int) override {}
};

NullCaptureRuler g_nullCaptureRuler;

}  // namespace

platform::Wire<CaptureRuler> g_CaptureRuler("CaptureRuler", g_nullCaptureRuler);
