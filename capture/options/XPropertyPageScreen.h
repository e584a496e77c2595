/*
 * Declares the screen capture page. Edits pass from the controls to a private copy and from there
 * to the caller's record, and full screen decides whether the area edits can be used.
 */
#pragma once

#include "capture/options/XPropertyPage.h"
#include "settings/CaptureSettings.h"

#include <array>

struct CaptureSheetRunners;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class SnapshotHotkeyPanel;

// The area of a Screen Capture, the monitors it covers and its countdown.
class XPropertyPageScreen : public XPropertyPage {
    Q_OBJECT
public:
    XPropertyPageScreen(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent = nullptr);

    bool OnKillActive() override;
    void WriteBack() override;

    SnapshotHotkeyPanel* hotkeyPanel() const { return m_panel; }
    QCheckBox* fullScreenBox() const { return m_fullScreen; }
    QRadioButton* primaryButton() const { return m_primary; }
    QRadioButton* allMonitorsButton() const { return m_allMonitors; }
    // Left, top, right, bottom.
    const std::array<QLineEdit*, 4>& areaEdits() const { return m_area; }
    QLineEdit* countdownEdit() const { return m_countdownTime; }

private:
    // Refills the area edits and then calls ApplyEnabling, which by itself changes no values.
    void OnFullScreen();
    void ApplyEnabling();

    CaptureSettings& m_record;
    // Holds the last accepted state of the controls, and WriteBack takes its values from here and
    // not from the controls.
    CaptureSettings m_copy;
    SnapshotHotkeyPanel* m_panel;
    std::array<QLineEdit*, 4> m_area{};
    QCheckBox* m_fullScreen;
    // Ids are the stored values: 0 for the primary monitor, 1 for all monitors.
    QButtonGroup* m_monitors;
    QRadioButton* m_primary;
    QRadioButton* m_allMonitors;
    QCheckBox* m_countdown;
    QLineEdit* m_countdownTime;
};
