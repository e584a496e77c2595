/*
 * Runs a fresh print-one sheet for each call and turns its end into a PrintSheetAnswer. The
 * sheet's printer DC is made first; without it the dialog does not run and OpenSheet marks
 * nothing. Otherwise OpenSheet publishes the sheet in g_PrintState while RunPrintDialog runs.
 */
#include "printing/PrintOneSheets.h"

#include "printing/PrintDialogRunner.h"
#include "printing/PrintState.h"
#include "printing/XPropertySheetPrintOne.h"

#include <QApplication>

namespace {

// Marks the print-one sheet as the open one while it runs.
class OpenSheet {
public:
    explicit OpenSheet(QWidget& sheet)
    {
        g_PrintState.printOneSheet = &sheet;
        g_PrintState.printAllSheet = nullptr;
        g_PrintState.printSheetKind = 1;
    }
    ~OpenSheet() { g_PrintState.printOneSheet = nullptr; }
    OpenSheet(const OpenSheet&) = delete;
    OpenSheet& operator=(const OpenSheet&) = delete;
};

}  // namespace

PrintOneSheets::PrintOneSheets(XPrinterSettings& printers, platform::SettingsStore& store, CommandSource commands)
    : m_printers(printers), m_store(store), m_commands(std::move(commands))
{
}

PrintSheetAnswer PrintOneSheets::RunPrintOneSheet(bool allImages)
{
    XPropertySheetPrintOne sheet(m_printers, m_store, m_commands ? m_commands() : nullptr, allImages,
                                 QApplication::activeWindow());
    if (!sheet.CreatePrinterDC())
        return PrintSheetAnswer::NoPrinter;
    // Declared after the sheet, so it is destroyed first and the shared pointer is cleared before
    // the sheet is gone.
    const OpenSheet open(sheet);
    return RunPrintDialog(sheet) == QDialog::Accepted ? PrintSheetAnswer::Ok : PrintSheetAnswer::Cancel;
}
