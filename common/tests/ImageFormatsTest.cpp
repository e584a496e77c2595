/*
 * These tests pin the tables that tie a file extension to a type number, a type number to the bits
 * per pixel it is saved with, and a type number to a code of the image library. The last test
 * joins the extension lookup with the flags in g_FileDialogState, which decide whether a known
 * image file is shown. That state is global, so the test restores it at its end.
 */
#include "common/ImageFormats.h"

#include "settings/FileDialogState.h"

#include <gtest/gtest.h>

TEST(ImageFormats, ExtensionsMapToTheirTypeNumbers)
{
    struct Case {
        const char16_t* path;
        int expected;
    };
    const Case cases[] = {
        {u"photo.JPEG", IFT_JPG},
        {u"photo.jpeg", IFT_JPG},
        {u"a.jpg", IFT_JPG},
        {u"/x/Doc.QVD", IFT_QVD},
        {u"a.bmp", IFT_BMP},
        {u"/x/y.tar.tif", IFT_TIF},
        {u"icon.ico", IFT_ICO},
        {u"noext", IFT_UNKNOWN},
        {u"a.tiff", IFT_UNKNOWN},
        {u"a.", IFT_UNKNOWN},
        {u"", IFT_UNKNOWN},
        // Dots in folder names are not extensions, nor is a leading dot.
        {u"/pics.jpg/readme", IFT_UNKNOWN},
        {u"/x/.bmp", IFT_UNKNOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFormatIndexFromExtension(QStringView(c.path)), c.expected)
            << QString::fromUtf16(c.path).toStdString();
}

TEST(ImageFormats, BitsPerPixelFollowWhatEachFormatStores)
{
    struct Case {
        int format, source, bits, expected;
    };
    // Odd depths are rounded up to one the format has: 2 or 3 bits become 4, and 6 become 8. 32
    // bits come down to 24. The source matters for JPG: 8 bits stay 8 when the source is a JPG
    // too, but become 24 when it is a PNG.
    const Case cases[] = {
        {IFT_BMP, IFT_BMP, 2, 4},   {IFT_BMP, IFT_BMP, 6, 8},   {IFT_BMP, IFT_BMP, 32, 24}, {IFT_BMP, IFT_BMP, 16, 16},
        {IFT_GIF, IFT_BMP, 24, 8},  {IFT_WPG, IFT_BMP, 4, 4},   {IFT_PSD, IFT_BMP, 1, 8},   {IFT_TGA, IFT_BMP, 4, 8},
        {IFT_WMF, IFT_BMP, 24, 24}, {IFT_JPG, IFT_PNG, 8, 24},  {IFT_JPG, IFT_JPG, 8, 8},   {IFT_JPG, IFT_PNG, 24, 24},
        {IFT_PNG, IFT_BMP, 16, 24}, {IFT_PNG, IFT_BMP, 32, 24}, {IFT_TIF, IFT_BMP, 1, 1},   {IFT_PCX, IFT_BMP, 3, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampBitsPerPixelForFormat(c.format, c.source, c.bits), c.expected)
            << c.format << " from " << c.source << " at " << c.bits;
}

TEST(ImageFormats, LibraryCodesFallBackToBitmap)
{
    EXPECT_EQ(GetImageLibraryFileFormat(IFT_JPG), 10);
    EXPECT_EQ(GetImageLibraryFileFormat(IFT_PNG), 75);
    EXPECT_EQ(GetImageLibraryFileFormat(IFT_WPG), 54);
    // Several known types and the number 200 all end at 6, so a caller gets a usable code for
    // these as well.
    for (int format : {int(IFT_BMP), int(IFT_DIB), int(IFT_CUR), int(IFT_ICO), int(IFT_QVD), 200})
        EXPECT_EQ(GetImageLibraryFileFormat(format), 6) << format;
}

TEST(ImageFormats, ShownFilesFollowTheExplorerFlags)
{
    const FileDialogState::Formats saved = g_FileDialogState.treeViewFormats();
    FileDialogState::Formats formats;
    formats.fill(1);
    // Every flag is on but this one, so a.png is hidden by its flag, while notes.txt and README
    // are hidden because they have no image type.
    formats[IFT_PNG] = 0;
    g_FileDialogState.setTreeViewFormats(formats);

    EXPECT_TRUE(IsShownImageFile(u"a.JPEG"));
    EXPECT_FALSE(IsShownImageFile(u"a.png"));
    EXPECT_FALSE(IsShownImageFile(u"notes.txt"));
    EXPECT_FALSE(IsShownImageFile(u"README"));

    g_FileDialogState.setTreeViewFormats(saved);
}
