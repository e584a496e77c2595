#pragma once

class QComboBox;
class XPrinterSettings;

// Fills a printer combo box with every listed printer, sorted, each item's
// data its index in the list, and selects the chosen printer (the first
// item that starts with its name).
void FillPrinterCombo(QComboBox& combo, const XPrinterSettings& printers);
