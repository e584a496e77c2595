/*
 * Declares an options page that edits a settings record held by reference, with a hotkey panel and
 * a check box beside it.
 */
#pragma once

#include "capture/options/XPropertyPage.h"
#include "settings/CaptureSettings.h"

struct CaptureSheetRunners;
class QCheckBox;
class SnapshotHotkeyPanel;

// Whether an Object Capture takes what overlaps the object.
class XPropertyPageObject : public XPropertyPage {
    Q_OBJECT
public:
    XPropertyPageObject(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent = nullptr);

    bool OnKillActive() override;
    void WriteBack() override;

    SnapshotHotkeyPanel* hotkeyPanel() const { return m_panel; }

private:
    // Held by reference, so the record must outlive the page.
    CaptureSettings& m_record;
    int32_t m_overlayWindow;
    SnapshotHotkeyPanel* m_panel;
    QCheckBox* m_overlay;
};
