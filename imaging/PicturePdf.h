#pragma once

#include "platform/pdf/PdfPageLayout.h"

#include <QString>

struct PdfSettings;

// The page options that the PDF settings group holds.
platform::PdfPageSettings PdfPageSettingsOf(const PdfSettings& settings);

// The page size of the current PDF settings, in points.
void GetPdfPageSize(float& width, float& height);

// Writes a one-page PDF showing the JPEG file unchanged, placed by the
// current PDF settings for a picture of width x height pixels at
// horizontalDpi (0 or less counts as 96 dpi), with "Quorvane" as author and
// creator and the PDF's file name without its extension as title.
// A failure is shown to the user and answered with false; a file already at
// pdfPath then stays as it was.
bool WritePicturePdf(const QString& jpegPath, int width, int height, int horizontalDpi, const QString& pdfPath);
