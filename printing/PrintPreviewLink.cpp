/*
 * Keeps one pointer per kind of sheet to its open preview, swapped in and out by
 * OpenPrintPreviewRegistration.
 */
#include "printing/PrintPreviewLink.h"

#include <utility>

namespace {

PrintPreviewLink*& openPreview(bool printAll)
{
    static PrintPreviewLink* printOne = nullptr;
    static PrintPreviewLink* printAllPreview = nullptr;
    return printAll ? printAllPreview : printOne;
}

}  // namespace

PrintPreviewLink* OpenPrintPreview(bool printAll)
{
    return openPreview(printAll);
}

OpenPrintPreviewRegistration::OpenPrintPreviewRegistration(bool printAll, PrintPreviewLink& preview)
    : m_bPrintAll(printAll), m_pPrevious(std::exchange(openPreview(printAll), &preview))
{
}

OpenPrintPreviewRegistration::~OpenPrintPreviewRegistration()
{
    // Puts back the preview registered before, so nested registrations of one kind must end in
    // reverse order.
    openPreview(m_bPrintAll) = m_pPrevious;
}
