#pragma once

// How a print sheet was left.
enum class PrintSheetAnswer {
    Ok,
    Cancel,
    // The sheet's preview printer could not be made; nothing was shown.
    NoPrinter,
};

// The print sheet that comes before a print: the print-one sheet for
// g_PrintState.printImage, or in all-images mode over the first
// g_PrintState.printCount images of the print list, with Prev and Next.
class PrintSheets {
public:
    virtual ~PrintSheets() = default;
    virtual PrintSheetAnswer RunPrintOneSheet(bool allImages) = 0;
};

// Until the sheets are there: prints with the stored options.
class NullPrintSheets final : public PrintSheets {
public:
    PrintSheetAnswer RunPrintOneSheet(bool) override { return PrintSheetAnswer::Ok; }
};
