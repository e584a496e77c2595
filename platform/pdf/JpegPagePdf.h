#pragma once

#include "platform/pdf/PdfPageLayout.h"

#include <QString>

namespace platform {

// One page of the given size showing a JPEG file, embedded unchanged.
struct JpegPagePdf {
    QString jpegPath;
    PdfImagePlacement placement;
    QString author;
    QString creator;
    QString title;
};

// Writes the PDF to `pdfPath` through a temporary file, so a failure leaves
// an existing file untouched. On failure answers false and, when `error` is
// given, says which step failed.
bool WriteJpegPagePdf(const JpegPagePdf& content, const QString& pdfPath, QString* error = nullptr);

}  // namespace platform
