/*
 * Rebuilds the combo box from the printer list without emitting its signals, then looks the chosen
 * printer up by text, because sorting moves the rows.
 */
#include "printing/PrinterComboBox.h"

#include "printing/XPrinterSettings.h"

#include <QComboBox>
#include <QSignalBlocker>

void FillPrinterCombo(QComboBox& combo, const XPrinterSettings& printers)
{
    const QSignalBlocker quiet(combo);
    combo.clear();
    for (int i = 0; i < printers.GetPrinterCount(); ++i)
        combo.addItem(printers.GetPrinterNameAt(i), i);
    combo.model()->sort(0);
    const QString chosen = printers.GetPrinterName();
    for (int i = 0; i < combo.count(); ++i) {
        // Every string starts with an empty name, so without this test row 0 would be selected.
        if (!chosen.isEmpty() && combo.itemText(i).startsWith(chosen)) {
            combo.setCurrentIndex(i);
            return;
        }
    }
    combo.setCurrentIndex(-1);
}
