/*
 * Assembles the capture settings dialog from ten pages that share one record and opens it on the
 * page the record names. On OK the page in front is checked first; then its index and the values
 * of every page go into the record. Nothing here writes the record to a settings store.
 */
#include "capture/options/XPropertySheetCaptureOptions.h"

#include "capture/options/XPropertyPageCapture.h"
#include "capture/options/XPropertyPageDocument.h"
#include "capture/options/XPropertyPageFreehand.h"
#include "capture/options/XPropertyPageInteract.h"
#include "capture/options/XPropertyPageNotify.h"
#include "capture/options/XPropertyPageObject.h"
#include "capture/options/XPropertyPageRegion.h"
#include "capture/options/XPropertyPageScreen.h"
#include "capture/options/XPropertyPageTitleMenu.h"
#include "capture/options/XPropertyPageWindow.h"
#include "platform/core/StringTable.h"
#include "settings/CaptureSettings.h"

namespace {

constexpr uint32_t IDS_CAPTURE_SETTINGS = 7145;

}  // namespace

XPropertySheetCaptureOptions::XPropertySheetCaptureOptions(CaptureSettings& record, CaptureSheetRunners runners,
                                                           QWidget* parent)
    : XPropertySheet(platform::LoadString(IDS_CAPTURE_SETTINGS), parent),
      m_record(record),
      m_runners(std::move(runners))
{
    AddCapturePages();
    // Has to follow AddCapturePages, because without pages every index falls back to 0. A stored
    // index outside 0 to 9 opens the first page.
    SetActivePage(m_record.currentPage);
}

// The pages in the order the user sees them; their index is what the record
// stores as the page to open on.
void XPropertySheetCaptureOptions::AddCapturePages()
{
    // The pages get m_runners, since the constructor's argument has been moved from by now.
    AddPage(new XPropertyPageCapture(m_record, m_runners));
    AddPage(new XPropertyPageScreen(m_record, m_runners));
    AddPage(new XPropertyPageWindow(m_record, m_runners));
    AddPage(new XPropertyPageObject(m_record, m_runners));
    AddPage(new XPropertyPageRegion(m_record, m_runners));
    AddPage(new XPropertyPageTitleMenu(m_record, m_runners));
    AddPage(new XPropertyPageFreehand(m_record, m_runners));
    AddPage(new XPropertyPageDocument(m_record, m_runners));
    AddPage(new XPropertyPageInteract(m_record, m_runners));
    AddPage(new XPropertyPageNotify(m_record));
}

bool XPropertySheetCaptureOptions::OnOK()
{
    if (!CheckActivePage())
        return false;
    // Stored ahead of the write-back, so no page's WriteBack may assign currentPage: a copy taken
    // when the sheet was built still holds the old index.
    m_record.currentPage = GetActiveIndex();
    // The fileOpt test has to follow this call, as a page could write -1 into the record again.
    WriteBackAllPages();
    // A file option with no radio chosen is stored as the first one.
    if (m_record.fileOpt < 0)
        m_record.fileOpt = 0;
    return true;
}
