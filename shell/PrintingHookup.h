#pragma once

#include "common/PrintingModule.h"
#include "platform/core/Wire.h"
#include "platform/print/CupsSpooler.h"
#include "printing/XPrinterSettings.h"

// The printing module joined to the application: the printers of the CUPS
// server, the chosen printer and the print settings. Its wire is cleared
// when it goes; the start-up worker must have stopped by then.
class PrintingHookup final : public PrintingModule {
public:
    explicit PrintingHookup(platform::SettingsStore& store);
    ~PrintingHookup() override;
    PrintingHookup(const PrintingHookup&) = delete;
    PrintingHookup& operator=(const PrintingHookup&) = delete;

    // The print-one sheet and the print job are not part of the program yet.
    int PrintImage(XImage* image, int mode, int flag) override;
    void PrintAllImages() override;
    void LoadPrintSettings(const platform::SettingsStore& store) override;
    void SetPrintTime(time_t time) override;
    Work PrinterEnumeration() override;

    // Command 57606: the print setup dialog, or string 3127 without a printer.
    void OnFilePrintSetup();
    // The print-one settings behind the capture sheet's "Set Print", or
    // string 3127 without a printer.
    void EditPrintOneSettings(QWidget* parent);

    XPrinterSettings& printerSettings() { return m_printerSettings; }

private:
    // Whether a printer is there, said with string 3127 when none is.
    bool HasPrinter();

    platform::CupsSpooler m_spooler;
    XPrinterSettings m_printerSettings;
    platform::WireInstallation<PrintingModule> m_installed;
};
