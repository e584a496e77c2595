#pragma once

#include <QPoint>
#include <QSize>

class PrintSheets;
class XImage;
class XPrinterSettings;

namespace platform {
class PrintTarget;
}

// Prints images on the chosen printer: the print sheet first when asked,
// then one job per image under the progress dialog. A job scales the image
// to the printer, places it by the alignment, tiles it over pages and sends
// each page's part in bands; header, footer and note go on a one-page print.
// Cancel ends the whole run. Runs on the GUI thread and pumps its events; a
// print asked for meanwhile is refused, so the running one keeps its image.
class PrintJob {
public:
    PrintJob(XPrinterSettings& printers, PrintSheets& sheets);

    // Mode 1 runs the print-one sheet first; any other prints at once. 1
    // once the print ran, 0 when nothing was printed.
    int PrintImage(XImage* image, int mode, int flag);
    // The first g_PrintState.printList images after the sheet in all-images
    // mode; the list is emptied afterwards.
    void PrintAllImages();
    // One job for g_PrintState.printImage: imageNumber is its place in the
    // print list from 1, or 0 for a single image.
    void RunPrintJob(int imageNumber);

private:
    // 1 when every page was printed, 0 when the printer refused a new page.
    int PrintPages(platform::PrintTarget& target, const XImage& pixels, int imageNumber);
    void printTexts(platform::PrintTarget& target, QPoint at, QSize printed);

    XPrinterSettings& m_printers;
    PrintSheets& m_sheets;
};

// Empties the print list of its first g_PrintState.printCount images (they
// are not deleted).
void ClearPrintQueue();
