#pragma once

#include "shell/CaptureRuler.h"

#include <memory>

class CRulerWnd;

// The application's capture ruler: the window exists while the ruler is on.
class CaptureRulerWindow final : public CaptureRuler {
public:
    CaptureRulerWindow();
    ~CaptureRulerWindow() override;

    void Show(bool on) override;
    void SetResolution(int dpi) override;

private:
    std::unique_ptr<CRulerWnd> m_window;
};
