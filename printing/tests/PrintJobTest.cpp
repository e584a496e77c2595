/*
 * Runs print jobs against a recording target and checks the steps, bands, messages and progress
 * they leave, then tests the band functions on their own. A job first needs a printer, asks the
 * sheet unless mode 2 is given, and then cuts each page's tile into bands that stay within a byte
 * limit. The callback set with setOnImage runs in the middle of a job, which is how tests read the
 * progress dialog, cancel, or ask for a second print. Globals such as printImage and
 * printingDialog carry the running job's state.
 */
#include "imaging/XImage.h"
#include "platform/core/DibHeaders.h"
#include "printing/PrintBands.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XDialogPrinting.h"
#include "printing/tests/support/ImagePageTarget.h"
#include "printing/tests/support/PrintJobFixture.h"
#include "printing/tests/support/TestImages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Steps = QStringList;

// 0xRRGGBB with red the column and green the row, for images up to 256 x 256.
uint32_t positionColor(int x, int y)
{
    // Column 100, row 200 gives 0x64C800. A row of 256 or more would spill into the red byte, and
    // such a column past it.
    return uint32_t(x) << 16 | uint32_t(y) << 8;
}

// The source pixel a recorded band starts with, from its position colour.
QPoint bandOrigin(const RecordingPrintTarget::Image& band)
{
    const QRgb c = band.image.pixel(0, 0);
    return {qRed(c), qGreen(c)};
}

class PrintJobTest : public PrintJobFixture {};

// The image's pixels as Qt's own 32-bit image, colour table applied.
QImage wholeImage(const XImage& image, const std::function<uint32_t(int, int)>& value)
{
    QImage whole(image.m_nWidth, image.m_nHeight, QImage::Format_RGB32);
    // A 24-bit value is the colour itself; at the other depths it is an index into this table.
    const platform::RGBQUAD* table = image.GetColorTable();
    for (int y = 0; y < image.m_nHeight; ++y)
        for (int x = 0; x < image.m_nWidth; ++x) {
            const uint32_t v = value(x, y);
            whole.setPixel(x, y,
                           image.m_nBitsPerPixel == 24 ? 0xFF000000u | v
                                                       : qRgb(table[v].rgbRed, table[v].rgbGreen, table[v].rgbBlue));
        }
    return whole;
}

TEST_F(PrintJobTest, ATwoByThreeTilingPrintsColumnByColumnWithItsPageTexts)
{
    // A page unit equals an image pixel here, as both sides have 600 dpi, so 150 x 250 pixels need
    // two columns and three rows of 100 x 100.
    usePage(QSize(100, 100));
    auto image = MakeDibImage(150, 250, 24, 600, positionColor);
    g_PrintSettings.printOne.align = 0;
    QStringList pageTexts;
    // The text is read from inside the job, because the progress dialog is gone once PrintImage
    // returns.
    m_target->setOnImage(
        [&](const RecordingPrintTarget::Image&) { pageTexts.append(g_PrintState.printingDialog->PageText()); });

    EXPECT_EQ(m_job.PrintImage(image.get(), 2, 0), 1);

    // Beginning the job opens the first page, so six pages take five "page" steps.
    EXPECT_EQ(m_target->steps(), (Steps{"begin Quorvane", "page", "page", "page", "page", "page", "end"}));
    EXPECT_TRUE(m_sheets.runs.isEmpty()) << "mode 2 prints at once";
    EXPECT_TRUE(m_messages.ids().isEmpty());
    // The pages run down the left column first. The right column keeps the remaining 50 pixels of
    // width and the bottom row the remaining 50 of height.
    const QPoint origins[] = {{0, 0}, {0, 100}, {0, 200}, {100, 0}, {100, 100}, {100, 200}};
    const QSize sizes[] = {{100, 100}, {100, 100}, {100, 50}, {50, 100}, {50, 100}, {50, 50}};
    ASSERT_EQ(m_target->images().size(), 6);
    for (int p = 0; p < 6; ++p) {
        const auto& band = m_target->images()[p];
        EXPECT_EQ(band.page, p + 1);
        EXPECT_EQ(bandOrigin(band), origins[p]) << "page " << p + 1;
        EXPECT_EQ(band.size, sizes[p]) << "page " << p + 1;
        EXPECT_EQ(band.target, QRectF(QPointF(0, 0), QSizeF(sizes[p]))) << "page " << p + 1;
        EXPECT_EQ(pageTexts[p], QStringLiteral("Page %1 of 6").arg(p + 1));
    }
    EXPECT_TRUE(m_target->texts().isEmpty()) << "no header, footer or note over several pages";
}

TEST_F(PrintJobTest, ThePrintShowsTheImageAndPrinterAndTheProgramTitle)
{
    auto image = MakeSolidImage(10, 10, 96, 0xFF0000);
    // The path must be cut to the file name, and the ampersand must come back unchanged in the
    // dialog's text.
    image->m_strTitle = QStringLiteral("/home/ann/shots/shot & co.png");
    QStringList seen;
    m_target->setOnImage([&](const RecordingPrintTarget::Image&) {
        const XDialogPrinting* d = g_PrintState.printingDialog;
        seen = {d->windowTitle(), d->ImageText(), d->PrinterText(), d->PageText()};
    });
    m_job.PrintImage(image.get(), 2, 0);
    EXPECT_EQ(seen, (QStringList{"Quorvane", "Printing 'shot & co.png' on the",
                                 "Alpha on ipp://localhost/printers/Alpha", "Page 1 of 1"}));
    // Both globals point to widgets of the running job, so they have to be null again afterwards.
    EXPECT_EQ(g_PrintState.printingDialog, nullptr);
    EXPECT_EQ(g_PrintState.printMeter, nullptr);
}

TEST_F(PrintJobTest, CancelDuringTheSecondPageAbortsWithoutEndOrMessage)
{
    usePage(QSize(100, 100));
    auto image = MakeSolidImage(150, 250, 600, 0x00FF00);
    // The job would need six pages. Cancelling on the second must stop it before a third is
    // opened, so "abort" follows the single "page".
    m_target->setOnImage([&](const RecordingPrintTarget::Image& band) {
        if (band.page == 2)
            g_PrintState.printingDialog->reject();
    });
    m_job.PrintImage(image.get(), 2, 0);
    EXPECT_EQ(m_target->steps(), (Steps{"begin Quorvane", "page", "abort"}));
    EXPECT_TRUE(m_messages.ids().isEmpty());
}

TEST_F(PrintJobTest, PrinterFailuresAbortOrSayWhy)
{
    auto image = MakeSolidImage(150, 250, 600, 0x0000FF);
    struct Case {
        const char* name;
        std::function<void(RecordingPrintTarget&)> script;
        QSize page;
        Steps steps;
        QList<uint32_t> messages;
    };
    // A failed new page aborts silently, while a failed begin or end brings up a message. The two
    // end cases use a page of 1000 x 1000, which holds the whole image, so no further page is
    // asked for on the way.
    const Case cases[] = {
        {"a refused new page aborts",
         [](RecordingPrintTarget& t) { t.setNewPageFailsAt(2); },
         {100, 100},
         {"begin Quorvane", "abort"},
         {}},
        {"a refused begin says so", [](RecordingPrintTarget& t) { t.setBeginFails(true); }, {100, 100}, {}, {3145}},
        {"a full disk at the end",
         [](RecordingPrintTarget& t) { t.setEndResult(-4); },
         {1000, 1000},
         {"begin Quorvane", "end"},
         {3147}},
        {"no memory at the end",
         [](RecordingPrintTarget& t) { t.setEndResult(-5); },
         {1000, 1000},
         {"begin Quorvane", "end"},
         {3149}},
    };
    for (const Case& c : cases) {
        usePage(c.page);
        c.script(*m_target);
        m_messages.clear();
        m_job.PrintImage(image.get(), 2, 0);
        EXPECT_EQ(m_target->steps(), c.steps) << c.name;
        EXPECT_EQ(m_messages.ids(), c.messages) << c.name;
    }
}

TEST_F(PrintJobTest, WithoutAPrinterNothingStartsAndTheUserIsTold)
{
    auto image = MakeSolidImage(10, 10, 96, 0);
    // Mode 1 would open the sheet, but the check for a printer comes first, so the sheet is not
    // run either.
    m_spooler.setInstalled({});
    EXPECT_EQ(m_job.PrintImage(image.get(), 1, 0), 0);
    EXPECT_EQ(m_messages.ids(), QList<uint32_t>{3127});
    EXPECT_TRUE(m_sheets.runs.isEmpty());
    EXPECT_TRUE(m_target->steps().isEmpty());
}

TEST_F(PrintJobTest, ThePrintOneSheetComesFirstAndDecides)
{
    auto image = MakeSolidImage(10, 10, 96, 0);
    struct Case {
        PrintSheetAnswer answer;
        int result;
        Steps steps;
        QList<uint32_t> messages;
    };
    const Case cases[] = {
        {PrintSheetAnswer::Ok, 1, {"begin Quorvane", "end"}, {}},
        {PrintSheetAnswer::Cancel, 0, {}, {}},
        {PrintSheetAnswer::NoPrinter, 0, {}, {3127}},
    };
    for (const Case& c : cases) {
        // The target and the messages are emptied for each answer, so a refused print must show no
        // steps at all rather than those of the accepted one.
        m_target->clear();
        m_messages.clear();
        m_sheets.answer = c.answer;
        EXPECT_EQ(m_job.PrintImage(image.get(), 1, 0), c.result);
        EXPECT_EQ(m_target->steps(), c.steps);
        EXPECT_EQ(m_messages.ids(), c.messages);
        // Taking the entry out also shows that the sheet ran in this round, whatever its answer
        // was.
        EXPECT_EQ(m_sheets.runs.takeLast(), false) << "one image, not the list";
        // The image and the context are set for the sheet's sake and stay set, even when the
        // answer stops the print.
        EXPECT_EQ(g_PrintState.printImage, image.get());
        EXPECT_EQ(g_PrintState.printContext, kPrintContextImage);
    }
}

TEST_F(PrintJobTest, PrintAllPrintsEveryListedImageInItsOwnJobUntilCancelled)
{
    std::vector<std::unique_ptr<XImage>> images;
    for (uint32_t color : {0xFF0000u, 0x00FF00u, 0x0000FFu}) {
        images.push_back(MakeSolidImage(20, 20, 96, color));
        g_PrintState.printList.append(images.back().get());
    }
    QStringList pageTexts;
    m_target->setOnImage(
        [&](const RecordingPrintTarget::Image&) { pageTexts.append(g_PrintState.printingDialog->PageText()); });
    m_job.PrintAllImages();
    // One sheet serves the whole list, while each image gets a begin and an end of its own.
    EXPECT_EQ(m_sheets.runs, QList<bool>{true});
    EXPECT_EQ(m_target->steps(), (Steps{"begin Quorvane", "end", "begin Quorvane", "end", "begin Quorvane", "end"}));
    EXPECT_EQ(pageTexts,
              (QStringList{"Page 1 of 1, Image 1 of 3", "Page 1 of 1, Image 2 of 3", "Page 1 of 1, Image 3 of 3"}));
    EXPECT_TRUE(g_PrintState.printList.isEmpty());

    // The first run emptied the list, so it is filled again. The images themselves still belong to
    // the vector.
    for (const auto& image : images)
        g_PrintState.printList.append(image.get());
    m_target->clear();
    // The cancel comes during the second image's job: the first is already complete, the second
    // aborts, and the third never begins. The list is emptied all the same.
    m_target->setOnImage([&](const RecordingPrintTarget::Image&) {
        if (g_PrintState.printImage == images[1].get())
            g_PrintState.printingDialog->reject();
    });
    m_job.PrintAllImages();
    EXPECT_EQ(m_target->steps(), (Steps{"begin Quorvane", "end", "begin Quorvane", "abort"}));
    EXPECT_TRUE(m_messages.ids().isEmpty());
    EXPECT_TRUE(g_PrintState.printList.isEmpty());
}

TEST_F(PrintJobTest, PrintAllOfAnEmptyListOrACancelledSheetPrintsNothing)
{
    m_job.PrintAllImages();
    EXPECT_TRUE(m_sheets.runs.isEmpty()) << "no sheet for an empty list";

    auto image = MakeSolidImage(20, 20, 96, 0);
    // The same image listed twice counts as two entries, as the printCount of 2 shows.
    g_PrintState.printList = {image.get(), image.get()};
    m_sheets.answer = PrintSheetAnswer::Cancel;
    m_job.PrintAllImages();
    EXPECT_EQ(m_sheets.runs, QList<bool>{true});
    EXPECT_EQ(g_PrintState.printCount, 2);
    EXPECT_TRUE(g_PrintState.printList.isEmpty());
    EXPECT_TRUE(m_target->steps().isEmpty());
}

TEST_F(PrintJobTest, APrintAskedForWhileOneRunsIsRefusedAndTheRunningOneKeepsItsImage)
{
    auto first = MakeSolidImage(20, 20, 96, 0xFF0000);
    auto second = MakeSolidImage(20, 20, 96, 0x0000FF);
    QList<int> nested;
    m_target->setOnImage([&](const RecordingPrintTarget::Image&) {
        nested.append(m_job.PrintImage(second.get(), 2, 0));
        // The list is filled before the nested call, so that call is turned away because a print
        // is running and not because there is nothing to print.
        g_PrintState.printList = {second.get()};
        m_job.PrintAllImages();
    });
    m_job.PrintImage(first.get(), 2, 0);
    // A single 0 shows that the callback ran once and that its PrintImage was refused; the job's
    // one band still carries the first image's red.
    EXPECT_EQ(nested, QList<int>{0});
    EXPECT_EQ(m_target->steps(), (Steps{"begin Quorvane", "end"}));
    ASSERT_EQ(m_target->images().size(), 1);
    EXPECT_EQ(m_target->images()[0].image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(g_PrintState.printImage, first.get());
    EXPECT_FALSE(g_PrintState.printRunning);
}

TEST_F(PrintJobTest, AnImageWithoutResolutionPrintsAt96Dpi)
{
    auto image = MakeSolidImage(96, 48, 0, 0x808080);
    g_PrintSettings.printOne.align = 0;
    m_job.PrintImage(image.get(), 2, 0);
    ASSERT_EQ(m_target->images().size(), 1);
    // 96 pixels at 96 dpi are one inch, or 600 units on this printer, and 48 pixels are 300.
    EXPECT_EQ(m_target->images()[0].target, QRectF(0, 0, 600, 300));
}

TEST_F(PrintJobTest, AnArgbPicturePrintsOverWhite)
{
    XImage picture;
    picture.m_nWidth = 2;
    picture.m_nHeight = 1;
    picture.m_nBitsPerPixel = 32;
    picture.m_nXResolution = picture.m_nYResolution = 96;
    ASSERT_TRUE(picture.AllocHeader());
    // Two pixels of four bytes fill the 8 bytes exactly. With a single row, the order of rows in
    // memory plays no part.
    picture.m_hDibBits = platform::MemoryBlock::allocate(8);
    // The first pixel is fully transparent black: it would print black if its alpha were ignored.
    // The second is opaque red and must stay as it is.
    const uint32_t pixels[2] = {0x00000000u, 0xFFFF0000u};
    std::memcpy(picture.m_hDibBits.data(), pixels, 8);
    m_job.PrintImage(&picture, 2, 0);
    ASSERT_EQ(m_target->images().size(), 1);
    const QImage& band = m_target->images()[0].image;
    EXPECT_EQ(band.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(band.pixel(1, 0), qRgb(255, 0, 0));
}

// Each strip is one tile of a page large enough to hold it whole.
TEST_F(PrintJobTest, StripsBeyondTheBandLimitPrintWholeInBoundedBands)
{
    usePage(QSize(250000, 400000));
    g_PrintSettings.printOne.align = 0;
    for (const QSize strip : {QSize(200000, 1), QSize(1, 200000), QSize(3, 300000)}) {
        m_target->clear();
        auto image = MakeSolidImage(strip.width(), strip.height(), 600, 0x123456);
        m_job.PrintImage(image.get(), 2, 0);
        QRectF covered;
        int64_t pixels = 0;
        for (const auto& band : m_target->images()) {
            // Because of the shared columns a band can be one column wider than the plan counted,
            // such as 502 instead of 501, so the limit is checked with one column less.
            const int64_t oneColumnLess = platform::GetDibStride(24 * int64_t(band.size.width() - 1));
            EXPECT_LE(band.size.height() * oneColumnLess, kBandLimitBytes);
            // Uniting rectangles gives just their outer bounds, which would hide a hole in the
            // middle. The pixel count catches that, and it may exceed the image's own because
            // neighbouring bands repeat a column.
            covered |= band.target;
            pixels += int64_t(band.size.width()) * band.size.height();
        }
        EXPECT_EQ(covered, QRectF(QPointF(0, 0), QSizeF(strip))) << strip.width() << "x" << strip.height();
        EXPECT_GE(pixels, int64_t(strip.width()) * strip.height());
        EXPECT_EQ(m_target->steps(), (Steps{"begin Quorvane", "end"}));
    }
}

TEST_F(PrintJobTest, ProgressOfALargeImageRisesToHundredWithOneMeterRepaintPerChange)
{
    usePage(QSize(6000, 6000));
    auto image = MakeSolidImage(6000, 6000, 600, 0xFFFFFF);
    // The image takes 6000 x 6000 x 3 = 108 million bytes, so the recorder is told not to keep the
    // bands' pixels.
    m_target->setKeepImages(false);
    QList<int> percents;
    int paints = 0;
    struct PaintCounter : QObject {
        int& paints;
        explicit PaintCounter(int& p) : paints(p) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            // Returning false lets the event go on to the meter, so counting doesn't stop it from
            // painting.
            return false;
        }
    } counter(paints);
    m_target->setOnImage([&](const RecordingPrintTarget::Image&) {
        // The meter exists only while the job runs, so the first band is the earliest moment at
        // which the callback can attach the counter.
        if (percents.isEmpty())
            g_PrintState.printMeter->installEventFilter(&counter);
        percents.append(g_PrintState.printPercent);
    });
    m_job.PrintImage(image.get(), 2, 0);
    ASSERT_GT(percents.size(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_GE(percents.first(), 0);
    EXPECT_EQ(percents.last(), 100);
    // More bands than percent steps are printed, so several bands share one value and must cause
    // no repaint. Counting starts at the first band, hence the difference rather than 100.
    EXPECT_EQ(paints, percents.last() - percents.first());
}

TEST(PrintBands, TheBandCountKeepsEachBufferWithinTheLimit)
{
    struct Case {
        int width;
        int height;
        int bits;
        BandPlan plan;
    };
    // A trial width is the image width divided by the columns, plus one. For 4 x 65536 at 24 bits,
    // one column needs 16 bytes a row and two need 12, both too much; three need 8, or 524288
    // bytes. The columns stop at the image's width, and after that the rows are cut: 655350 / 8
    // gives 81918.
    const Case cases[] = {
        // Rows of 4 bytes: 163837 of them take 655348 bytes; one more passes
        // 655350 (not 655360), and no split of three columns helps.
        {3, 163837, 8, {1, 163837}},
        {3, 163838, 8, {3, 163837}},
        // One row of 218449 + 1 pixels takes 655348 bytes, of 218450 + 1 655352.
        {218448, 1, 24, {1, 1}},
        {218449, 1, 24, {2, 1}},
        {1000, 1000, 8, {2, 1000}},
        {4, 65536, 24, {3, 65536}},
        {1, 200000, 24, {1, 81918}},
        {3, 200000, 24, {3, 81918}},
        {0, 0, 24, {1, 1}},
    };
    for (const Case& c : cases) {
        const BandPlan plan = ComputeBandCount(c.width, c.height, c.bits);
        EXPECT_EQ(plan.columns, c.plan.columns) << c.width << "x" << c.height;
        EXPECT_EQ(plan.rowsPerGroup, c.plan.rowsPerGroup) << c.width << "x" << c.height;
    }
}

TEST(PrintBands, CopiesPixelsOfEveryDepthFromOddOffsetsTopDown)
{
    for (const int bits : {1, 4, 8, 24}) {
        // The mask keeps a value inside the depth's range: 1 at 1 bit, 15 at 4 bits, 255 at 8
        // bits.
        const uint32_t mask = bits == 24 ? 0xFFFFFF : (1u << bits) - 1;
        const auto value = [mask](int x, int y) { return uint32_t(x * 7 + y * 13 + x * y) & mask; };
        auto image = MakeDibImage(37, 9, bits, 96, value);
        // Column 5 starts inside a byte at 1 and 4 bits, so the copy has to shift pixels and
        // cannot simply move bytes.
        const int x = 5, row0 = 3, w = 13, h = 5;  // rows 3 to 7 from the bottom
        const int stride = int(platform::GetDibStride(int64_t(bits) * w));
        // The buffer starts as 0xAA, so padding that the copy leaves alone fails the check for
        // zero.
        std::vector<uint8_t> buffer(size_t(stride * h), 0xAA);
        CopyBandPixels(*image, buffer.data(), x, row0, w, h);
        for (int r = 0; r < h; ++r) {
            // The buffer's first row is the highest of the five: r = 0 is row 7 from the bottom,
            // which is 9 - 1 - 7 = 1 from the top.
            const int sourceY = 9 - 1 - (row0 + h - 1 - r);  // from the top
            const uint8_t* row = buffer.data() + r * stride;
            for (int k = 0; k < w; ++k) {
                uint32_t got = 0;
                switch (bits) {
                case 1:
                    // The leftmost pixel sits in the highest bit, so k = 0 shifts by 7 and k = 7
                    // by 0.
                    got = (row[k / 8] >> (7 - k % 8)) & 1;
                    break;
                case 4:
                    got = k % 2 ? row[k / 2] & 0x0F : row[k / 2] >> 4;
                    break;
                case 8:
                    got = row[k];
                    break;
                default:
                    // The bytes lie in the order blue, green, red, and together they give 0xRRGGBB
                    // again.
                    got = uint32_t(row[3 * k]) | uint32_t(row[3 * k + 1]) << 8 | uint32_t(row[3 * k + 2]) << 16;
                }
                ASSERT_EQ(got, value(x + k, sourceY)) << bits << " bits, row " << r << ", column " << k;
            }
            // At 24 bits, 13 pixels use 39 of the 40 bytes, leaving one byte of padding; at 1 bit
            // they use 2 of 4. Spare bits in the last used byte are not compared.
            const int used = (bits * w + 7) / 8;
            for (int b = used; b < stride; ++b)
                ASSERT_EQ(row[b], 0) << bits << " bits: the padding is cleared";
        }
    }
}

// Nearest-pixel scaling of every depth: a tile in one band at an odd scale,
// and a picture cut into several bands at a scale whose band edges fall on
// whole page pixels, land exactly as Qt draws the whole image at once.
TEST(PrintBands, BandsPrintTheSamePixelsAsTheWholeImageDrawnAtOnce)
{
    struct Case {
        int bits;
        QSize image;
        QRect tile;  // x, rows from the bottom, width, height
        PrintScale scale;
        int bands;
    };
    const Case cases[] = {
        {1, {45, 31}, {3, 5, 37, 23}, {1.73, 2.31}, 1},   {4, {45, 31}, {3, 5, 37, 23}, {0.61, 1.37}, 1},
        {8, {45, 31}, {3, 5, 37, 23}, {2.47, 0.83}, 1},   {24, {45, 31}, {3, 5, 37, 23}, {1.73, 2.31}, 1},
        {8, {1500, 1000}, {0, 0, 1500, 1000}, {2, 2}, 3}, {24, {301, 3000}, {0, 0, 301, 3000}, {2, 2}, 5},
        {24, {45, 31}, {3, 5, 37, 23}, {0.37, 0.59}, 1},
    };
    const QPoint at(7, 11);
    for (const Case& c : cases) {
        const uint32_t mask = c.bits == 24 ? 0xFFFFFF : (1u << c.bits) - 1;
        const auto value = [mask](int x, int y) { return uint32_t(x * 0x010307 + y * 0x0B0503 + (x ^ y)) & mask; };
        auto image = MakeDibImage(c.image.width(), c.image.height(), c.bits, 96, value);
        // This makes sure that a case really runs with the number of bands it is meant for, even
        // if the limit changes.
        ASSERT_EQ(ComputeBandCount(c.tile.width(), c.tile.height(), c.bits).columns, c.bands);
        // Fractions are dropped: 1.73 x 37 gives 64 and 2.31 x 23 gives 53.
        const QSize drawn(int(c.scale.x * c.tile.width()), int(c.scale.y * c.tile.height()));
        // The margin on all four sides stays white in the reference, so a band that paints outside
        // its tile shows up in the comparison.
        const QSize pageSize = drawn + QSize(2 * at.x(), 2 * at.y());

        QImage bandedPage = WhitePage(pageSize);
        ImagePageTarget banded(bandedPage);
        banded.Begin(QString());
        PrintImageBands(banded, *image, c.scale, at, c.tile.x(), c.tile.y(), c.tile.width(), c.tile.height());
        banded.End();

        QImage wholePage = WhitePage(pageSize);
        ImagePageTarget whole(wholePage);
        whole.Begin(QString());
        // The tile counts its rows from the bottom and QImage from the top: 31 - 5 - 23 = 3.
        const int topRow = c.image.height() - c.tile.y() - c.tile.height();
        whole.Painter().drawImage(QRect(at, drawn), wholeImage(*image, value),
                                  QRect(c.tile.x(), topRow, c.tile.width(), c.tile.height()));
        whole.End();

        EXPECT_EQ(bandedPage, wholePage) << c.bits << " bits, " << c.image.width() << "x" << c.image.height() << " at "
                                         << qPrintable(QString::number(c.scale.x)) << "x"
                                         << qPrintable(QString::number(c.scale.y));
    }
}

TEST_F(PrintJobTest, AStripInThreeBandsOverlapsEachNeighbourByOneColumn)
{
    // 1500 columns of 1000 rows at 8 bits need three bands of 501 columns.
    usePage(QSize(5000, 5000));
    g_PrintSettings.printOne.align = 0;
    // Each column's value is its number modulo 256, so the first pixel of a band tells which
    // column it came from: 500 gives 244 and 1001 gives 233.
    auto image = MakeDibImage(1500, 1000, 8, 600, [](int x, int) { return uint32_t(x % 256); });
    m_job.PrintImage(image.get(), 2, 0);
    ASSERT_EQ(m_target->images().size(), 3);
    // The first band ends with column 500, where the second starts, and the second ends with
    // column 1001, where the third starts. The widths add up to 1502, the 1500 columns plus the
    // two shared ones.
    const int starts[] = {0, 500, 1001};
    const int widths[] = {501, 502, 499};
    for (int b = 0; b < 3; ++b) {
        const auto& band = m_target->images()[b];
        EXPECT_EQ(band.target, QRectF(starts[b], 0, widths[b], 1000)) << "band " << b;
        EXPECT_EQ(qGray(band.image.pixel(0, 0)), starts[b] % 256) << "band " << b;
    }
}

}  // namespace
