/*
 * Runs print requests through the printing module under a local PrintingFlag, whose destructor
 * restores the flag once the call ends.
 */
#include "common/PrintImageNow.h"

#include "common/PrintingModule.h"

bool g_bPrinting = false;

namespace {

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
