#pragma once

#include <QList>

#include <cstdint>
#include <ctime>

class QWidget;
class XImage;
class XDialogPrinting;

// What the print sheets show the image for.
enum PrintContext {
    kPrintContextSettingsOnly = 2,  // the print-one sheet edits settings; no image stands behind it
    kPrintContextImage = 3,         // the sheets serve an image to print
};

// The state every print shares: the job, its progress dialog, the sheets and
// their previews, and QVTools, which prints through the same module. Only
// the GUI thread touches it.
struct PrintState {
    // The image being printed or previewed; not owned, and read only while a
    // print call or a print sheet runs.
    XImage* printImage = nullptr;
    XDialogPrinting* printingDialog = nullptr;
    // Set by the progress dialog's Cancel; ends the whole run.
    bool printCancel = false;
    // The progress bar inside the dialog, null when there is none.
    QWidget* printMeter = nullptr;
    int printPercent = 0;
    // Pixels sent of the current image, and its width x height; 64 bits
    // since large images exceed the 32-bit product.
    int64_t printPixelsDone = 0;
    int64_t printPixelsTotal = 0;
    // When the print started; the print date and time macros show it.
    time_t printTime = 0;
    // The running job's printable page in printer pixels.
    int pageWidth = 0;
    int pageHeight = 0;
    // The images of a print-all run and of the print-all sheet; not owned.
    QList<XImage*> printList;
    // How many print-list images the sheet offers and the run prints.
    int printCount = 0;
    // The print-list image the print-one preview shows.
    int printIndex = 0;
    int printContext = kPrintContextImage;
    QWidget* printOneSheet = nullptr;
    QWidget* printAllSheet = nullptr;
    // 1 while the print-one sheet is the open one.
    int printSheetKind = 0;
    // A print call is running: another one started from its event pumping
    // must not replace the image under it.
    bool printRunning = false;
};

extern PrintState g_PrintState;
