/*
 * Connects the application's PDF settings to the platform's PDF writer. PdfPageSettingsOf
 * translates the settings group into the platform's page options, and both public functions apply
 * it to g_PdfSettings on each call, so a changed setting counts from the next call on.
 * WritePicturePdf gathers the JPEG path, placement and metadata into one JpegPagePdf before
 * handing it over.
 */
#include "imaging/PicturePdf.h"

#include "common/PathNames.h"
#include "platform/core/MessageService.h"
#include "platform/pdf/JpegPagePdf.h"
#include "settings/PdfSettings.h"

namespace {

const QString kProductName = QStringLiteral("Quorvane");

}  // namespace

platform::PdfPageSettings PdfPageSettingsOf(const PdfSettings& settings)
{
    platform::PdfPageSettings page;
    page.paper = settings.paper;
    page.orientation = settings.orientation;
    page.scale = settings.scale;
    page.center = settings.center;
    page.leftMargin = settings.leftMargin;
    page.topMargin = settings.topMargin;
    return page;
}

void GetPdfPageSize(float& width, float& height)
{
    const platform::PdfSize size = platform::GetPdfPageSize(PdfPageSettingsOf(g_PdfSettings));
    width = size.width;
    height = size.height;
}

bool WritePicturePdf(const QString& jpegPath, int width, int height, int horizontalDpi, const QString& pdfPath)
{
    platform::JpegPagePdf content;
    content.jpegPath = jpegPath;
    // Only the size and resolution passed in decide the placement; the JPEG is not opened here to
    // check them.
    content.placement = platform::PlaceImageOnPdfPage(PdfPageSettingsOf(g_PdfSettings), width, height, horizontalDpi);
    content.author = kProductName;
    content.creator = kProductName;
    content.title = GetFileTitleFromPath(pdfPath, true);
    QString error;
    if (platform::WriteJpegPagePdf(content, pdfPath, &error))
        return true;
    // The message carries the target path first and the writer's own reason second.
    platform::messageBox(QStringLiteral("The PDF file could not be written.\n\n%1\n\n%2").arg(pdfPath, error),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}
