/*
 * Puts a CRulerWnd behind the capture ruler interface.
 */
#include "shell/CaptureRulerWindow.h"

#include "capture/RulerWnd.h"
#include "settings/CaptureSettings.h"

CaptureRulerWindow::CaptureRulerWindow() : m_window(std::make_unique<CRulerWnd>()) {}

CaptureRulerWindow::~CaptureRulerWindow() = default;

void CaptureRulerWindow::Show(bool on)
{
    if (!on) {
        m_window->DestroyRuler();
        return;
    }
    // Read afresh on each show, and set before the ruler is created so it starts with the current
    // resolution.
    m_window->SetResolution(g_CaptureSettings.captureRes);
    m_window->CreateRuler();
}

void CaptureRulerWindow::SetResolution(int dpi)
{
    m_window->SetResolution(dpi);
}
