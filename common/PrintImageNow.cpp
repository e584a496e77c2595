#include "common/PrintImageNow.h"

#include "common/PrintingModule.h"

bool g_bPrinting = false;

namespace {

// Lowers the flag on every way out, also when printing throws.
class PrintingFlag {
public:
    PrintingFlag() { g_bPrinting = true; }
    ~PrintingFlag() { g_bPrinting = false; }
    PrintingFlag(const PrintingFlag&) = delete;
    PrintingFlag& operator=(const PrintingFlag&) = delete;
};

constexpr int kPrintOneSheetFirst = 1;

}  // namespace

void PrintImageNow(XImage* image)
{
    const PrintingFlag printing;
    g_PrintingModule().PrintImage(image, kPrintOneSheetFirst, 0);
}

void PrintAllImagesNow()
{
    const PrintingFlag printing;
    g_PrintingModule().PrintAllImages();
}
