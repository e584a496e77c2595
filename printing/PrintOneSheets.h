#pragma once

#include "printing/PrintSheets.h"

#include <functional>

class QWidget;
class XPrinterSettings;

namespace platform {
class CommandRegistry;
class SettingsStore;
}  // namespace platform

// The print-one sheet as the print job runs it before printing, over the
// program's printers, settings and frame commands.
class PrintOneSheets final : public PrintSheets {
public:
    // The frame's commands, null before the frame exists.
    using CommandSource = std::function<platform::CommandRegistry*()>;

    PrintOneSheets(XPrinterSettings& printers, platform::SettingsStore& store, CommandSource commands);

    PrintSheetAnswer RunPrintOneSheet(bool allImages) override;

private:
    XPrinterSettings& m_printers;
    platform::SettingsStore& m_store;
    CommandSource m_commands;
};
