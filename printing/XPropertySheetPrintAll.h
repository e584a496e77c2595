#pragma once

#include "printing/PrintPreviewLink.h"
#include "printing/PrintSheets.h"

#include <QDialog>

#include <memory>

class QTabWidget;
class XPrinterSettings;
class XPropertyPageFooter;
class XPropertyPageHeader;
class XPropertyPageMacro;
class XPropertyPagePrintAll;
class XWndPrintAllPreview;
class XWndPrintPageNum;

namespace platform {
class CommandRegistry;
class SettingsStore;
}  // namespace platform

// The sheet that sets up printing the print list several images to a page,
// with the live preview of the first page beside its pages. OK takes the
// page values over and stores group "PrintAllPage"; the header and footer
// texts and their "with image" flags are taken over in memory only. The
// caller fills the print list (never empty) and its count first; the sheet
// may reorder the list and drop images from it, but deletes none.
class XPropertySheetPrintAll final : public QDialog {
public:
    XPropertySheetPrintAll(XPrinterSettings& printers, platform::SettingsStore& store,
                           platform::CommandRegistry* commands, QWidget* parent = nullptr);
    ~XPropertySheetPrintAll() override;

    // Widens the sheet for preview size 0 (none), 1 (small) or 2 (large)
    // and places the preview and the page counter; the height stays.
    void ArrangePreview(int size);
    void UpdatePageMetrics();
    void InvalidatePreview();
    // The preview's page for the chosen printer; false when there is none.
    bool CreatePrinterDC();

    int BaseWidth() const { return m_nBaseWidth; }
    QTabWidget& Pages() const { return *m_pages; }
    XPropertyPagePrintAll& PrintAllPage() const { return *m_pPrintAll; }
    XWndPrintAllPreview& Preview() const { return *m_pPreview; }
    XWndPrintPageNum& PageCounter() const { return *m_pCounter; }

    // OK: the page checks its values, then they are taken over and stored.
    void accept() override;

private:
    platform::SettingsStore& m_store;
    QTabWidget* m_pages;
    XPropertyPagePrintAll* m_pPrintAll;
    XPropertyPageHeader* m_pHeader;
    XPropertyPageFooter* m_pFooter;
    XPropertyPageMacro* m_pMacro;
    XWndPrintAllPreview* m_pPreview;
    XWndPrintPageNum* m_pCounter;
    int m_nBaseWidth = 0;
    int m_nSmallWidth = 0;
    int m_nLargeWidth = 0;
    std::unique_ptr<OpenPrintPreviewRegistration> m_registration;
};

// Runs the print-all sheet over the first g_PrintState.printCount images of
// the print list, as the print-all sheet's caller does before it prints the
// layout. An empty list shows nothing and answers Cancel; without a printer
// page for the preview nothing is shown either.
PrintSheetAnswer RunPrintAllSheet(XPrinterSettings& printers, platform::SettingsStore& store,
                                  platform::CommandRegistry* commands, QWidget* parent = nullptr);
