#pragma once

#include "capture/options/CaptureSheetRunners.h"
#include "capture/options/XPropertySheet.h"

struct CaptureSettings;

// "Capture Settings": one page per capture subject. The pages work on copies
// of the record; OK writes them all back and remembers the page in front,
// Cancel drops them. Hotkeys and the automatic file name change at once
// through their own dialogs.
class XPropertySheetCaptureOptions : public XPropertySheet {
    Q_OBJECT
public:
    // The sheet opens on the record's stored page.
    XPropertySheetCaptureOptions(CaptureSettings& record, CaptureSheetRunners runners, QWidget* parent = nullptr);

    const CaptureSheetRunners& runners() const { return m_runners; }

protected:
    bool OnOK() override;

private:
    void AddCapturePages();

    CaptureSettings& m_record;
    CaptureSheetRunners m_runners;
};
