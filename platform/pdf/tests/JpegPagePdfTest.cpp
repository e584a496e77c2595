/*
 * Writes real JPEG and PDF files into a temporary folder and reads them back with other programs,
 * so the tests judge the files and not the writer's own view of them. The fixture prepares one
 * small JPEG and the document texts; each of its tests sets the placement before it writes. The
 * qpdf and poppler command-line tools have to be installed, since a tool that cannot start yields
 * exit code -1 and fails the checks.
 */
#include "platform/pdf/JpegFileWriter.h"
#include "platform/pdf/JpegPagePdf.h"

#include "PdfReadBack.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;
using namespace pdftest;

namespace {

// Red rises with x, green with y, and blue follows a third pattern, so the picture holds real
// colour and does not pass for grey.
QImage testPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x ^ y) & 0xFF));
    return img;
}

class JpegPagePdfTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on the JPEG
    // being there.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        jpeg = dir.filePath("picture.jpg");
        ASSERT_TRUE(WriteJpegFile(testPicture(60, 30), jpeg, 90));
        content.jpegPath = jpeg;
        content.author = "Quorvane";
        content.creator = "Quorvane";
        content.title = QString::fromUtf8("Straße – café 日本");
    }

    QTemporaryDir dir;
    QString jpeg;
    JpegPagePdf content;
};

}  // namespace

TEST_F(JpegPagePdfTest, PageBoxAndImageMatrixMatchThePlacement)
{
    struct Case {
        PdfPageSettings s;
        int w, h, dpi;
    };
    // 600 x 300 pixels at 300 dpi are 144 x 72 points; centred on 612 x 792 that puts x at (612 -
    // 144) / 2 = 234 and y at (792 - 72) / 2 = 360. In the last case y is 595.224 - 2000 =
    // -1404.776. The pixel counts serve the placement only: the embedded JPEG stays 60 x 30 and is
    // stretched to the rectangle.
    const Case cases[] = {
        {{2, 1, 100, 1, 36, 36}, 600, 300, 300},   // (234, 360)-(378, 432)
        {{2, 1, 50, 0, 36, 36}, 600, 300, 300},    // (36, 720)-(108, 756)
        {{0, 0, 100, 1, 36, 36}, 2000, 2000, 72},  // A4 landscape, runs off the bottom
    };
    for (const Case& c : cases) {
        content.placement = PlaceImageOnPdfPage(c.s, c.w, c.h, c.dpi);
        const QString pdf = dir.filePath("placed.pdf");
        QString error;
        ASSERT_TRUE(WriteJpegPagePdf(content, pdf, &error)) << error.toStdString();
        const PageReadBack back = readPage(pdf, dir.path());
        const QList<double>& box = back.mediaBox;
        const QList<double>& m = back.matrix;
        // The lists come back empty when qpdf fails or a pattern is not found, so their sizes are
        // asserted before indexing.
        ASSERT_EQ(box.size(), 4);
        ASSERT_EQ(m.size(), 6);
        const PdfImagePlacement& p = content.placement;
        EXPECT_NEAR(box[0], 0, 1e-3);
        EXPECT_NEAR(box[1], 0, 1e-3);
        EXPECT_NEAR(box[2], p.page.width, 1e-3);
        EXPECT_NEAR(box[3], p.page.height, 1e-3);
        // A PDF image fills the unit square, so the matrix carries width and height on its
        // diagonal, no skew, and the lower-left corner in its last two numbers.
        EXPECT_NEAR(m[0], p.width, 1e-3);
        EXPECT_NEAR(m[1], 0, 1e-3);
        EXPECT_NEAR(m[2], 0, 1e-3);
        EXPECT_NEAR(m[3], p.height, 1e-3);
        EXPECT_NEAR(m[4], p.x, 1e-3);
        EXPECT_NEAR(m[5], p.y, 1e-3);
    }
    EXPECT_NEAR(PlaceImageOnPdfPage({2, 1, 100, 1, 36, 36}, 600, 300, 300).x, 234, 1e-6);
}

TEST_F(JpegPagePdfTest, EmbedsTheJpegUnchangedAndPassesQpdf)
{
    content.placement = PlaceImageOnPdfPage({}, 60, 30, 96);
    const QString pdf = dir.filePath("embed.pdf");
    ASSERT_TRUE(WriteJpegPagePdf(content, pdf));

    // qpdf also answers a non-zero code for mere warnings, so 0 means it had nothing to report.
    const ToolRun check = runTool("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();

    const QString prefix = dir.filePath("extracted");
    // With -j the tool writes a JPEG stream out as it is stored, which allows a byte-for-byte
    // comparison with the source file.
    ASSERT_EQ(runTool("pdfimages", {"-j", pdf, prefix}).exitCode, 0);
    const QByteArray extracted = readAll(prefix + "-000.jpg");
    ASSERT_FALSE(extracted.isEmpty());
    EXPECT_EQ(extracted, readAll(jpeg));
}

TEST_F(JpegPagePdfTest, RecordsAuthorCreatorAndNonAsciiTitle)
{
    content.placement = PlaceImageOnPdfPage({}, 60, 30, 96);
    const QString pdf = dir.filePath("info.pdf");
    ASSERT_TRUE(WriteJpegPagePdf(content, pdf));
    EXPECT_EQ(infoField(pdf, "Author"), "Quorvane");
    EXPECT_EQ(infoField(pdf, "Creator"), "Quorvane");
    EXPECT_EQ(infoField(pdf, "Title"), content.title);
}

TEST_F(JpegPagePdfTest, FailuresAnswerFalseAndLeaveTheTargetAlone)
{
    content.placement = PlaceImageOnPdfPage({}, 60, 30, 96);
    QString error;
    // The picture is good here, so the PDF is complete and the failure comes from opening the
    // target.
    EXPECT_FALSE(WriteJpegPagePdf(content, dir.filePath("missing/folder/out.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());

    const QString existing = dir.filePath("existing.pdf");
    {
        // The inner scope closes the file, so its contents are on disk before the writer runs.
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    // Now loading the picture fails, before the target is opened.
    content.jpegPath = dir.filePath("no-such.jpg");
    error.clear();
    EXPECT_FALSE(WriteJpegPagePdf(content, existing, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(existing), QByteArray("old contents"));

    const QString notJpeg = dir.filePath("not-a.jpg");
    {
        QFile f(notJpeg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("GIF89a and nothing else");
    }
    content.jpegPath = notJpeg;
    // No error pointer is given, so this also covers a failure whose text nobody wants.
    EXPECT_FALSE(WriteJpegPagePdf(content, existing));
    EXPECT_EQ(readAll(existing), QByteArray("old contents"));
}

TEST(JpegFileWriter, WritesColourAndGreyWithResolution)
{
    QTemporaryDir dir;
    QImage colour = testPicture(33, 17);
    colour.setDotsPerMeterX(11811);  // 300 dpi
    colour.setDotsPerMeterY(11811);
    const QString path = dir.filePath("c.jpg");
    ASSERT_TRUE(WriteJpegFile(colour, path, 95));
    QImage back(path);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), colour.size());
    EXPECT_FALSE(back.isGrayscale());
    // The file holds whole dots per inch, and one dpi is about 39.4 dots per metre, so the
    // tolerance is just over one dpi.
    EXPECT_NEAR(back.dotsPerMeterX(), 11811, 40);

    const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
    QByteArray bytes;
    ASSERT_TRUE(EncodeJpeg(grey, 95, &bytes));
    EXPECT_EQ(QImage::fromData(bytes, "JPEG").format(), QImage::Format_Grayscale8);

    QString error;
    // A null picture fails in the encoder, so no file may appear.
    EXPECT_FALSE(WriteJpegFile(QImage(), dir.filePath("e.jpg"), 95, &error));
    EXPECT_FALSE(QFile::exists(dir.filePath("e.jpg")));
    EXPECT_FALSE(WriteJpegFile(colour, dir.filePath("none/x.jpg"), 95, &error));
}
