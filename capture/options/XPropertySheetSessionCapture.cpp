/*
 * Assembles the session capture dialog from three pages on the session record and a notification
 * page on the capture record. OK checks the page in front, collects the values of every page,
 * recomputes the derived session values and saves the session record. The capture record is
 * changed in memory only.
 */
#include "capture/options/XPropertySheetSessionCapture.h"

#include "capture/options/XPropertyPageNotify.h"
#include "capture/options/XPropertyPageSessionCapture.h"
#include "capture/options/XPropertyPageSessionSaveto.h"
#include "capture/options/XPropertyPageSessionTimer.h"
#include "platform/core/StringTable.h"
#include "settings/CaptureSettings.h"

namespace {

constexpr uint32_t IDS_SESSION_CAPTURE_SETTINGS = 3644;

}  // namespace

XPropertySheetSessionCapture::XPropertySheetSessionCapture(SessionCaptureSettings& session,
                                                           CaptureSettings& notification,
                                                           platform::SettingsStore& store, CaptureSheetRunners runners,
                                                           QWidget* parent)
    : XPropertySheet(platform::LoadString(IDS_SESSION_CAPTURE_SETTINGS), parent),
      m_session(session),
      m_store(store),
      m_runners(std::move(runners))
{
    AddPage(new XPropertyPageSessionCapture(m_session, m_runners));
    AddPage(new XPropertyPageSessionTimer(m_session));
    AddPage(new XPropertyPageSessionSaveto(m_session, m_runners));
    AddPage(new XPropertyPageNotify(notification));
    // Comes after the four pages are added; an index they do not cover opens the first.
    SetActivePage(m_session.currentPage);
}

bool XPropertySheetSessionCapture::OnOK()
{
    if (!CheckActivePage())
        return false;
    m_session.currentPage = GetActiveIndex();
    WriteBackAllPages();
    // Placed between write-back and save, so that it works on the new values and save sees its
    // results.
    m_session.computeDerived();
    m_session.save(m_store);
    return true;
}
