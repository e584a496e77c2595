/*
 * Forwards the application's print requests to the print job, printer settings and sheets it owns.
 * The job and the dialogs share one printer settings object, so a printer found or chosen there
 * serves both. Enumeration is handed out as work for a worker thread, and the setup dialog later
 * counts the printers in that same object.
 */
#include "shell/PrintingHookup.h"

#include "platform/core/MessageService.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/PrinterCheck.h"

#include <QApplication>
#include <QCursor>

namespace {

constexpr uint32_t kNoPrinterText = 3127;

// The print sheets serve the settings alone for as long as it lives.
class SettingsOnlyPrintContext {
public:
    SettingsOnlyPrintContext() : m_saved(g_PrintState.printContext)
    {
        g_PrintState.printContext = kPrintContextSettingsOnly;
    }
    ~SettingsOnlyPrintContext() { g_PrintState.printContext = m_saved; }
    SettingsOnlyPrintContext(const SettingsOnlyPrintContext&) = delete;
    SettingsOnlyPrintContext& operator=(const SettingsOnlyPrintContext&) = delete;

private:
    int m_saved;
};

// The wait cursor for as long as it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// Each member is built from those before it, so their order in the class matters. The wire is
// installed last, when the rest is ready, and is destroyed first.
PrintingHookup::PrintingHookup(platform::SettingsStore& store, PrintOneSheets::CommandSource commands)
    : m_printerSettings(m_spooler, store),
      m_sheets(m_printerSettings, store, std::move(commands)),
      m_job(m_printerSettings, m_sheets),
      m_installed(g_PrintingModule, *this)
{
}

PrintingHookup::~PrintingHookup() = default;

int PrintingHookup::PrintImage(XImage* image, int mode, int flag)
{
    return m_job.PrintImage(image, mode, flag);
}

void PrintingHookup::PrintAllImages()
{
    m_job.PrintAllImages();
}

// The free function needs its leading ::, since the member of the same name hides it.
void PrintingHookup::LoadPrintSettings(const platform::SettingsStore& store)
{
    ::LoadPrintSettings(store);
    LoadPrintFonts(store);
}

void PrintingHookup::SetPrintTime(time_t time)
{
    g_PrintState.printTime = time;
}

PrintingModule::Work PrintingHookup::PrinterEnumeration()
{
    return [this](std::stop_token stop) { m_printerSettings.EnumerationThread(stop); };
}

void PrintingHookup::OnFilePrintSetup()
{
    QApplication::processEvents();
    {
        // The inner scope ends before the message box, which therefore shows without the wait
        // cursor.
        const WaitCursor wait;
        // The start-up enumeration may not have ended yet; this waits for it.
        if (m_printerSettings.GetPrinterCount() == 0)
            m_printerSettings.Refresh();
        if (m_printerSettings.GetPrinterCount() > 0) {
            m_printerSettings.PrintSetup();
            return;
        }
    }
    platform::messageBox(kNoPrinterText, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void PrintingHookup::EditPrintOneSettings()
{
    // Checked before the print context changes, so a missing printer leaves it untouched;
    // otherwise the old context returns once the sheet has closed.
    if (!CheckPrinterAvailable(m_printerSettings))
        return;
    const SettingsOnlyPrintContext settingsOnly;
    m_sheets.RunPrintOneSheet(false);
}
