/*
 * Builds the surroundings the print-all sheet is tested in: a fake spooler with one installed
 * printer, an in-memory store, and images whose bare pointers go on the global print list. The
 * print globals are reset before and after each test, so nothing carries over. Images are offered
 * before the sheet is opened, because its starting grid depends on how many there are.
 */
#include "printing/tests/PrintAllSheetFixture.h"

#include "imaging/XImage.h"
#include "platform/imaging/LibraryBitmap.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XPropertySheetPrintAll.h"
#include "printing/tests/support/RecordingPrintTarget.h"

#include <QImage>

PrintAllSheetFixture::PrintAllSheetFixture()
{
    const platform::PrinterRecord letter{QStringLiteral("Letter"), QStringLiteral("Letter driver"),
                                         QStringLiteral("ipp://localhost/printers/Letter")};
    m_spooler.addPrinter({letter, FakeSpooler::defaultsFor(letter.name)});
    m_spooler.setInstalled({letter});
    m_printers = std::make_unique<XPrinterSettings>(m_spooler, *m_store);
    m_printers->SetTargetFactory([](const platform::DevMode&) { return std::make_unique<RecordingPrintTarget>(); });
    m_printers->Refresh();
    g_PrintSettings = PrintSettings{};
    g_PrintState = PrintState{};
}

PrintAllSheetFixture::~PrintAllSheetFixture()
{
    // This runs before the members are destroyed, so the global list drops its bare pointers while
    // the images still exist.
    g_PrintState = PrintState{};
    g_PrintSettings = PrintSettings{};
}

QColor PrintAllSheetFixture::colorOf(int image) const
{
    // 37 and 360 share no factor, so hues first repeat at image 360; image 10 gets hue 10.
    return QColor::fromHsv((image * 37) % 360, 255, 200);
}

// The list is appended to but printCount is overwritten, so a second call needs g_PrintState reset
// first.
void PrintAllSheetFixture::offerImages(int count)
{
    for (int n = 0; n < count; ++n) {
        QImage pixels(600, 400, QImage::Format_RGB888);
        pixels.fill(colorOf(n));
        auto image = std::make_unique<XImage>();
        image->m_pBitmap = std::make_unique<platform::LibraryBitmap>(platform::LibraryBitmap::fromQImage(pixels));
        image->UpdateInfo();
        g_PrintState.printList.append(image.get());
        m_images.push_back(std::move(image));
    }
    g_PrintState.printCount = count;
}

std::unique_ptr<XPropertySheetPrintAll> PrintAllSheetFixture::openSheet()
{
    auto sheet = std::make_unique<XPropertySheetPrintAll>(*m_printers, *m_store, nullptr);
    EXPECT_TRUE(sheet->CreatePrinterDC());
    sheet->open();
    return sheet;
}
