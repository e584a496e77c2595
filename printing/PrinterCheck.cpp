/*
 * Refreshes the printer list before counting it; the refresh also reloads the stored selection, so
 * this check can change the chosen printer.
 */
#include "printing/PrinterCheck.h"

#include "platform/core/MessageService.h"
#include "printing/XPrinterSettings.h"

bool CheckPrinterAvailable(XPrinterSettings& printers)
{
    printers.Refresh();
    if (printers.GetPrinterCount() > 0)
        return true;
    platform::messageBox(3127, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}
