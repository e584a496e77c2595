#pragma once

#include "common/PrintingModule.h"
#include "platform/core/Wire.h"
#include "platform/print/CupsSpooler.h"
#include "printing/PrintJob.h"
#include "printing/PrintOneSheets.h"
#include "printing/XPrinterSettings.h"

// The printing module joined to the application: the printers of the CUPS
// server, the chosen printer and the print settings. Its wire is cleared
// when it goes; the start-up worker must have stopped by then.
class PrintingHookup final : public PrintingModule {
public:
    // The print-one sheet's Macros page runs the frame's commands (none without).
    explicit PrintingHookup(platform::SettingsStore& store, PrintOneSheets::CommandSource commands = {});
    ~PrintingHookup() override;
    PrintingHookup(const PrintingHookup&) = delete;
    PrintingHookup& operator=(const PrintingHookup&) = delete;

    int PrintImage(XImage* image, int mode, int flag) override;
    void PrintAllImages() override;
    void LoadPrintSettings(const platform::SettingsStore& store) override;
    void SetPrintTime(time_t time) override;
    Work PrinterEnumeration() override;

    // Command 57606: the print setup dialog, or string 3127 without a printer.
    void OnFilePrintSetup();
    // The print-one sheet over the settings alone, as the capture sheet's
    // "Set Print" opens it; string 3127 without a printer. Nothing is printed.
    void EditPrintOneSettings();

    XPrinterSettings& printerSettings() { return m_printerSettings; }

private:
    platform::CupsSpooler m_spooler;
    XPrinterSettings m_printerSettings;
    PrintOneSheets m_sheets;
    PrintJob m_job;
    platform::WireInstallation<PrintingModule> m_installed;
};
