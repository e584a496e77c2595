/*
 * Exchanges pictures with the clipboard in both directions, with the xclip program as the other
 * side. The program that owns the clipboard delivers its data on request, so the helpers keep
 * processing events while they wait; a blocking wait would leave xclip without an answer. One test
 * copies, reads the offer from outside and pastes it back, the other pastes what xclip offers. The
 * suite setup provides the GUI application and the image library before either runs.
 */
#include "imaging/XImage.h"

#include "ImageFileTestSupport.h"
#include "common/ImageFormats.h"
#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/PackedDib.h"
#include "platform/imaging/PngCodec.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs another program while this one keeps serving the clipboard.
QByteArray runServing(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty()) {
        // Closing the channel tells the program that its input has ended. Without it a program
        // that reads to the end would wait on.
        process.write(input);
        process.closeWriteChannel();
    }
    QElapsedTimer timer;
    timer.start();
    // Waits in slices of 10 ms with events handled in between. After 20 seconds the loop gives up
    // and the caller gets whatever output has arrived, possibly none.
    while (!process.waitForFinished(10) && timer.elapsed() < 20000)
        QCoreApplication::processEvents();
    return process.readAllStandardOutput();
}

// Waits until the clipboard offers the type (another program owns it).
bool waitForOffer(const QString& type)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        QCoreApplication::processEvents();
        // Our own offer from an earlier copy may carry the type as well.
        if (QGuiApplication::clipboard()->ownsClipboard())
            continue;
        // The offer is fetched anew on each round, since it changes when another program takes the
        // clipboard over.
        const QMimeData* offer = QGuiApplication::clipboard()->mimeData();
        if (offer && offer->hasFormat(type))
            return true;
    }
    return false;
}

class ImageClipboard : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The clipboard needs a GUI application on the harness's display.
        if (!QCoreApplication::instance()) {
            // QGuiApplication keeps references to argc and argv, so they are static like the
            // application itself and outlive this function.
            static int argc = 1;
            static char name[] = "imaging_screen_tests";
            static char* argv[] = {name, nullptr};
            static QGuiApplication app(argc, argv);
        }
        image_file_test::initializeImageLibrary();
    }
};

TEST_F(ImageClipboard, CopyThenPasteKeepsThePixelsAndOtherProgramsReadThem)
{
    auto image = image_file_test::makeImage(30, 20, 24, 50, IFT_PNG);
    image->CopyToClipboard();

    const QByteArray png = runServing("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
    const auto read = platform::DecodePng(png);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->width(), 30);
    // 90 bytes are 30 pixels of 3 bytes; any padding behind them is not compared.
    for (int y = 0; y < 20; ++y)
        ASSERT_EQ(0, std::memcmp(read->scanLine(y), image->m_pBitmap->constScanLine(y), 90)) << y;
    const QByteArray bmp = runServing("xclip", {"-selection", "clipboard", "-t", "image/bmp", "-o"});
    EXPECT_TRUE(platform::DecodeBmp(bmp));

    XImage pasted;
    ASSERT_TRUE(pasted.PasteFromClipboard());
    EXPECT_EQ(pasted.m_strTitle, "Clipboard Image");
    // The pasted picture counts as a BMP, although it was copied from one of type IFT_PNG.
    EXPECT_EQ(pasted.m_nFileType, IFT_BMP);
    EXPECT_TRUE(pasted.m_bHasAttachment);
    EXPECT_TRUE(image_file_test::samePixels(pasted, *image));

    QTemporaryDir dir;
    ASSERT_TRUE(pasted.WriteFile(dir.filePath("pasted.bmp")));
    const auto saved = platform::DecodeBmp(image_file_test::readFile(dir.filePath("pasted.bmp")));
    ASSERT_TRUE(saved);
    // The picture has only 50 colours, yet the pasted one is saved at 24 bits and not reduced to a
    // colour table.
    EXPECT_EQ(saved->bitCount(), 24);
}

TEST_F(ImageClipboard, PastesWhatAnotherProgramCopiedAndKeepsThePictureWhenThereIsNone)
{
    const QByteArray png = platform::EncodePng(platform::PackedDib::create(7, 5, 24)).value();
    // This xclip has to stay running while the test pastes, because it serves the data itself;
    // -quiet keeps it in the foreground.
    QProcess xclip;
    xclip.start("xclip", {"-quiet", "-selection", "clipboard", "-t", "image/png", "-i"});
    xclip.write(png);
    xclip.closeWriteChannel();
    ASSERT_TRUE(waitForOffer("image/png"));
    XImage pasted;
    ASSERT_TRUE(pasted.PasteFromClipboard());
    EXPECT_EQ(pasted.GetWidth(), 7);

    // Setting a text takes the clipboard away from xclip, so the picture is no longer on offer.
    // The failed paste must leave the earlier 7 pixel wide picture in place.
    QGuiApplication::clipboard()->setText("no picture here");
    EXPECT_FALSE(pasted.PasteFromClipboard());
    ASSERT_TRUE(pasted.m_pBitmap);
    EXPECT_EQ(pasted.GetWidth(), 7);
    xclip.kill();
    xclip.waitForFinished();
}

}  // namespace
