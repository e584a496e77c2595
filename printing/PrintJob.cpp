/*
 * Runs print jobs for one image or for the queued list, each image as a document of its own. Both
 * entry points refuse to start while a print is running, check the printer, fill g_PrintState and
 * then hand each image to RunPrintJob. That prepares the pixels, opens the target and lets
 * PrintPages cut the image into pages and draw them. The progress dialog, the page texts and the
 * cancel flag are shared through g_PrintState, and events are pumped during the work so that a
 * cancel can get through.
 */
#include "printing/PrintJob.h"

#include "imaging/PixelOperations.h"
#include "imaging/XImage.h"
#include "platform/core/Color.h"
#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"
#include "platform/print/PrintTarget.h"
#include "printing/PrintBands.h"
#include "printing/PrintErrors.h"
#include "printing/PrintLayout.h"
#include "printing/PrintProgress.h"
#include "printing/PrintSettings.h"
#include "printing/PrintSheets.h"
#include "printing/PrintState.h"
#include "printing/PrintTexts.h"
#include "printing/PrinterCheck.h"
#include "printing/XDialogPrinting.h"
#include "printing/XPrinterSettings.h"

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

constexpr uint32_t kNoPrinterText = 3127;
constexpr uint32_t kPrintingErrorText = 3145;
constexpr uint32_t kPageOfImageText = 4334;
constexpr uint32_t kPageText = 4335;
constexpr const char* kDocumentName = "Quorvane";

void warn(uint32_t id)
{
    platform::messageBox(id, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

// Marks a print call as running for as long as it lives.
class RunningPrint {
public:
    // A plain flag, not a count: create this only after finding printRunning false, or the inner
    // object's end would clear the flag of the outer print.
    RunningPrint() { g_PrintState.printRunning = true; }
    ~RunningPrint() { g_PrintState.printRunning = false; }
    RunningPrint(const RunningPrint&) = delete;
    RunningPrint& operator=(const RunningPrint&) = delete;
};

// The progress dialog of a run, shown for as long as it lives.
class ProgressDialog {
public:
    explicit ProgressDialog(const XPrinterSettings& printers) : m_dialog(printers)
    {
        // RunPrintJob and PrintPages reach the dialog through this pointer and skip their updates
        // when it is null, so it must be reset before the dialog is gone.
        g_PrintState.printingDialog = &m_dialog;
        m_dialog.show();
        PumpPrintMessages();
    }
    ~ProgressDialog() { g_PrintState.printingDialog = nullptr; }
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

private:
    XDialogPrinting m_dialog;
};

QString fileNameOf(const XImage& image)
{
    return image.m_strTitle.section(u'/', -1);
}

QString pageText(int page, int pages, int imageNumber)
{
    // Number 0 means a single image, without a place in a list. The loaded text serves as the
    // printf format, so its placeholders must take these integers in this order.
    if (imageNumber >= 1)
        return QString::asprintf(qPrintable(platform::LoadString(kPageOfImageText)), page, pages, imageNumber,
                                 g_PrintState.printCount);
    return QString::asprintf(qPrintable(platform::LoadString(kPageText)), page, pages);
}

}  // namespace

PrintJob::PrintJob(XPrinterSettings& printers, PrintSheets& sheets) : m_printers(printers), m_sheets(sheets) {}

// Mode 1 asks through the sheet first; other modes print with the current settings. The answer 1
// means that the job was attempted, since RunPrintJob reports its failures to the user and not to
// the caller.
int PrintJob::PrintImage(XImage* image, int mode, int)
{
    PrintState& s = g_PrintState;
    if (s.printRunning || !image)
        return 0;
    const RunningPrint running;
    if (!CheckPrinterAvailable(m_printers))
        return 0;
    s.printSheetKind = 1;
    s.printContext = kPrintContextImage;
    s.printImage = image;
    s.printTime = std::time(nullptr);
    if (mode == 1) {
        const PrintSheetAnswer answer = m_sheets.RunPrintOneSheet(false);
        if (answer == PrintSheetAnswer::NoPrinter)
            warn(kNoPrinterText);
        if (answer != PrintSheetAnswer::Ok)
            return 0;
    }
    const ProgressDialog dialog(m_printers);
    RunPrintJob(0);
    return 1;
}

void PrintJob::PrintAllImages()
{
    PrintState& s = g_PrintState;
    if (s.printRunning)
        return;
    const RunningPrint running;
    if (!CheckPrinterAvailable(m_printers) || s.printList.isEmpty())
        return;
    s.printSheetKind = 1;
    s.printContext = kPrintContextImage;
    // The count is fixed here, so images added to the list later are neither printed by this run
    // nor removed by ClearPrintQueue.
    s.printCount = int(s.printList.size());
    s.printIndex = 0;
    s.printImage = s.printList.first();
    s.printTime = std::time(nullptr);
    const PrintSheetAnswer answer = m_sheets.RunPrintOneSheet(true);
    if (answer != PrintSheetAnswer::Ok) {
        if (answer == PrintSheetAnswer::NoPrinter)
            warn(kNoPrinterText);
        // Declining the sheet drops the queued images too, whereas the early return for an
        // unavailable printer keeps them.
        ClearPrintQueue();
        return;
    }
    {
        // The inner scope closes the progress dialog before the queue is cleared.
        const ProgressDialog dialog(m_printers);
        // The size is checked again each time because events are pumped while printing, and a list
        // that has become shorter must not be read past its end.
        for (int i = 0; i < s.printCount && i < s.printList.size(); ++i) {
            s.printImage = s.printList[i];
            RunPrintJob(i + 1);
            if (s.printCancel)
                break;
        }
    }
    ClearPrintQueue();
}

void PrintJob::RunPrintJob(int imageNumber)
{
    PrintState& s = g_PrintState;
    XImage* image = s.printImage;
    // The bands are copied from the DIB rows, so the DIB has to exist before anything is sent to
    // the printer.
    if (!image || !image->MakeDIB())
        return;
    // The pixel operations' ARGB pictures are printed over white.
    XImage flattened;
    if (image->m_nBitsPerPixel == 32 && !FlattenARGBImage(&flattened, image, platform::RGB(255, 255, 255)))
        return;
    // Only a reference, so flattened has to live until PrintPages returns.
    const XImage& pixels = image->m_nBitsPerPixel == 32 ? flattened : *image;

    // Taken anew for each image, so time macros show when its own job started and not when the
    // sheet was opened.
    s.printTime = std::time(nullptr);
    const PrintOneSettings& options = g_PrintSettings.printOne;
    std::unique_ptr<platform::PrintTarget> target =
        m_printers.CreatePrinterDC(options.orient ? 2 : 1, std::max(options.copy, 1));
    if (!target) {
        warn(kNoPrinterText);
        return;
    }
    if (!target->Begin(QString::fromLatin1(kDocumentName))) {
        warn(kPrintingErrorText);
        return;
    }
    // A cancel left from an earlier job would otherwise end the page loops before the first page.
    s.printCancel = false;
    if (s.printingDialog)
        s.printingDialog->SetImageName(fileNameOf(*image));
    const int printed = PrintPages(*target, pixels, imageNumber);
    // PrintPages also answers 1 after a cancel, so the flag is tested separately. Either way the
    // document is aborted instead of ended, and no message is shown.
    if (s.printCancel || printed == 0) {
        target->Abort();
        return;
    }
    const int ended = target->End();
    if (ended < 0)
        ReportPrintError(ended);
}

// Prints the tiles column by column, each on its own page and at the same position. Answers 0 only
// when a new page cannot be started.
int PrintJob::PrintPages(platform::PrintTarget& target, const XImage& pixels, int imageNumber)
{
    PrintState& s = g_PrintState;
    ResetPrintProgress();
    const QSize page = target.PageSizePixels();
    const PrintOneSettings& options = g_PrintSettings.printOne;
    const QSize size(pixels.m_nWidth, pixels.m_nHeight);
    const PrintScale scale = ComputePrintScale(options, pixels, target.Resolution(), page);
    const PageTiling tiling = TilePages(size, scale, page);
    s.pageWidth = page.width();
    s.pageHeight = page.height();
    const QPoint at = AlignOnPage(options.align, page, tiling.printed);
    const int pages = tiling.pages();
    int pageNumber = 0;
    for (int c = 0; c < tiling.across && !s.printCancel; ++c) {
        for (int r = 0; r < tiling.down && !s.printCancel; ++r) {
            const int x = c * tiling.tile.width();
            const int y = r * tiling.tile.height();
            const int width = std::min(tiling.tile.width(), size.width() - x);
            const int height = std::min(tiling.tile.height(), size.height() - y);
            // Bands count rows from the bottom while tiles run from the top. With 2500 rows and
            // tiles of 2000, the first tile starts at bottom row 500; the second would give -1500
            // and is held to 0, with the 500 rows left as its height.
            const int row0 = std::max(0, size.height() - y - tiling.tile.height());
            ++pageNumber;
            if (s.printingDialog)
                s.printingDialog->SetPageText(pageText(pageNumber, pages, imageNumber));
            // The first tile uses the page the job begins with; asking for a new one there would
            // leave a blank sheet in front.
            if (pageNumber > 1 && !target.NewPage())
                return 0;
            PrintImageBands(target, pixels, scale, at, x, row0, width, height);
            // Header, footer and note go only with an image that fits on one page, not onto the
            // tiles of a larger one.
            if (pages == 1)
                printTexts(target, at, tiling.printed);
            PumpPrintMessages();
        }
    }
    return 1;
}

void PrintJob::printTexts(platform::PrintTarget& target, QPoint at, QSize printed)
{
    const PrintOneSettings& options = g_PrintSettings.printOne;
    if (options.headerWithImage)
        PrintHeader(target);
    if (options.footerWithImage)
        PrintFooter(target);
    if (options.noteWithImage)
        PrintNote(target, target.PageSizePixels(), QRect(at, printed));
}

void ClearPrintQueue()
{
    PrintState& s = g_PrintState;
    // The count can exceed a list that has become shorter, so it is clamped. With a count of 3 and
    // 5 images in the list, the first 3 go and the last 2 stay queued.
    const qsizetype count = std::clamp<qsizetype>(s.printCount, 0, s.printList.size());
    s.printList.remove(0, count);
}
