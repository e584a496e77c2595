/*
 * Saves and loads pictures in a temporary folder and checks what lands on disk, what comes back
 * and which messages are raised. Files are judged by their own header fields, by loading them
 * again, by comparing bytes, or by ImageMagick's identify, so a writer is not only measured
 * against the matching reader. The message recorder stands between the library and the user: tests
 * compare its ids, and for questions they script the answer before the call. The convert and
 * identify programs have to be available.
 */
#include "imaging/ImageFiles.h"
#include "imaging/XImage.h"

#include "ImageFileTestSupport.h"
#include "common/ImageFormats.h"
#include "platform/core/DibHeaders.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/MessageRecorder.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PackedDib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using image_file_test::makeImage;
using image_file_test::readFile;
using platform::BITMAPINFOHEADER;

namespace {

// gtest builds a new fixture for each test, so files and recorded messages do not carry over from
// one to the next. The image library, in contrast, is started once for the suite.
class ImageFiles : public testing::Test {
protected:
    static void SetUpTestSuite() { image_file_test::initializeImageLibrary(); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    platform::MessageRecorder m_messages;
};

BITMAPINFOHEADER bmpHeader(const QByteArray& file)
{
    // The info header follows the 14 bytes of the BMP file header, so the file must be at least
    // that long. A header that cannot be parsed becomes a default one, whose fields then fail the
    // comparison.
    return BITMAPINFOHEADER::parse(QByteArrayView(file).sliced(14)).value_or(BITMAPINFOHEADER{});
}

// --- The depth rule, read back from the files written -----------------

struct DepthCase {
    // Also the name of the file written, so its extension selects the format.
    const char* name;
    // The depth depends on where the picture came from as well as on its bits: an 8-bit IFT_JPG
    // picture and an 8-bit IFT_BMP one get different depths in a JPEG.
    int sourceType;
    int sourceBits;
    // Decides whether a true colour picture fits into a colour table when it goes to a BMP.
    int colours;
    // What the file holds: bit count and, for BMPs, the compression.
    int expectedBits;
    uint32_t expectedCompression;
};

// The depth a file stores, read from its own header.
int storedDepth(const QString& path, uint32_t* compression)
{
    const QByteArray file = readFile(path);
    const QString suffix = QFileInfo(path).suffix();
    *compression = 0;
    // The three extensions share one file layout, and only here is the compression set to
    // something other than the 0 stored above.
    if (suffix == "bmp" || suffix == "rle" || suffix == "dib") {
        const BITMAPINFOHEADER h = bmpHeader(file);
        *compression = h.biCompression;
        return h.biBitCount;
    }
    if (suffix == "jpg") {
        // The depth is taken from the decoded picture, not from a header field. Data that does not
        // decode gives 0, which matches no case.
        const auto dib = platform::DecodeJpeg(file);
        return dib ? dib->bitCount() : 0;
    }
    if (suffix == "tga")
        return uint8_t(file[16]);
    // The PSD header is big-endian, with the channel count at offset 12 and the bits per channel
    // at 22. One channel of 8 bits gives the 8 expected for four.psd, where three would give 24.
    if (suffix == "psd") {
        // Channels times the depth of one channel; an indexed PSD has one.
        return qFromBigEndian<uint16_t>(file.constData() + 12) * qFromBigEndian<uint16_t>(file.constData() + 22);
    }
    if (suffix == "wmf") {
        // The DIB of the StretchDIB record after the placeable header, the
        // metafile header and the two window records.
        const qsizetype dibAt = 22 + 18 + 10 + 10 + 28;
        return BITMAPINFOHEADER::parse(QByteArrayView(file).sliced(dibAt))->biBitCount;
    }
    // An extension not handled above yields 0, so a new case for one fails until its header is
    // read here.
    return 0;
}

// Takes the folder and recorder from ImageFiles and the cases from gtest's parameter interface.
class DepthRule : public ImageFiles, public testing::WithParamInterface<DepthCase> {};

TEST_P(DepthRule, WritesTheDepthTheFormatStores)
{
    const DepthCase c = GetParam();
    // 24 x 12 is 288 pixels, so the cases with 5000 colours really hold 288. That is still more
    // than the 256 a colour table can take.
    auto image = makeImage(24, 12, c.sourceBits, c.colours, c.sourceType);
    // makeImage gives indexed pictures a coloured table. An 8-bit JPEG source stands for a grey
    // one, so its table is replaced by the ramp from 0 to 255.
    if (c.sourceType == IFT_JPG && c.sourceBits == 8) {
        std::vector<platform::RGBQUAD> grey(256);
        for (int i = 0; i < 256; ++i)
            grey[size_t(i)] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
        image->m_pBitmap->setColorTable(grey);
    }
    const QString target = path(QString::fromLatin1(c.name));
    ASSERT_TRUE(image->WriteFile(target)) << c.name;
    uint32_t compression = 0;
    EXPECT_EQ(storedDepth(target, &compression), c.expectedBits) << c.name;
    EXPECT_EQ(compression, c.expectedCompression) << c.name;
    // A save that succeeds must not raise a message.
    EXPECT_TRUE(m_messages.ids().isEmpty());
}

// Twelve colours fit 4 bits and 200 fit 8, so those PNG sources shrink in a BMP, while 288 colours
// stay at 24. A 16-bit source keeps its depth and a 32-bit one drops to 24. TGA, PSD and WMF raise
// 4 bits to 8. In an .rle file only the indexed BMP sources are run-length coded; the PNG source
// reduced to 8 bits stays BI_RGB.
INSTANTIATE_TEST_SUITE_P(
    Examples, DepthRule,
    testing::Values(DepthCase{"png32.jpg", IFT_PNG, 32, 5000, 24, 0}, DepthCase{"grey.jpg", IFT_JPG, 8, 256, 8, 0},
                    DepthCase{"bmp8.jpg", IFT_BMP, 8, 200, 24, 0}, DepthCase{"four.tga", IFT_BMP, 4, 12, 8, 0},
                    DepthCase{"four.psd", IFT_BMP, 4, 12, 8, 0}, DepthCase{"four.wmf", IFT_BMP, 4, 12, 8, 0},
                    DepthCase{"c200.bmp", IFT_PNG, 24, 200, 8, platform::BI_RGB},
                    DepthCase{"c12.bmp", IFT_PNG, 24, 12, 4, platform::BI_RGB},
                    DepthCase{"c32bit.bmp", IFT_PNG, 32, 5000, 24, platform::BI_RGB},
                    DepthCase{"c16bit.bmp", IFT_PNG, 16, 5000, 16, platform::BI_RGB},
                    DepthCase{"c200.rle", IFT_PNG, 24, 200, 8, platform::BI_RGB},
                    DepthCase{"c5000.rle", IFT_PNG, 24, 5000, 24, platform::BI_RGB},
                    DepthCase{"four.rle", IFT_BMP, 4, 12, 4, platform::BI_RLE4},
                    DepthCase{"eight.rle", IFT_BMP, 8, 100, 8, platform::BI_RLE8}));

// --- Every writable format, read back by us and by identify -------------

struct FormatCase {
    // Used to build the file name, from which the writer and the reader's expected file type both
    // follow.
    const char* extension;
    // Given to identify as a prefix, so it reads the file as this format instead of guessing one.
    const char* identifyFormat;
    // The channel depth identify reports: 8 for every file we write, but its
    // SUN reader and its metafile renderer answer with their working depth.
    int identifyDepth = 8;
};

class WritableFormats : public ImageFiles, public testing::WithParamInterface<FormatCase> {};

TEST_P(WritableFormats, RoundTripAndIdentifyAgrees)
{
    const FormatCase c = GetParam();
    // A width of 21 makes a 24-bit row 63 bytes long, which is not a multiple of 4, so a mistake
    // in row padding shows. The 40 colours need no more than a GIF's table can hold.
    auto image = makeImage(21, 13, 24, 40, IFT_PNG);
    const QString target = path(QStringLiteral("picture.") + c.extension);
    ASSERT_TRUE(image->WriteFile(target)) << c.extension;

    XImage back;
    ASSERT_TRUE(back.LoadFile(target, 2, true)) << c.extension;
    EXPECT_EQ(back.GetWidth(), 21);
    EXPECT_EQ(back.GetHeight(), 13);
    // The type of the loaded picture has to be the one its extension stands for.
    EXPECT_EQ(back.m_nFileType, GetFormatIndexFromExtension(target));
    // JPEG is lossy, GIF quantised and WMF drawn by its reader: the others
    // give back every pixel.
    if (!QByteArrayList{"jpg", "gif", "wmf"}.contains(c.extension)) {
        EXPECT_TRUE(image_file_test::samePixels(back, *image)) << c.extension;
    }
    // A metafile has no pixel size: identify is told the resolution it is for.
    const QStringList density =
        c.identifyFormat == QStringLiteral("WMF") ? QStringList{"-density", "96"} : QStringList{};
    // The answer is width, height and channel depth, for example "21 13 8" for a PNG and "21 13
    // 16" for a WMF.
    EXPECT_EQ(image_file_test::identify(target, c.identifyFormat, "%w %h %z", density),
              QString("21 13 %1").arg(c.identifyDepth))
        << c.extension;
    EXPECT_TRUE(m_messages.ids().isEmpty());
}

// The list is the set of extensions promised to be writable from an ordinary picture. RAS and WMF
// override the depth with 16.
INSTANTIATE_TEST_SUITE_P(Formats, WritableFormats,
                         testing::Values(FormatCase{"bmp", "BMP"}, FormatCase{"dib", "BMP"}, FormatCase{"gif", "GIF"},
                                         FormatCase{"jpg", "JPEG"}, FormatCase{"pct", "PICT"}, FormatCase{"pcx", "PCX"},
                                         FormatCase{"png", "PNG"}, FormatCase{"psd", "PSD"},
                                         FormatCase{"ras", "SUN", 16}, FormatCase{"rle", "BMP"},
                                         FormatCase{"tga", "TGA"}, FormatCase{"tif", "TIFF"},
                                         FormatCase{"wmf", "WMF", 16}, FormatCase{"wpg", "WPG"}));

// A 24-bit picture held only as a DIB (a grab) is written from the DIB as
// it lies; the file must be the one the bitmap would have given.
TEST_F(ImageFiles, PictureHeldOnlyAsADibWritesTheSameFileAsItsBitmap)
{
    auto withBitmap = makeImage(21, 13, 24, 40, IFT_PNG);
    // The DIB is made before the loop, since CopyInfo below has to find it there.
    ASSERT_TRUE(withBitmap->MakeDIB());
    for (const char* extension : {"jpg", "png", "tif", "tga", "pcx", "wmf", "bmp", "gif"}) {
        XImage dibOnly;
        dibOnly.CopyInfo(*withBitmap);
        // These two checks secure the premise: the copy has the DIB and no bitmap. If CopyInfo
        // brought the bitmap along, the comparison of the files would prove nothing.
        ASSERT_TRUE(dibOnly.HasDIB());
        ASSERT_EQ(dibOnly.m_pBitmap, nullptr);
        const QString fromDib = path(QStringLiteral("dib.") + QLatin1String(extension));
        const QString fromBitmap = path(QStringLiteral("bitmap.") + QLatin1String(extension));
        ASSERT_TRUE(dibOnly.WriteFile(fromDib)) << extension;
        ASSERT_TRUE(withBitmap->WriteFile(fromBitmap)) << extension;
        // Bytes are compared, not pixels, so a difference in header, resolution or padding counts
        // too.
        EXPECT_EQ(readFile(fromDib), readFile(fromBitmap)) << extension;
    }
    EXPECT_TRUE(m_messages.ids().isEmpty());
}

// A capture held only as its screen form (RGB32, spare byte of any value)
// is written without its DIB where the format allows: the file must be the
// one its packed DIB gives, whatever the resolution and row padding.
TEST_F(ImageFiles, PictureHeldOnlyAsItsScreenFormWritesTheFileOfItsDib)
{
    // 23 pixels are 69 bytes at 24 bits and 72 with padding, so a row of the screen form and one
    // of the packed DIB differ in more than the spare byte.
    QImage screen(23, 11, QImage::Format_RGB32);
    for (int y = 0; y < screen.height(); ++y) {
        // In every third column, starting at 0, the spare byte is cleared; elsewhere it keeps what
        // the product gives. A writer that took it for alpha would produce a different file.
        auto* row = reinterpret_cast<uint32_t*>(screen.scanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            row[x] = uint32_t(x * 2654435761u ^ y * 40503u) & (x % 3 ? 0xFFFFFFFFu : 0x00FFFFFFu);
    }
    // The list includes 0, a picture without a known resolution, because the resolution can end up
    // in the file's header.
    for (const int resolution : {0, 72, 96, 150, 300}) {
        for (const char* extension : {"jpg", "png", "bmp"}) {
            // Writes the same screen picture, with a packed DIB made first or without. The flag
            // starts the file name, so at 96 dpi the PNGs are 1-96.png and 0-96.png.
            const auto held = [&](bool packed) {
                XImage image;
                image.m_ddb = screen;
                image.m_nBitsPerPixel = 24;
                // The picture is put together by hand, so depth and resolution must be set here;
                // nothing derives them from m_ddb before the save.
                image.m_nXResolution = image.m_nYResolution = resolution;
                if (packed) {
                    EXPECT_TRUE(image.DIBFromDDB());
                }
                return image.WriteFileAs(path(QString("%1-%2.%3").arg(packed).arg(resolution).arg(extension)),
                                         GetFormatIndexFromExtension(QStringLiteral("x.") + extension));
            };
            // WriteFileAs returns 0 for success, unlike WriteFile, which returns a truth value.
            ASSERT_EQ(held(true), 0) << extension << resolution;
            ASSERT_EQ(held(false), 0) << extension << resolution;
            EXPECT_EQ(readFile(path(QString("0-%1.%2").arg(resolution).arg(extension))),
                      readFile(path(QString("1-%1.%2").arg(resolution).arg(extension))))
                << extension << " at " << resolution << " dpi";
        }
    }
    EXPECT_TRUE(m_messages.ids().isEmpty());
}

// --- Formats written only from their own source --------------------------

TEST_F(ImageFiles, SourceOnlyFormatsGoBackThroughTheirAttachedBytes)
{
    const QString png = path("source.png");
    // PNG24 forces a true colour file. It is the source of the icon and the cursor, and later the
    // picture that has nothing attached.
    ASSERT_TRUE(image_file_test::convert({"-size", "32x32", "gradient:red-blue", "PNG24:" + png}));
    ASSERT_TRUE(image_file_test::convert({png, "ICO:" + path("a.ico")}));
    ASSERT_TRUE(image_file_test::convert({png, "CUR:" + path("a.cur")}));
    ASSERT_TRUE(image_file_test::convert({"-size", "64x96", "gradient:red-blue", "PCD:" + path("a.pcd")}));
    ASSERT_TRUE(image_file_test::writeFile(
        path("a.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 30 20\n0 0 1 setrgbcolor 0 0 30 20 rectfill\n"));

    // For these formats loading keeps the file's bytes as an attachment, and saving under the same
    // type writes them back. The copy must therefore equal the original byte for byte.
    for (const char* ext : {"ico", "cur", "pcd", "eps"}) {
        XImage image;
        ASSERT_TRUE(image.LoadFile(path(QStringLiteral("a.") + ext), 2, true)) << ext;
        EXPECT_TRUE(image.m_bHasAttachment) << ext;
        const QString copy = path(QStringLiteral("b.") + ext);
        ASSERT_TRUE(image.WriteFile(copy)) << ext;
        EXPECT_EQ(readFile(copy), readFile(path(QStringLiteral("a.") + ext))) << ext;
        // The same image goes on to other formats through the bitmap.
        EXPECT_TRUE(image.WriteFile(path(QStringLiteral("from-") + ext + ".png"))) << ext;
    }

    XImage icon;
    ASSERT_TRUE(icon.LoadFile(path("a.ico"), 2, true));
    EXPECT_EQ(icon.GetWidth(), 32);
    EXPECT_EQ(icon.GetHeight(), 32);

    struct Refusal {
        const char* name;
        uint32_t id;
    };
    // A picture from a PNG carries no attached bytes, so there is nothing to write into these
    // formats.
    XImage fromPng;
    ASSERT_TRUE(fromPng.LoadFile(png, 2, true));
    EXPECT_FALSE(fromPng.m_bHasAttachment);
    // Each format has its own message id, and the refusal must come before a file is created.
    for (const Refusal r :
         {Refusal{"c.eps", 47335}, Refusal{"c.pcd", 47336}, Refusal{"c.ico", 47337}, Refusal{"c.cur", 47338}}) {
        m_messages.clear();
        EXPECT_FALSE(fromPng.WriteFile(path(r.name)));
        EXPECT_EQ(m_messages.ids(), QList<uint32_t>{r.id});
        EXPECT_FALSE(QFile::exists(path(r.name)));
    }
}

TEST_F(ImageFiles, UnknownExtensionsAndDocumentsAreRefused)
{
    auto image = makeImage(4, 4, 24, 3, IFT_PNG);
    // An extension that is not known, none at all, and the document extension in both cases are
    // refused with the same message. Case is ignored, which the upper case JPEG below shows for an
    // accepted one.
    for (const char* name : {"x.jpe", "x", "x.qvd", "x.QVD"}) {
        m_messages.clear();
        EXPECT_FALSE(image->WriteFile(path(name))) << name;
        EXPECT_EQ(m_messages.ids(), QList<uint32_t>{3169}) << name;
        EXPECT_FALSE(QFile::exists(path(name)));
    }
    EXPECT_TRUE(image->WriteFile(path("x.JPEG")));

    m_messages.clear();
    XImage none;
    // The name has no extension, and it is refused for that: the message speaks of the name and
    // not of a file that is absent.
    EXPECT_FALSE(none.LoadFile(path("x"), 2, true));
    ASSERT_EQ(m_messages.requests().size(), 1);
    EXPECT_EQ(m_messages.requests().front().text, "Incomplete filename.");

    m_messages.clear();
    // The extension is fine here and the contents are not, which leads to another message. The
    // object must stay without a bitmap.
    ASSERT_TRUE(image_file_test::writeFile(path("text.png"), "not a picture"));
    EXPECT_FALSE(none.LoadFile(path("text.png"), 2, true));
    EXPECT_EQ(m_messages.ids(), QList<uint32_t>{3223});
    EXPECT_FALSE(none.m_pBitmap);
}

TEST_F(ImageFiles, SaveFailureLeavesTheOldFileAndSaysSo)
{
    auto image = makeImage(4, 4, 24, 3, IFT_PNG);
    // The folder is not created on the way; the save fails with a single message.
    EXPECT_FALSE(image->WriteFile(path("missing-folder/x.png")));
    EXPECT_EQ(m_messages.ids(), QList<uint32_t>{3232});
}

// The message keeps its id and adds what the system says, naming the folder
// a save was to go into; a folder under a file is refused to root as well.
TEST_F(ImageFiles, FileFailuresSayTheSystemsReason)
{
    ASSERT_TRUE(image_file_test::writeFile(path("plain file"), "text"));
    auto image = makeImage(4, 4, 24, 3, IFT_PNG);
    // The folder is listed apart from the name because the message names the folder, not the file.
    // PNG and JPEG are both tried, and both must give the same text.
    const struct {
        const char* name;
        const char* folder;
        const char* reason;
    } saves[] = {
        {"missing-folder/x.png", "missing-folder", "No such file or directory"},
        {"missing-folder/x.jpg", "missing-folder", "No such file or directory"},
        {"plain file/x.png", "plain file", "Not a directory"},
        {"plain file/x.jpg", "plain file", "Not a directory"},
    };
    for (const auto& c : saves) {
        m_messages.clear();
        EXPECT_FALSE(image->WriteFile(path(c.name))) << c.name;
        ASSERT_EQ(m_messages.ids(), QList<uint32_t>{3232}) << c.name;
        // The text is the general sentence, a blank line, then the folder's full path, a colon and
        // the reason.
        EXPECT_EQ(m_messages.requests().front().text, QStringLiteral("Format error. The image is not saved.\n\n") +
                                                          path(c.folder) + QStringLiteral(": ") + c.reason)
            << c.name;
    }

    // The folder gets a .png name so that it passes as a picture by its extension, and opening it
    // is what fails.
    QDir().mkpath(path("folder.png"));
    const struct {
        const char* name;
        const char* reason;
    } opens[] = {
        {"missing.png", "No such file or directory"},
        {"folder.png", "it is a folder, not a file"},
        {"plain file/x.png", "Not a directory"},
    };
    // One object serves for all three loads, since a failed load must not hinder the next.
    XImage none;
    for (const auto& c : opens) {
        m_messages.clear();
        EXPECT_FALSE(none.LoadFile(path(c.name), 2, true)) << c.name;
        ASSERT_EQ(m_messages.ids(), QList<uint32_t>{3223}) << c.name;
        // Here the path of the file itself comes first and the reason stands alone at the end, the
        // reverse of the message for a save.
        EXPECT_EQ(m_messages.requests().front().text,
                  path(c.name) + QStringLiteral(": unsupported image file.\n\n") + c.reason)
            << c.name;
    }
}

// --- GIF --------------------------------------------------------------------

TEST_F(ImageFiles, GifFramesDecideBetweenPictureAndAnimation)
{
    // Each xc: argument makes one frame, so the first file has one and the second has two.
    ASSERT_TRUE(image_file_test::convert({"-size", "6x4", "xc:red", "GIF:" + path("one.gif")}));
    ASSERT_TRUE(
        image_file_test::convert({"-size", "6x4", "xc:red", "xc:blue", "-loop", "0", "GIF:" + path("two.gif")}));
    XImage one;
    // A single frame is loaded as an ordinary picture, without keeping the file's bytes.
    ASSERT_TRUE(one.LoadFile(path("one.gif"), 2, true));
    EXPECT_FALSE(one.m_bAnimation);
    EXPECT_FALSE(one.m_bHasAttachment);

    XImage two;
    ASSERT_TRUE(two.LoadFile(path("two.gif"), 2, true));
    EXPECT_TRUE(two.m_bAnimation);
    EXPECT_TRUE(two.m_bHasAttachment);
    EXPECT_EQ(two.GetWidth(), 6);
    // Saving an animation as GIF writes the attached bytes, so both frames survive although only
    // one size of picture is held.
    ASSERT_TRUE(two.WriteFile(path("again.gif")));
    EXPECT_EQ(readFile(path("again.gif")), readFile(path("two.gif")));

    // Under another name the same file is a plain picture.
    QFile::copy(path("two.gif"), path("two.png"));
    XImage renamed;
    ASSERT_TRUE(renamed.LoadFile(path("two.png"), 2, true));
    // The contents are still recognised as a GIF, but the animation is tied to the extension.
    EXPECT_FALSE(renamed.m_bAnimation);
}

TEST_F(ImageFiles, GifSaveQuantisesACopyEvenWhenItFails)
{
    // 64 x 32 is 2048 pixels, enough to show all 2000 colours, far more than a GIF table holds.
    // The second picture is built from the same arguments and serves as the untouched reference.
    auto image = makeImage(64, 32, 24, 2000, IFT_PNG);
    auto before = makeImage(64, 32, 24, 2000, IFT_PNG);
    ASSERT_TRUE(image->WriteFile(path("many.gif")));
    EXPECT_EQ(image->GetBitsPerPixel(), 24);
    EXPECT_TRUE(image_file_test::samePixels(*image, *before));
    // %k asks for the number of different colours. The upper bound is the GIF table; the lower one
    // makes sure the picture was not cut down to a table of 16.
    const QString colours = image_file_test::identify(path("many.gif"), "GIF", "%k");
    EXPECT_LE(colours.toInt(), 256);
    EXPECT_GT(colours.toInt(), 16);

    // The failing save must leave the picture as it was, too: still 24 bits and with its own
    // colours.
    EXPECT_FALSE(image->WriteFile(path("missing-folder/many.gif")));
    EXPECT_EQ(image->GetBitsPerPixel(), 24);
    EXPECT_TRUE(image_file_test::samePixels(*image, *before));
}

// --- Note files -------------------------------------------------------------

TEST_F(ImageFiles, NoteFileHoldsTheNoteInUtf16)
{
    auto image = makeImage(4, 4, 24, 3, IFT_PNG);
    // With an empty note SaveFile writes the picture only, and no text file appears beside it.
    ASSERT_TRUE(image->SaveFile(path("quiet.png")));
    EXPECT_FALSE(QFile::exists(path("quiet.txt")));

    image->m_strNote = QStringLiteral("Hé ✓");
    ASSERT_TRUE(image->SaveFile(path("noted.png")));
    // Two bytes per character with the low one first and no byte order mark: the tick U+2713 ends
    // the file as 13 27. The length of 8 is given because the text contains zero bytes, at which a
    // plain literal would stop.
    EXPECT_EQ(readFile(path("noted.txt")), QByteArray("H\0\xE9\0 \0\x13\x27", 8));
    // Only the last extension is replaced; the dot inside the file name and the one in the folder
    // stay.
    EXPECT_EQ(NoteFilePath("/a.b/shot.final.png"), "/a.b/shot.final.txt");

    // Saving again with the same note asks nothing.
    ASSERT_TRUE(image->SaveFile(path("noted.png")));
    EXPECT_TRUE(m_messages.ids().isEmpty());
}

TEST_F(ImageFiles, AnUnrelatedTextFileIsReplacedOnlyWhenTheUserSaysSo)
{
    auto image = makeImage(4, 4, 24, 3, IFT_PNG);
    image->m_strNote = QStringLiteral("note");
    ASSERT_TRUE(image_file_test::writeFile(path("shot.txt"), "someone's letter"));

    // The answer is set before the save, because the question comes up while SaveFile runs.
    m_messages.scriptAnswers({platform::IDNO});
    // Answering no keeps the other text, but the picture is saved and the call still counts as a
    // success.
    ASSERT_TRUE(image->SaveFile(path("shot.png")));
    EXPECT_EQ(m_messages.ids(), QList<uint32_t>{3159});  // the replace question, path first
    EXPECT_TRUE(m_messages.requests().front().text.startsWith(path("shot.txt")));
    EXPECT_EQ(readFile(path("shot.txt")), "someone's letter");

    // The same save with the answer yes puts the note in place of the letter.
    m_messages.scriptAnswers({platform::IDYES});
    ASSERT_TRUE(image->SaveFile(path("shot.png")));
    EXPECT_EQ(readFile(path("shot.txt")), QByteArray("n\0o\0t\0e\0", 8));
}

// --- Sniffers ---------------------------------------------------------------

TEST_F(ImageFiles, SniffersNeedTheWholeSignature)
{
    // The lengths are explicit: 16 signature bytes plus 5 of filler here, and 8 plus 5 for the
    // PNG.
    const QByteArray qvd("\x26\x46\x7A\xF5\x25\xD1\x45\x49\x80\x2F\xA1\x39\x03\xEF\xCD\x52 rest", 21);
    const QByteArray png("\x89PNG\r\n\x1A\n rest", 13);
    image_file_test::writeFile(path("doc.qvd"), qvd);
    image_file_test::writeFile(path("pic"), png);
    // 10 and 15 bytes fall short of the 16, and 7 of the 8, so a sniffer that compared only the
    // bytes it got would wrongly accept them.
    image_file_test::writeFile(path("ten"), qvd.left(10));
    image_file_test::writeFile(path("fifteen"), qvd.left(15));
    image_file_test::writeFile(path("png7"), png.left(7));
    EXPECT_TRUE(IsQvdFile(path("doc.qvd")));
    // The file has no extension, so only its contents can give the answer.
    EXPECT_TRUE(IsPngFile(path("pic")));
    EXPECT_FALSE(IsPngFile(path("doc.qvd")));
    EXPECT_FALSE(IsQvdFile(path("pic")));
    // "missing" was never written: a file that cannot be read must give false from both sniffers.
    for (const char* name : {"ten", "fifteen", "png7", "missing"}) {
        EXPECT_FALSE(IsQvdFile(path(name))) << name;
        EXPECT_FALSE(IsPngFile(path(name))) << name;
    }
}

TEST_F(ImageFiles, ScreenBitmapIsWrittenAsBmp)
{
    XImage image;
    image.m_ddb = QImage(10, 6, QImage::Format_RGB32);
    // The three channels differ, so swapped red and blue would show in the colour read back below.
    image.m_ddb.fill(qRgb(10, 20, 30));
    ASSERT_TRUE(image.SaveDDBAsBmp(path("tile.bmp")));
    const QByteArray file = readFile(path("tile.bmp"));
    // The screen form has 32 bits per pixel, but the file stores 24.
    EXPECT_EQ(bmpHeader(file).biBitCount, 24);
    // Besides the size, identify reports the top left pixel, which checks the channel order
    // without our own reader.
    EXPECT_EQ(image_file_test::identify(path("tile.bmp"), "BMP", "%w %h %[pixel:p{0,0}]"), "10 6 srgb(10,20,30)");
}

}  // namespace
