/*
 * Declares the page that edits the frame, workspace and countdown choices of a window capture on
 * its own copy of the record.
 */
#pragma once

#include "capture/options/XPropertyPage.h"
#include "settings/CaptureSettings.h"

struct CaptureSheetRunners;
class QCheckBox;
class QLineEdit;
class SnapshotHotkeyPanel;

// What a Window Capture takes of the window, and its countdown.
class XPropertyPageWindow : public XPropertyPage {
    Q_OBJECT
public:
    XPropertyPageWindow(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent = nullptr);

    bool OnKillActive() override;
    void WriteBack() override;

    SnapshotHotkeyPanel* hotkeyPanel() const { return m_panel; }
    QLineEdit* countdownEdit() const { return m_countdownTime; }

private:
    // Held by reference, so the record has to outlive the page.
    CaptureSettings& m_record;
    // Taken at construction; later changes to the record do not reach it.
    CaptureSettings m_copy;
    SnapshotHotkeyPanel* m_panel;
    QCheckBox* m_frame;
    QCheckBox* m_client;
    QCheckBox* m_countdown;
    QLineEdit* m_countdownTime;
};
