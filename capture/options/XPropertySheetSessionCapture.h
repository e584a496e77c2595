#pragma once

#include "capture/options/CaptureSheetRunners.h"
#include "capture/options/XPropertySheet.h"

struct CaptureSettings;
struct SessionCaptureSettings;
namespace platform {
class SettingsStore;
}

// "Session Capture Settings": what a timed capture session takes, how often,
// until when, where its shots go and how each is announced. OK stores the
// session record and writes its group at once; the notification values go
// to the capture record, which is written at exit.
class XPropertySheetSessionCapture : public XPropertySheet {
    Q_OBJECT
public:
    // The sheet opens on the session record's stored page.
    XPropertySheetSessionCapture(SessionCaptureSettings& session, CaptureSettings& notification,
                                 platform::SettingsStore& store, CaptureSheetRunners runners,
                                 QWidget* parent = nullptr);

protected:
    bool OnOK() override;

private:
    SessionCaptureSettings& m_session;
    platform::SettingsStore& m_store;
    CaptureSheetRunners m_runners;
};
