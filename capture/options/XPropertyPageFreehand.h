#pragma once

#include "capture/options/XPropertyPage.h"

#include <cstdint>

struct CaptureSettings;
struct CaptureSheetRunners;
class SnapshotHotkeyPanel;

// "Freehand": the mode's button and hotkey. The freehand border, inversion
// and colour have no control here and are carried through as built.
class XPropertyPageFreehand : public XPropertyPage {
    Q_OBJECT
public:
    XPropertyPageFreehand(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent = nullptr);

    SnapshotHotkeyPanel* panel() const { return m_panel; }

    bool OnKillActive() override { return true; }
    void WriteBack() override;

private:
    CaptureSettings& m_record;
    int32_t m_border;
    int32_t m_invert;
    int32_t m_color;
    SnapshotHotkeyPanel* m_panel;
};
