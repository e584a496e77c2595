/*
 * Prints whole images through PrintJob to a CUPS queue and examines the PDFs the queue keeps.
 * SetUp stores the queue as the chosen printer, resets the global print state and notes which PDFs
 * already exist. Each test then prints, waits for PDFs beyond that set and reads them with
 * pdfinfo, pdftotext or pdftoppm.
 */
#include "imaging/XImage.h"
#include "platform/core/MessageRecorder.h"
#include "platform/print/CupsSpooler.h"
#include "platform/settings/SettingsStore.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "printing/PrintSheets.h"
#include "printing/PrintState.h"
#include "printing/XPrinterSettings.h"
#include "printing/tests/CupsFixture.h"
#include "printing/tests/support/TestImages.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Whole prints through the private CUPS server's QvIpp queue, which keeps
// each job as a PDF.
class CupsPrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip or a failed assertion leaves SetUp at once and the test body does not run, but
        // TearDown still does.
        if (const QString reason = cupsfixture::server().skipReason(); !reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
        ASSERT_TRUE(cupsfixture::server().use()) << "the private CUPS server did not start (scripts/cups/start)";
        const auto info = m_spooler.QueryPrinterInfo("QvIpp");
        ASSERT_TRUE(info.has_value());
        m_store->writeString("Printer", "Printer", info->name);
        m_store->writeString("Printer", "Driver", info->driver);
        m_store->writeString("Printer", "Port", info->port);
        g_PrintState = PrintState();
        g_PrintSettings = PrintSettings();
        g_PrintSettings.printOne.orient = 0;
        // Taken before the test prints, so that PDFs left by earlier tests are not counted as its
        // own.
        m_before = keptJobs();
    }

    void TearDown() override
    {
        g_PrintState = PrintState();
        g_PrintSettings = PrintSettings();
    }

    static QSet<QString> keptJobs()
    {
        const QStringList files = QDir(cupsfixture::server().jobsFolder()).entryList({"*.pdf"}, QDir::Files);
        return QSet<QString>(files.begin(), files.end());
    }

    // The jobs kept since the test began, once each PDF is complete.
    QStringList waitForNewJobs(int count) const
    {
        const QDeadlineTimer deadline(20000);
        QStringList complete;
        while (!deadline.hasExpired()) {
            // Each round builds the list afresh, so a PDF found complete twice is still listed
            // once. When time runs out the caller gets what the last round found, and its check of
            // the size fails.
            complete.clear();
            for (const QString& file : keptJobs() - m_before) {
                const QString path = cupsfixture::server().jobsFolder() + "/" + file;
                if (cupsfixture::run("pdfinfo", {path}).contains("Pages:"))
                    complete << path;
            }
            if (complete.size() >= count)
                break;
            QThread::msleep(100);
        }
        return complete;
    }

    platform::CupsSpooler m_spooler;
    std::unique_ptr<platform::SettingsStore> m_store = platform::SettingsStore::inMemory();
    platform::MessageRecorder m_messages;
    QSet<QString> m_before;
};

TEST_F(CupsPrintJobTest, AnImageTwoPagesWideIsOneJobOfTwoPages)
{
    XPrinterSettings printers(m_spooler, *m_store);
    NullPrintSheets sheets;
    PrintJob job(printers, sheets);
    // 13.5 inches wide, 4 inches high.
    auto image = MakeSolidImage(1300, 384, 96, 0x204080);
    // At 96 dpi, 1300 pixels are 13.5 inches, more than even the 11-inch side of a Letter page,
    // while 384 pixels are 4 inches and fit on one page in height.
    EXPECT_EQ(job.PrintImage(image.get(), 2, 0), 1);
    EXPECT_TRUE(m_messages.ids().isEmpty());

    const QStringList jobs = waitForNewJobs(1);
    ASSERT_EQ(jobs.size(), 1) << "one job reached the printer";
    const QString info = cupsfixture::run("pdfinfo", {jobs.first()});
    // The newline right after the 2 keeps a count such as 20 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
}

TEST_F(CupsPrintJobTest, AOnePagePrintCarriesItsExpandedHeaderAndItsImage)
{
    XPrinterSettings printers(m_spooler, *m_store);
    NullPrintSheets sheets;
    PrintJob job(printers, sheets);
    // Two inches square of one colour, centred.
    auto image = MakeSolidImage(192, 192, 96, 0x10C020);
    image->m_strTitle = QStringLiteral("/tmp/cups shot.png");
    g_PrintSettings.headerFooter = HeaderFooterTexts{"$fname by CUPS", "", "", "", "", ""};
    job.PrintImage(image.get(), 2, 0);

    const QStringList jobs = waitForNewJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    const QString text = cupsfixture::run("pdftotext", {jobs.first(), "-"});
    EXPECT_TRUE(text.contains("cups shot.png by CUPS")) << text.toStdString();

    QTemporaryDir dir;
    // With -singlefile, pdftoppm adds only the extension to the given name, which makes the file
    // page.png.
    cupsfixture::run("pdftoppm", {"-r", "20", "-singlefile", "-png", jobs.first(), dir.filePath("page")});
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // The queue prints in grey; below the header band only the image is there.
    const int level = qGray(qRgb(0x10, 0xC0, 0x20));
    QRect found;
    // Skipping the top tenth keeps header text out of the search: on a page 220 rows high it
    // starts at row 22.
    for (int y = page.height() / 10; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // The colour's grey is (16 * 11 + 192 * 16 + 32 * 5) / 32 = 106, so levels 91 to 121
            // count as the image. Uniting the pixels gives their bounding box, which stays empty
            // if none match.
            if (qAbs(qGray(page.pixel(x, y)) - level) < 16)
                found |= QRect(x, y, 1, 1);
        }
    }
    // Two inches at 20 dpi make 40 pixels; the tolerance allows for edge pixels blended with the
    // white paper.
    EXPECT_NEAR(found.width(), 40, 3);
    EXPECT_NEAR(found.height(), 40, 3);
    EXPECT_LT(qAbs(found.center().x() - page.width() / 2), 4) << "centred on the page";
    EXPECT_LT(qAbs(found.center().y() - page.height() / 2), 4);
}

}  // namespace
