#pragma once

#include "capture/options/XPropertyPage.h"
#include "settings/CaptureSettings.h"

struct CaptureSheetRunners;
class LineAdjustmentsGroup;
class QButtonGroup;
class QCheckBox;
class SnapshotHotkeyPanel;

// "Interactive": the click-scroll capture, its frame, the direction it
// scrolls and the lines left off at its edges.
class XPropertyPageInteract : public XPropertyPage {
    Q_OBJECT
public:
    XPropertyPageInteract(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent = nullptr);

    SnapshotHotkeyPanel* panel() const { return m_panel; }
    QCheckBox* addFrameBox() const { return m_addFrame; }
    // Vertical 0, horizontal 1.
    QButtonGroup* directionGroup() const { return m_direction; }
    LineAdjustmentsGroup* adjustments() const { return m_adjustments; }

    bool OnKillActive() override;
    void WriteBack() override;

private:
    CaptureSettings& m_record;
    ScrollPageSettings m_values;
    int32_t m_directionValue;
    SnapshotHotkeyPanel* m_panel;
    QCheckBox* m_addFrame;
    QButtonGroup* m_direction;
    LineAdjustmentsGroup* m_adjustments;
};
