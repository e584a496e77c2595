/*
 * Checks CupsSpooler and XPrinterSettings against the queues of a private CUPS server. Most tests
 * write a queue's name, driver and port into an in-memory store and let Refresh pick the printer
 * up from there. Queues that must appear or vanish during a test are made and deleted with
 * lpadmin. The last test sends a real job, then checks the stored device mode, the PDF the printer
 * kept and the job's attributes on the server.
 */
#include "platform/print/CupsSpooler.h"
#include "platform/print/PrintTarget.h"
#include "platform/settings/SettingsStore.h"
#include "printing/XPrinterSettings.h"
#include "printing/tests/CupsFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

using platform::DevMode;

const QString kGroup = QStringLiteral("Printer");

// The spooler and the store are new for each test, but the server and its queues are shared, so a
// test that adds a queue also deletes it.
class CupsPrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString reason = cupsfixture::server().skipReason(); !reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
        ASSERT_TRUE(cupsfixture::server().use()) << "the private CUPS server did not start (scripts/cups/start)";
    }

    // Gives the position in the list as last refreshed, or -1 when the name is not there; upper
    // and lower case count as different.
    int indexOf(const XPrinterSettings& s, const QString& name) const
    {
        for (int i = 0; i < s.GetPrinterCount(); ++i) {
            if (s.GetPrinterNameAt(i) == name)
                return i;
        }
        return -1;
    }

    // The queue must exist when this is called, because its driver and port are asked from the
    // server. A failed assertion here ends only this helper, not the test that called it.
    void storeChoice(const QString& name)
    {
        const auto info = m_spooler.QueryPrinterInfo(name);
        ASSERT_TRUE(info.has_value()) << name.toStdString();
        m_store->writeString(kGroup, "Printer", info->name);
        m_store->writeString(kGroup, "Driver", info->driver);
        m_store->writeString(kGroup, "Port", info->port);
    }

    platform::CupsSpooler m_spooler;
    std::unique_ptr<platform::SettingsStore> m_store = platform::SettingsStore::inMemory();
};

TEST_F(CupsPrintingTest, TheSpoolerReportsEachQueueWithDriverPortAndDefaults)
{
    QStringList names;
    for (const platform::PrinterRecord& p : m_spooler.InstalledPrinters()) {
        names << p.name;
        EXPECT_FALSE(p.driver.isEmpty()) << p.name.toStdString();
        EXPECT_TRUE(p.port.startsWith("ipp://localhost:")) << p.port.toStdString();
    }
    EXPECT_TRUE(names.contains("QvIpp") && names.contains("QvA4")) << names.join(',').toStdString();
    EXPECT_TRUE(m_spooler.NetworkPrinters().contains("QvIpp"));

    // The lower-case name must still find the queue, and the answer carries the queue's own
    // spelling.
    const auto a4 = m_spooler.DefaultDevMode("qva4");
    ASSERT_TRUE(a4.has_value());
    EXPECT_EQ(a4->printerName, "QvA4");
    EXPECT_EQ(a4->mediaName, "iso_a4_210x297mm");
    // Paper sizes are in hundredths of a millimetre, so 210 mm is 21000 and 297 mm is 29700.
    EXPECT_EQ(a4->paperWidth, 21000);
    EXPECT_EQ(a4->paperLength, 29700);
    const auto caps = m_spooler.Capabilities("QvIpp");
    ASSERT_TRUE(caps.has_value());
    EXPECT_FALSE(caps->media.isEmpty());
    EXPECT_FALSE(m_spooler.DefaultDevMode("NoSuchQueue").has_value());
}

TEST_F(CupsPrintingTest, AStoredPrinterWhoseQueueWasDeletedFallsBackToTheFirstListed)
{
    // If lpadmin refuses the raw queue, the second command makes a driverless one on QvIpp's
    // address. Either will do, since the queue only has to exist long enough to be stored.
    ASSERT_TRUE(cupsfixture::lpadmin({"-p", "QvGone", "-E", "-v", "file:///dev/null", "-m", "raw"}) ||
                cupsfixture::lpadmin(
                    {"-p", "QvGone", "-E", "-v", m_spooler.QueryPrinterInfo("QvIpp")->port, "-m", "everywhere"}));
    storeChoice("QvGone");
    // Deleted only after storeChoice has read its record, which leaves the store naming a queue
    // that is gone.
    ASSERT_TRUE(cupsfixture::lpadmin({"-x", "QvGone"}));
    XPrinterSettings s(m_spooler, *m_store);
    s.Refresh();
    ASSERT_GT(s.GetPrinterCount(), 0);
    EXPECT_EQ(indexOf(s, "QvGone"), -1);
    EXPECT_EQ(s.GetPrinterName(), s.GetPrinterNameAt(0));
    // The fallback must also be written back to the store, together with a device mode size, and
    // not just be held in memory.
    EXPECT_EQ(m_store->readString(kGroup, "Printer"), s.GetPrinterNameAt(0));
    EXPECT_NE(m_store->readInt(kGroup, "DevModeSize", 0), 0);
}

TEST_F(CupsPrintingTest, AStoredSizeWithoutADeviceModeLoadsTheQueuesDefaults)
{
    storeChoice("QvA4");
    // A size other than 0 announces a saved device mode, but no DevMode value is written to go
    // with it.
    m_store->writeInt(kGroup, "DevModeSize", 1);
    XPrinterSettings s(m_spooler, *m_store);
    s.Refresh();
    EXPECT_EQ(s.GetPrinterName(), "QvA4");
    ASSERT_TRUE(s.GetDevMode().has_value());
    EXPECT_EQ(s.GetDevMode()->mediaName, "iso_a4_210x297mm");
}

TEST_F(CupsPrintingTest, SwitchingPrintersStartsFromTheNewPrintersDefaults)
{
    storeChoice("QvIpp");
    XPrinterSettings s(m_spooler, *m_store);
    s.Refresh();
    ASSERT_EQ(s.GetPrinterName(), "QvIpp");
    // The runner takes the place of the properties dialog. It gives QvIpp a width and a medium
    // that differ from QvA4's defaults, so anything carried over by the switch would show in the
    // last comparison.
    s.SetPropertiesRunner([](QWidget*, const platform::PrinterCapabilities&, DevMode& mode) {
        mode.paperWidth = 10000;
        mode.mediaName = "custom";
        return true;
    });
    ASSERT_EQ(s.EditProperties(nullptr), 1);
    s.SelectPrinter(indexOf(s, "QvA4"));
    EXPECT_EQ(s.GetPrinterName(), "QvA4");
    EXPECT_EQ(s.GetDevMode(), m_spooler.DefaultDevMode("QvA4"));
}

TEST_F(CupsPrintingTest, PrintSetupAppendsAQueueMadeAfterTheEnumeration)
{
    XPrinterSettings s(m_spooler, *m_store);
    s.Refresh();
    const QString port = m_spooler.QueryPrinterInfo("QvIpp")->port;
    // Made after Refresh, so the list that s holds cannot contain it yet.
    ASSERT_TRUE(cupsfixture::lpadmin({"-p", "QvLater", "-E", "-v", port, "-m", "everywhere"}));
    ASSERT_FALSE(s.IsListed("QvLater"));
    s.SetPrintSetupRunner([](QPrinter&) { return std::optional<QString>("QvLater"); });
    s.PrintSetup();
    // Deleted before the checks, which look at what s and the store kept from PrintSetup; the
    // queue goes away even if one of them fails.
    cupsfixture::lpadmin({"-x", "QvLater"});
    EXPECT_TRUE(s.IsListed("QvLater"));
    EXPECT_EQ(s.GetPrinterName(), "QvLater");
    EXPECT_EQ(s.GetPortName(), port);
    EXPECT_EQ(m_store->readString(kGroup, "Printer"), "QvLater");
}

// Gives the highest job id, taken as the newest job, or 0 when the queue has no jobs or the
// request fails, since the count is then not positive and the loop does not run.
int lastJobId(const char* queue)
{
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, and CUPS_WHICHJOBS_ALL includes finished ones, as the
    // job may be done by the time this is called.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    int id = 0;
    for (int i = 0; i < count; ++i)
        id = std::max(id, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return id;
}

// The kept PDF of the printer's job named `name`, once it is complete.
QString waitForKeptJob(const QString& name)
{
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        const QStringList files =
            QDir(cupsfixture::server().jobsFolder()).entryList({"*-" + name + "*.pdf"}, QDir::Files);
        if (!files.isEmpty()) {
            const QString path = cupsfixture::server().jobsFolder() + "/" + files.first();
            // The file can appear before it is fully written; until pdfinfo can report its pages,
            // the loop keeps trying.
            if (cupsfixture::run("pdfinfo", {path}).contains("Pages:"))
                return path;
        }
        QThread::msleep(100);
    }
    return {};
}

// Where the first page of a PDF is dark, rendered at a low resolution.
QRect darkArea(const QString& pdf)
{
    QTemporaryDir dir;
    // The -gray option makes pdftoppm write a PGM file, hence the name page.pgm read below.
    cupsfixture::run("pdftoppm", {"-r", "20", "-gray", "-singlefile", pdf, dir.filePath("page")});
    const QImage page(dir.filePath("page.pgm"));
    QRect dark;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 128)
                dark |= QRect(x, y, 1, 1);
        }
    }
    return dark;
}

// Orientation and copies set for one job stay in the device mode, reach the
// queue, and come out of the printer as one landscape page in three copies.
TEST_F(CupsPrintingTest, AOnePageLandscapeJobOfThreeCopiesReachesThePrinter)
{
    storeChoice("QvIpp");
    XPrinterSettings s(m_spooler, *m_store);
    s.Refresh();
    ASSERT_EQ(s.GetPrinterName(), "QvIpp");
    const auto target = s.CreatePrinterDC(platform::DMORIENT_LANDSCAPE, 3);
    ASSERT_NE(target, nullptr);
    // The process id in the name tells this job's PDF from those that other runs left in the same
    // folder.
    const QString name = QStringLiteral("qvlandscape%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(target->Begin(name));
    const QSize page = target->PageSizePixels();
    EXPECT_GT(page.width(), page.height());
    // A bar along the top edge of the landscape page.
    target->Painter().fillRect(QRect(0, 0, page.width(), page.height() / 10), Qt::black);
    ASSERT_EQ(target->End(), 1);

    s.WriteRegistry();
    const auto stored = DevMode::fromBytes(*m_store->readBinary(kGroup, "DevMode"), "QvIpp");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->orientation, platform::DMORIENT_LANDSCAPE);
    EXPECT_EQ(stored->copies, 3);

    const QString kept = waitForKeptJob(name);
    ASSERT_FALSE(kept.isEmpty()) << "no job reached the printer";
    const QString info = cupsfixture::run("pdfinfo", {kept});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    // The printer's filter turns a landscape page onto its portrait paper, so
    // the bar runs along the long edge of the sheet it keeps.
    const QRect bar = darkArea(kept);
    // On Letter paper at 20 dpi the bar is about 17 pixels wide and up to 220 high. A page printed
    // as portrait would give about 170 wide and 22 high, and fail.
    EXPECT_GT(bar.height(), 3 * bar.width()) << "the page came out portrait";

    // This holds only while nothing else prints to QvIpp after the job above.
    const int job = lastJobId("QvIpp");
    const QString attributes = cupsfixture::run(
        "ipptool", {"-tv", QStringLiteral("ipp://127.0.0.1:%1/jobs/%2").arg(cupsfixture::server().port()).arg(job),
                    "get-job-attributes.test"});
    // The kept PDF has a single page whatever the copies, so their number is checked in the job's
    // attributes. The word boundary keeps 30 from passing as 3.
    EXPECT_TRUE(attributes.contains(QRegularExpression("copies \\(integer\\) = 3\\b"))) << attributes.toStdString();
}

}  // namespace
