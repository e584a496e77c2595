/*
 * Declares the region shape page, which edits a private copy of the settings and touches the
 * caller's record in WriteBack.
 */
#pragma once

#include "capture/options/XPropertyPage.h"
#include "settings/CaptureSettings.h"

struct CaptureSheetRunners;
class QComboBox;
class SnapshotHotkeyPanel;

// The shape a Region Capture cuts.
class XPropertyPageRegion : public XPropertyPage {
    Q_OBJECT
public:
    XPropertyPageRegion(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent = nullptr);

    bool OnKillActive() override;
    void WriteBack() override;

    SnapshotHotkeyPanel* hotkeyPanel() const { return m_panel; }
    QComboBox* shapeCombo() const { return m_shape; }

private:
    CaptureSettings& m_record;
    // Taken at construction and changed by OnKillActive, so a choice that is never written back
    // leaves m_record as it was.
    CaptureSettings m_copy;
    SnapshotHotkeyPanel* m_panel;
    QComboBox* m_shape;
};
