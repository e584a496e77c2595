#pragma once

#include "capture/options/XPropertyPage.h"
#include "settings/CaptureSettings.h"

struct CaptureSheetRunners;
class LineAdjustmentsGroup;
class QCheckBox;
class QComboBox;
class SnapshotHotkeyPanel;

// "Document": the scrolling capture of a document window, its frame, the
// pause between scroll steps and the lines left off at its edges.
class XPropertyPageDocument : public XPropertyPage {
    Q_OBJECT
public:
    XPropertyPageDocument(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent = nullptr);

    SnapshotHotkeyPanel* panel() const { return m_panel; }
    QCheckBox* addFrameBox() const { return m_addFrame; }
    QComboBox* delayCombo() const { return m_delay; }
    LineAdjustmentsGroup* adjustments() const { return m_adjustments; }

    bool OnKillActive() override;
    void WriteBack() override;

private:
    CaptureSettings& m_record;
    ScrollPageSettings m_values;
    int32_t m_scrollDelay;
    SnapshotHotkeyPanel* m_panel;
    QCheckBox* m_addFrame;
    QComboBox* m_delay;
    LineAdjustmentsGroup* m_adjustments;
};
