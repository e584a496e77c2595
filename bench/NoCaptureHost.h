#pragma once

#include "shell/dispatch/CaptureDispatchHost.h"

// The dispatcher's host for runs without a main window: nothing to hide or
// point with, and the hook library's reports left alone.
class NoCaptureHost final : public CaptureDispatchHost {
public:
    void HideToTray() override;
    void SetCursor(int cursorId) override;
    void Beep() override;
    int PassLeftButtonStatus(int suspend) override;
};
