/*
 * Prints through the real job into a PDF and checks the result from outside, with pdfinfo,
 * pdftotext and pdftoppm. The fixture's constructor installs a target factory that sends the
 * output to a temporary folder. A test then builds a solid image, adjusts g_PrintSettings, prints,
 * and runs the tools afterwards, because they read what the job left on disk. Expected positions
 * rest on a page of 5100 x 6600 printer pixels.
 */
#include "imaging/XImage.h"
#include "platform/print/PrinterTarget.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/tests/support/PrintJobFixture.h"
#include "printing/tests/support/TestImages.h"

#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The job prints into a PDF file on Letter paper at 600 dpi, without
// margins, read back with poppler's tools.
class PrintPdfTest : public PrintJobFixture {
protected:
    PrintPdfTest()
    {
        // The DevMode handed in is ignored, so the paper, margins and resolution set here hold
        // whatever the job asks for.
        m_printers.SetTargetFactory([this](const platform::DevMode&) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf());
            printer->setResolution(600);
            printer->setPageSize(QPageSize(QPageSize::Letter));
            printer->setPageMargins(QMarginsF(0, 0, 0, 0));
            return std::make_unique<platform::PrinterTarget>(std::move(printer));
        });
        g_PrintSettings.headerFont = DefaultPrintFont(QStringLiteral("HeaderFont"));
        g_PrintSettings.printOne.align = 4;
    }

    QString pdf() const { return m_folder.filePath(QStringLiteral("out.pdf")); }

    // Returns the tool's standard output. A tool that cannot start or runs past 30 seconds is
    // reported through EXPECT, since ASSERT does not compile in a function that returns a value.
    static QString run(const QString& program, const QStringList& arguments)
    {
        QProcess p;
        p.start(program, arguments);
        EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The page rendered at 30 dpi: 255 x 330 pixels for Letter.
    QImage render(int page)
    {
        const QString prefix = m_folder.filePath(QStringLiteral("page"));
        // With -singlefile pdftoppm adds no page number to the prefix, so the result is page.png
        // and a later call overwrites it.
        run("pdftoppm", {"-r", "30", "-f", QString::number(page), "-l", QString::number(page), "-singlefile", "-png",
                         pdf(), prefix});
        return QImage(prefix + ".png");
    }

    QTemporaryDir m_folder;
};

TEST_F(PrintPdfTest, ATiledImageMakesOneLetterPagePerTile)
{
    // 1000 x 1300 pixels at 96 dpi print 6250 x 8125 printer pixels: 2 x 2 pages.
    auto image = MakeSolidImage(1000, 1300, 96, 0x2040C0);
    m_job.PrintImage(image.get(), 2, 0);
    const QString info = run("pdfinfo", {pdf()});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+4\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts \\(letter\\)"))) << info.toStdString();
    EXPECT_TRUE(m_messages.ids().isEmpty());
}

TEST_F(PrintPdfTest, AOnePagePrintCarriesItsImageAndItsTextsLiterally)
{
    // 480 x 480 pixels at 96 dpi: 3000 printer pixels, centred from (1050, 1800).
    auto image = MakeSolidImage(480, 480, 96, 0xE01010);
    image->m_strTitle = QStringLiteral("/tmp/shots$res/shot.png");
    image->m_strNote = QStringLiteral("Tom & Jerry");
    // The path itself contains $res, which must come out as written: text put in for $path is not
    // expanded a second time. The ampersands must print as ampersands.
    g_PrintSettings.headerFooter = HeaderFooterTexts{"Smith & Sons", "", "$path", "", "$fname", ""};
    m_job.PrintImage(image.get(), 2, 0);

    const QString text = run("pdftotext", {"-layout", pdf(), "-"});
    for (const char* expected : {"Smith & Sons", "/tmp/shots$res/shot.png", "shot.png", "Tom & Jerry"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();

    const QImage page = render(1);
    // A failed rendering loads as a null image of size 0 x 0; stopping here keeps the pixel reads
    // below within the image.
    ASSERT_EQ(page.size(), QSize(255, 330));
    struct Sample {
        QPoint at;
        QRgb color;
    };
    // One rendered pixel covers 20 printer pixels, so the image spans x 52.5 to 202.5 and y 90 to
    // 240. Two red points lie just inside opposite corners; the white ones lie left of it, above
    // it and past its lower right.
    const Sample samples[] = {
        {{127, 165}, qRgb(0xE0, 0x10, 0x10)}, {{60, 95}, qRgb(0xE0, 0x10, 0x10)}, {{195, 235}, qRgb(0xE0, 0x10, 0x10)},
        {{30, 165}, qRgb(255, 255, 255)},     {{127, 60}, qRgb(255, 255, 255)},   {{230, 300}, qRgb(255, 255, 255)},
    };
    for (const Sample& s : samples) {
        const QRgb got = page.pixel(s.at);
        EXPECT_NEAR(qRed(got), qRed(s.color), 8) << s.at.x() << "," << s.at.y();
        EXPECT_NEAR(qGreen(got), qGreen(s.color), 8) << s.at.x() << "," << s.at.y();
        EXPECT_NEAR(qBlue(got), qBlue(s.color), 8) << s.at.x() << "," << s.at.y();
    }
}

}  // namespace
