#pragma once

#include "capture/options/XPropertyPage.h"

#include <cstdint>

struct CaptureSheetRunners;
struct SessionCaptureSettings;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;

// The session sheet's "Capture": what each shot takes, whether each shot is
// announced, the report after the session, and the hotkey that starts and
// ends a session.
class XPropertyPageSessionCapture : public XPropertyPage {
    Q_OBJECT
public:
    XPropertyPageSessionCapture(SessionCaptureSettings& record, const CaptureSheetRunners& runners,
                                QWidget* parent = nullptr);

    // Full screen 0, current window 1.
    QButtonGroup* captureGroup() const { return m_capture; }
    QCheckBox* notifyBox() const { return m_notify; }
    QCheckBox* reportBox() const { return m_report; }
    QLabel* hotkeyLabel() const { return m_hotkey; }
    QPushButton* changeHotkeyButton() const { return m_changeHotkey; }

    bool OnKillActive() override;
    void WriteBack() override;

private:
    void ShowHotkeyText();
    void OnChangeHotkey();

    SessionCaptureSettings& m_record;
    const CaptureSheetRunners& m_runners;
    int32_t m_captureValue;
    int32_t m_notifyValue;
    int32_t m_reportValue;
    QButtonGroup* m_capture;
    QCheckBox* m_notify;
    QCheckBox* m_report;
    QLabel* m_hotkey;
    QPushButton* m_changeHotkey;
};
