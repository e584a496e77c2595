/*
 * Saves an image as a PDF and reads the result back with external tools to check placement, the
 * embedded JPEG and the document fields. The fixture points the global temporary folder and PDF
 * settings at values of its own before each test and puts the old ones back afterwards. The
 * failure cases count the messages raised and look for files left behind.
 */
#include "imaging/XImage.h"

#include "platform/core/MessageRecorder.h"
#include "platform/pdf/tests/PdfReadBack.h"
#include "settings/ApplicationGlobals.h"
#include "settings/PdfSettings.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pdftest;

namespace {

class XImagePdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("temp"));
        g_szTempFolder = dir.filePath("temp");
        g_PdfSettings = PdfSettings{};
        g_PdfSettings.center = 1;

        platform::LibraryBitmap bitmap(600, 300, 24);
        // Red grows to the right and green downwards, so the JPEG has real content to compare.
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 600; ++x)
                bitmap.setPixelIndex(x, y, uint32_t((x * 255 / 600) << 16 | (y * 255 / 300) << 8 | 0x40));
        image.m_pBitmap = std::make_unique<platform::LibraryBitmap>(std::move(bitmap));
        image.UpdateInfo();
        image.m_nXResolution = 300;
        image.m_nYResolution = 300;
    }
    void TearDown() override
    {
        g_szTempFolder = savedTemp;
        g_PdfSettings = savedPdf;
    }

    QString temporaryJpeg() const { return g_szTempFolder + "/temp.jpg"; }

    // These initialisers run when the fixture is constructed, before SetUp overwrites the globals,
    // so they hold the values TearDown must restore.
    const QString savedTemp = g_szTempFolder;
    const PdfSettings savedPdf = g_PdfSettings;
    QTemporaryDir dir;
    XImage image;
};

}  // namespace

TEST_F(XImagePdfTest, EmbedsTheImagesOwnJpegOnAPlacedPage)
{
    const QString pdf = dir.filePath(QString::fromUtf8("Capture – Ärger 日本.pdf"));
    ASSERT_TRUE(image.SaveAsPdf(pdf));
    EXPECT_FALSE(QFile::exists(temporaryJpeg()));

    // 600 x 300 at 300 dpi, centred on Letter portrait.
    const PageReadBack page = readPage(pdf, dir.path());
    EXPECT_EQ(page.mediaBox, QList<double>({0, 0, 612, 792}));
    // 600 / 300 x 72 = 144 points wide and 72 high. The margins are (612 - 144) / 2 = 234 and (792
    // - 72) / 2 = 360.
    EXPECT_EQ(page.matrix, QList<double>({144, 0, 0, 72, 234, 360}));

    const QString ownJpeg = dir.filePath("own.jpg");
    ASSERT_TRUE(image.WriteFile(ownJpeg));
    const QString prefix = dir.filePath("extracted");
    ASSERT_EQ(runTool("pdfimages", {"-j", pdf, prefix}).exitCode, 0);
    // Equal bytes mean that the JPEG went into the PDF as it was, without being encoded a second
    // time.
    EXPECT_EQ(readAll(prefix + "-000.jpg"), readAll(ownJpeg));

    const ToolRun check = runTool("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_EQ(infoField(pdf, "Author"), "Quorvane");
    EXPECT_EQ(infoField(pdf, "Creator"), "Quorvane");
    EXPECT_EQ(infoField(pdf, "Title"), QString::fromUtf8("Capture – Ärger 日本"));
}

TEST_F(XImagePdfTest, AnImageWithoutResolutionCountsAs96Dpi)
{
    image.m_nXResolution = 0;
    g_PdfSettings.center = 0;
    const QString pdf = dir.filePath("no-resolution.pdf");
    ASSERT_TRUE(image.SaveAsPdf(pdf));
    const PageReadBack page = readPage(pdf, dir.path());
    // 600 / 96 x 72 = 450 and 300 / 96 x 72 = 225. Uncentred, the picture sits 36 points from the
    // left and top edges; PDF counts y from the bottom, hence the subtraction.
    EXPECT_EQ(page.matrix, QList<double>({450, 0, 0, 225, 36, 792 - 225 - 36}));
}

TEST_F(XImagePdfTest, FailuresAnswerFalseWithAMessageAndLeaveNoTemporaryPicture)
{
    platform::MessageRecorder messages;
    EXPECT_FALSE(image.SaveAsPdf(dir.filePath("no/such/folder/out.pdf")));
    EXPECT_EQ(messages.requests().size(), 1);
    EXPECT_FALSE(QFile::exists(temporaryJpeg()));

    // Without its picture no PDF is written at all.
    messages.clear();
    g_szTempFolder = dir.filePath("missing-temp");
    const QString pdf = dir.filePath("never.pdf");
    EXPECT_FALSE(image.SaveAsPdf(pdf));
    EXPECT_EQ(messages.requests().size(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
}
