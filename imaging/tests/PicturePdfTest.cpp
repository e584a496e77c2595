/*
 * Writes a JPEG picture into PDF files and reads them back to check page size, picture placement,
 * document fields and failures. The page settings travel through the global g_PdfSettings, not as
 * arguments, so the placement test sets the global before it calls WritePicturePdf, and the
 * fixture puts it back afterwards.
 */
#include "imaging/PicturePdf.h"

#include "platform/core/MessageRecorder.h"
#include "platform/pdf/JpegFileWriter.h"
#include "platform/pdf/tests/PdfReadBack.h"
#include "settings/PdfSettings.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pdftest;

namespace {

class PicturePdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        jpeg = dir.filePath("picture.jpg");
        QImage picture(60, 30, QImage::Format_RGB32);
        picture.fill(qRgb(30, 120, 210));
        ASSERT_TRUE(platform::WriteJpegFile(picture, jpeg, 90));
    }
    void TearDown() override { g_PdfSettings = saved; }

    // Copied when the fixture object is built, before SetUp and the test body can change the
    // global; TearDown depends on that.
    PdfSettings saved = g_PdfSettings;
    QTemporaryDir dir;
    QString jpeg;
};

}  // namespace

TEST_F(PicturePdfTest, PlacesThePictureByTheSettingsGroup)
{
    struct Case {
        const char* name;
        PdfSettings settings;
        int width, height, dpi;
        QList<double> mediaBox, matrix;
    };
    auto settings = [](int paper, int orientation, int scale, int center, int left, int top) {
        PdfSettings s;
        s.paper = paper;
        s.orientation = orientation;
        s.scale = scale;
        s.center = center;
        s.leftMargin = left;
        s.topMargin = top;
        return s;
    };
    // Matrices are in points, 72 to the inch, from the bottom left corner. Letter: 600 pixels at
    // 300 dpi are 2 inches or 144 points, so x is (612 - 144) / 2 = 234. At the margins, y is 792
    // - 36 - 36 = 720. With no resolution, 96 pixels become 72 points, as at 96 dpi. The oversized
    // picture starts at the page's top left instead of at the centred x of -194.
    const Case cases[] = {
        {"Letter, centred", settings(2, 1, 100, 1, 36, 36), 600, 300, 300, {0, 0, 612, 792}, {144, 0, 0, 72, 234, 360}},
        {"half size at the margins",
         settings(2, 1, 50, 0, 36, 36),
         600,
         300,
         300,
         {0, 0, 612, 792},
         {72, 0, 0, 36, 36, 720}},
        {"A4 landscape, no resolution",
         settings(0, 0, 100, 0, 10, 20),
         96,
         48,
         0,
         {0, 0, 841.824, 595.224},
         {72, 0, 0, 36, 10, 595.224 - 36 - 20}},
        {"Legal, larger than the page",
         settings(1, 1, 100, 1, 0, 0),
         1000,
         1200,
         72,
         {0, 0, 612, 1008},
         {1000, 0, 0, 1200, 0, 1008 - 1200}},
    };
    for (const Case& c : cases) {
        g_PdfSettings = c.settings;
        const QString pdf = dir.filePath("placed.pdf");
        ASSERT_TRUE(WritePicturePdf(jpeg, c.width, c.height, c.dpi, pdf)) << c.name;
        const PageReadBack back = readPage(pdf, dir.path());
        ASSERT_EQ(back.mediaBox.size(), 4) << c.name;
        ASSERT_EQ(back.matrix.size(), 6) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(back.mediaBox[i], c.mediaBox[i], 1e-3) << c.name << " box " << i;
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(back.matrix[i], c.matrix[i], 1e-3) << c.name << " matrix " << i;

        // The settings are not passed here either: the size must follow the global set above and
        // agree with the MediaBox.
        float width = 0, height = 0;
        GetPdfPageSize(width, height);
        EXPECT_FLOAT_EQ(width, float(c.mediaBox[2])) << c.name;
        EXPECT_FLOAT_EQ(height, float(c.mediaBox[3])) << c.name;
    }
}

TEST_F(PicturePdfTest, NamesTheProductAndTakesTheTitleFromTheFileName)
{
    const QString pdf = dir.filePath(QString::fromUtf8("Überblick – 日本.v2.pdf"));
    ASSERT_TRUE(WritePicturePdf(jpeg, 60, 30, 96, pdf));
    EXPECT_EQ(infoField(pdf, "Author"), "Quorvane");
    EXPECT_EQ(infoField(pdf, "Creator"), "Quorvane");
    // Only the last suffix is dropped, so .v2 stays in the title, and the characters outside ASCII
    // must survive.
    EXPECT_EQ(infoField(pdf, "Title"), QString::fromUtf8("Überblick – 日本.v2"));
    EXPECT_EQ(runTool("qpdf", {"--check", pdf}).exitCode, 0);
}

TEST_F(PicturePdfTest, AFailureIsShownAndAnsweredFalse)
{
    platform::MessageRecorder messages;
    const QString existing = dir.filePath("existing.pdf");
    {
        // The inner block closes the file, so its contents are written out before the call.
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    EXPECT_FALSE(WritePicturePdf(dir.filePath("missing.jpg"), 60, 30, 96, existing));
    EXPECT_EQ(readAll(existing), QByteArray("old contents"));
    EXPECT_FALSE(WritePicturePdf(jpeg, 60, 30, 96, dir.filePath("no/such/folder/x.pdf")));
    // One message for the missing picture and one for the missing folder.
    ASSERT_EQ(messages.requests().size(), 2);
    for (const platform::MessageRequest& r : messages.requests()) {
        EXPECT_EQ(r.type & platform::MB_ICONMASK, platform::MB_ICONEXCLAMATION);
        EXPECT_TRUE(r.text.contains("PDF")) << r.text.toStdString();
    }
}
