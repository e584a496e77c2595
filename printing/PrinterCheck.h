#pragma once

class XPrinterSettings;

// Enumerates the printers again; without one, says 3127 "Printer or printer
// driver is not available." and answers false.
bool CheckPrinterAvailable(XPrinterSettings& printers);
