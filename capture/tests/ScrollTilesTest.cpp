/*
 * Exercises the tile files of a scrolling capture without a display: bands are grabbed from an
 * in-memory screen, written as numbered bitmaps to a temporary folder and joined again into
 * g_pCaptureImage. BeginScrollTiles restarts the numbering, each grab adds a file and raises the
 * counters in g_ScrollCapture, and a stitch call reads the files back against those counters. The
 * source is a noise image, so a band that is missing, shifted or out of order shows up in a byte
 * comparison. The horizontal fixture repeats the scheme with columns in place of rows.
 */
#include "MemoryScreen.h"
#include "capture/CaptureState.h"
#include "capture/ScrollCaptureState.h"
#include "capture/ScrollTiles.h"
#include "imaging/CaptureBuffers.h"
#include "platform/core/MessageRecorder.h"
#include "settings/ApplicationGlobals.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

using platform::Rect;

namespace {

class ScrollTilesTest : public ::testing::Test {
protected:
    // The capture size is set after ResetCaptureBuffers so that the reset cannot undo it, and
    // BeginScrollTiles comes last, when folder, area and margin are in place.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        savedTempFolder = g_szTempFolder;
        g_szTempFolder = folder.path();
        ResetScrollCaptureState();
        ResetCaptureBuffers();
        g_rcCapture = area;
        g_pCaptureImage->m_nWidth = area.width();
        g_ScrollCapture.margin = 12;
        BeginScrollTiles();
    }
    void TearDown() override
    {
        g_szTempFolder = savedTempFolder;
        ResetScrollCaptureState();
        ResetCaptureBuffers();
    }

    // Three tiles as a scrolling capture takes them: the first screenful
    // above the margin, then two newly revealed bands.
    void writeTiles()
    {
        // The area is 200 rows high with a margin of 12, so the first tile holds document rows 0
        // to 187. At scroll 50 the 50 rows above the margin are 188 to 237, and at scroll 80 the
        // 30 rows are 238 to 267. The tiles therefore meet without gap or overlap and total 268
        // rows.
        screen.screen = ScreenShowing(document, area, 0);
        ASSERT_EQ(GrabVerticalTile(area.height() - 12, 12, screen), 1);
        screen.screen = ScreenShowing(document, area, 50);
        ASSERT_EQ(GrabVerticalTile(50, 12, screen), 1);
        screen.screen = ScreenShowing(document, area, 80);
        ASSERT_EQ(GrabVerticalTile(30, 12, screen), 1);
    }

    // Whether the picture's rows are the document's rows from 0 on.
    bool pictureIsDocumentTop(int rows) const
    {
        const XImage& picture = *g_pCaptureImage;
        // The size is compared first because memcmp below reads as many bytes from both pictures
        // as this one has.
        if (picture.m_nHeight != rows || picture.m_nWidth != area.width())
            return false;
        XImage expected;
        MemoryScreen(document).Grab({0, 0, area.width(), rows}, expected);
        return std::memcmp(picture.m_hDibBits.data(), expected.m_hDibBits.data(), size_t(picture.GetBitsSize())) == 0;
    }

    int tileFiles() const { return int(QDir(folder.path()).entryList({"tmp*.bmp"}, QDir::Files).size()); }

    QTemporaryDir folder;
    QString savedTempFolder;
    const Rect area{30, 40, 333, 240};
    const QImage document = NoiseImage(area.width(), 800, 11);
    // Starts with no picture; a test has to assign screen.screen before it grabs a tile.
    MemoryScreen screen{QImage()};
};

}  // namespace

TEST_F(ScrollTilesTest, TilesJoinByteExactTopFirstAndAreDeleted)
{
    writeTiles();
    EXPECT_EQ(tileFiles(), 3);
    // Numbers start at 0, so the third tile is number 2.
    EXPECT_TRUE(QFile::exists(folder.path() + "/tmp00002.bmp"));
    platform::MessageRecorder messages;
    // The bottom band is the margin of the last screen.
    ASSERT_EQ(StitchScrollTiles(true, screen), 1);
    EXPECT_TRUE(messages.ids().isEmpty());
    EXPECT_TRUE(pictureIsDocumentTop(area.height() + 80));
    EXPECT_EQ(g_pCaptureMask->m_nHeight, area.height() + 80);
    EXPECT_EQ(tileFiles(), 0);

    // The next capture numbers its tiles from 0 again.
    BeginScrollTiles();
    ASSERT_EQ(GrabVerticalTile(20, 0, screen), 1);
    EXPECT_TRUE(QFile::exists(folder.path() + "/tmp00000.bmp"));
    EXPECT_EQ(g_ScrollCapture.stitchedHeight, 20);
}

TEST_F(ScrollTilesTest, DamagedTileEndsTheJoinWithoutAPicture)
{
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    // Each entry breaks one thing the join relies on, after three good tiles were written.
    // Lowering stitchedHeight by 5 leaves 263 rows for tiles that have 268 together, so they
    // cannot all fit.
    const Case cases[] = {
        {"truncated",
         [this] {
             QFile file(folder.path() + "/tmp00001.bmp");
             ASSERT_TRUE(file.resize(file.size() - 100));
         }},
        {"another width",
         [this] {
             // Adds a fourth tile 295 pixels wide and then restores the width to 303, so the file
             // itself is well formed but does not match the picture being joined.
             g_pCaptureImage->m_nWidth -= 8;
             ASSERT_EQ(GrabVerticalTile(10, 12, screen), 1);
             g_pCaptureImage->m_nWidth += 8;
         }},
        {"taller than what is left", [] { g_ScrollCapture.stitchedHeight -= 5; }},
        {"not a bitmap file",
         [this] {
             QFile file(folder.path() + "/tmp00000.bmp");
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Overwrites just the first two bytes, where a bitmap file has its BM signature; size
             // and pixel data stay as they were.
             file.write("XX");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginScrollTiles();
        writeTiles();
        c.damage();
        platform::MessageRecorder messages;
        EXPECT_EQ(StitchScrollTiles(false, screen), 0);
        // The list must match exactly, so one damaged tile gives one message and not one for each
        // remaining tile.
        EXPECT_EQ(messages.ids(), QList<uint32_t>{IDS_DOCUMENT_CAPTURE_FAILED});
        EXPECT_FALSE(g_pCaptureImage->HasDIB());
        // Empties the folder by removing and recreating it, so files left by a failed join cannot
        // reach the next case. The path stays the same, and g_szTempFolder remains valid.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
    }
}

TEST_F(ScrollTilesTest, NoTileOrAFailedWriteGivesNoPicture)
{
    platform::MessageRecorder messages;
    // With no tile taken since BeginScrollTiles, the join reports the same failure as for a
    // damaged tile.
    EXPECT_EQ(StitchScrollTiles(false, screen), 0);
    EXPECT_EQ(messages.ids(), QList<uint32_t>{IDS_DOCUMENT_CAPTURE_FAILED});

    screen.screen = ScreenShowing(document, area, 0);
    // This subfolder is not created, so the bitmap cannot be written.
    g_szTempFolder = folder.path() + "/missing";
    EXPECT_EQ(GrabVerticalTile(40, 12, screen), 0);
    // The counters move only for a tile that was stored; otherwise a later join would look for a
    // file that does not exist.
    EXPECT_EQ(g_ScrollCapture.tileCount, 0);
    EXPECT_EQ(g_ScrollCapture.stitchedHeight, 0);
    EXPECT_EQ(tileFiles(), 0);
}

namespace {

// The tiles of the horizontal direction: the document's columns move left.
class HorizontalScrollTilesTest : public ScrollTilesTest {
protected:
    void SetUp() override
    {
        ScrollTilesTest::SetUp();
        // Horizontal tiles take their height from the capture image, as vertical ones take their
        // width, so it has to be set before the first grab.
        g_pCaptureImage->m_nHeight = area.height();
    }

    QImage screenAt(int scrolled) const
    {
        QImage screen(800, 600, QImage::Format_RGB32);
        screen.fill(0xFF808080u);
        QPainter painter(&screen);
        painter.drawImage(QPoint(area.left, area.top), wide, QRect(scrolled, 0, area.width(), area.height()));
        return screen;
    }

    // The first screenful left of the margin, then two newly revealed bands.
    void writeTiles()
    {
        // The area is 303 columns wide, so the first tile has columns 0 to 290. The next two add
        // 291 to 350 and 351 to 390, which makes 391 columns in all.
        screen.screen = screenAt(0);
        ASSERT_EQ(GrabHorizontalTile(area.width() - 12, 12, screen), 1);
        screen.screen = screenAt(60);
        ASSERT_EQ(GrabHorizontalTile(60, 12, screen), 1);
        screen.screen = screenAt(100);
        ASSERT_EQ(GrabHorizontalTile(40, 12, screen), 1);
    }

    const QImage wide = NoiseImage(900, area.height(), 12);
};

}  // namespace

TEST_F(HorizontalScrollTilesTest, TilesJoinLeftToRightAsHighAsTheArea)
{
    writeTiles();
    platform::MessageRecorder messages;
    // There is no flag for the closing band here: the 391 tiled columns and the margin of 12 give
    // 403, the area's width plus 100.
    ASSERT_EQ(StitchHorizontalTiles(screen), 1);
    EXPECT_TRUE(messages.ids().isEmpty());
    const XImage& picture = *g_pCaptureImage;
    ASSERT_EQ(picture.m_nWidth, area.width() + 100);
    ASSERT_EQ(picture.m_nHeight, area.height());
    XImage expected;
    ASSERT_TRUE(MemoryScreen(wide).Grab({0, 0, area.width() + 100, area.height()}, expected));
    EXPECT_EQ(std::memcmp(picture.m_hDibBits.data(), expected.m_hDibBits.data(), size_t(picture.GetBitsSize())), 0);
    EXPECT_EQ(g_pCaptureMask->m_nWidth, picture.m_nWidth);
    EXPECT_EQ(tileFiles(), 0);
}

TEST_F(HorizontalScrollTilesTest, DamagedTileEndsTheJoinWithoutAPicture)
{
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    // As for vertical tiles, one property is broken at a time. Taking 5 from stitchedWidth leaves
    // 386 columns for tiles that have 391 together.
    const Case cases[] = {
        {"truncated",
         [this] {
             QFile file(folder.path() + "/tmp00002.bmp");
             ASSERT_TRUE(file.resize(file.size() - 10));
         }},
        {"another height",
         [this] {
             // The extra tile is 196 rows high, while the restored picture height is 200.
             g_pCaptureImage->m_nHeight -= 4;
             ASSERT_EQ(GrabHorizontalTile(10, 12, screen), 1);
             g_pCaptureImage->m_nHeight += 4;
         }},
        {"wider than what is left", [] { g_ScrollCapture.stitchedWidth -= 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginScrollTiles();
        writeTiles();
        c.damage();
        platform::MessageRecorder messages;
        EXPECT_EQ(StitchHorizontalTiles(screen), 0);
        EXPECT_EQ(messages.ids(), QList<uint32_t>{IDS_DOCUMENT_CAPTURE_FAILED});
        EXPECT_FALSE(g_pCaptureImage->HasDIB());
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
    }
}
