/*
 * Runs session shots from grab to saved file against a desktop held in memory, so the expected
 * pixels can be read from the same image the grab copies. The grab tests call the screen or window
 * step alone and look at the resulting picture, while the last two run CaptureSessionShot and look
 * at the files, effects and messages it leaves. Control goes through global settings, and the
 * session counter is global too, so both are set afresh before each test and again between shots
 * that expect number 1.
 */
#include "CaptureFixture.h"
#include "MemoryDesktop.h"
#include "annotation/AlphaImage.h"
#include "annotation/AnnotationClasses.h"
#include "annotation/ImgEditDoc.h"
#include "capture/CaptureSession.h"
#include "platform/core/MessageRecorder.h"
#include "platform/imaging/MagickCodec.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <set>
#include <utility>

using platform::Rect;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Swaps in default session settings that save to a temporary folder, and puts the earlier ones
// back afterwards. The settings are global, so without the restore they would carry over into
// later tests of the same process.
class SessionTest : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        m_saved = g_SessionCaptureSettings;
        g_SessionCaptureSettings = SessionCaptureSettings{};
        g_SessionCaptureSettings.saveTo = folder.filePath("temp.jpg");
        // The base SetUp has just stored the real display's rectangle here, so this must come
        // after it: the grabs below read the 320 x 200 screen in memory.
        g_DisplayMetrics.virtualScreen = desktop.ScreenRect();
        ResetCaptureSession();
    }
    void TearDown() override { g_SessionCaptureSettings = m_saved; }

    // What ImageMagick's identify says the file is: "format widthxheight".
    static QString identify(const QString& path)
    {
        QProcess tool;
        // %m is the format and %wx%h the pixel size, giving text such as "PNG 320x200". If the
        // tool can't start, the result is an empty string and the comparison fails.
        tool.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %wx%h"), path});
        tool.waitForFinished();
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    static Pixels whitePixels(const XImage& picture)
    {
        Pixels white;
        for (int y = 0; y < picture.m_nHeight; ++y)
            for (int x = 0; x < picture.m_nWidth; ++x)
                if (picture.GetPixel(x, y) == kWhiteRef)
                    white.insert({x, y});
        return white;
    }

    // The screen pixel at (x, y) as 0x00BBGGRR.
    platform::COLORREF screenPixel(int x, int y) const { return colorRef(desktop.screen.pixel(x, y) & 0xFFFFFF); }

    QTemporaryDir folder;
    MemoryDesktop desktop;
    platform::MessageRecorder messages;

private:
    SessionCaptureSettings m_saved;
};

TEST_F(SessionTest, FileNamesTakeTheNumberBeforeTheExtensionOfTheFileName)
{
    // The number is padded to at least five digits and grows past that without being cut: 1 gives
    // 00001, 100000 stays whole. Only a dot inside the file name, and not its first character,
    // starts an extension, so shots.d/run and .session get the number at the end.
    const struct {
        const char* pattern;
        int32_t number;
        const char* name;
    } cases[] = {
        {"/shots/temp.jpg", 1, "/shots/temp00001.jpg"},
        {"/shots/temp.jpg", 100000, "/shots/temp100000.jpg"},
        {"/home/me/shots.d/run.png", 12, "/home/me/shots.d/run00012.png"},
        {"/home/me/shots.d/run", 3, "/home/me/shots.d/run00003"},
        {"/shots/.session", 2, "/shots/.session00002"},
        {"/shots/a.b.qvd", 7, "/shots/a.b00007.qvd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildSessionFileName(QString::fromUtf8(c.pattern), c.number), QString::fromUtf8(c.name)) << c.pattern;
}

TEST_F(SessionTest, CornersAreRoundedByTheirTwelvePixelsOnlyWithWndFrame)
{
    // From the top row down the left corner loses 5, 3, 2, 1 and 1 pixels, 12 in all. The right
    // set mirrors it, with x becoming 15 - x.
    const Pixels left{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 1}, {1, 2}, {2, 1}};
    const Pixels right{{15, 0}, {14, 0}, {13, 0}, {12, 0}, {11, 0}, {15, 1},
                       {14, 1}, {13, 1}, {15, 2}, {14, 2}, {15, 3}, {15, 4}};
    const struct {
        bool leftCorner;
        int wndFrame;
        // The empty sets in the table are temporaries, and brace initialisation of this aggregate
        // keeps them alive as long as the table itself. Building the entries through a constructor
        // or a function would leave the reference dangling.
        const Pixels& white;
    } cases[] = {{true, 1, left}, {false, 1, right}, {true, 0, {}}, {false, 0, {}}};
    for (const auto& c : cases) {
        g_CaptureSettings.wndFrame = c.wndFrame;
        XImage picture;
        ASSERT_TRUE(AllocateCaptureDib(picture, 16, 16));
        // The left corner is named by its first column, the right one by the edge just past its
        // last: 16 marks column 15 and leftwards.
        if (c.leftCorner)
            MarkSessionCornerLeft(picture, 0, 0);
        else
            MarkSessionCornerRight(picture, 16, 0);
        EXPECT_EQ(whitePixels(picture), c.white) << c.leftCorner << " " << c.wndFrame;
    }
}

TEST_F(SessionTest, ScreenShotIsWhiteWhereTheAreaLeavesTheScreen)
{
    g_SessionCaptureSettings.capture = 0;
    g_CaptureSettings.autoScreen = 0;
    // The area runs from -10 to 30, so the picture is 40 wide and its pixel (10, 10) is screen
    // pixel (0, 0).
    g_CaptureSettings.screenArea = {-10, -10, 30, 30};
    XImage picture;
    GrabSessionScreen(picture, desktop);
    ASSERT_EQ(picture.m_nWidth, 40);
    ASSERT_EQ(picture.m_nHeight, 40);
    EXPECT_EQ(picture.GetPixel(0, 0), kWhiteRef);
    // Column 9 is screen column -1, so it is white even in a row that lies on the screen.
    EXPECT_EQ(picture.GetPixel(9, 39), kWhiteRef);
    EXPECT_EQ(picture.GetPixel(10, 10), screenPixel(0, 0));
    EXPECT_EQ(picture.GetPixel(39, 39), screenPixel(29, 29));
}

TEST_F(SessionTest, WindowShotTakesTheActiveFrameOrElseTheWholeScreen)
{
    const platform::WindowId kWindow = 0x600001;
    const struct {
        const char* name;
        platform::WindowId active, minimized;
        Rect frame;
        int width, height;
        platform::Point inside;  // a grabbed pixel, in the picture
        platform::Point white;   // a pixel off the screen; (-1, -1) for none
    } cases[] = {
        {"active", kWindow, 0, {50, 40, 150, 100}, 100, 60, {5, 5}, {-1, -1}},
        {"partly off the screen", kWindow, 0, {300, 180, 340, 220}, 40, 40, {5, 5}, {30, 30}},
        {"no active window", 0, 0, {50, 40, 150, 100}, 320, 200, {60, 50}, {-1, -1}},
        {"minimised", kWindow, kWindow, {50, 40, 150, 100}, 320, 200, {60, 50}, {-1, -1}},
        {"gone", kWindow, 0, {}, 320, 200, {60, 50}, {-1, -1}},
    };
    // The screen fallback ignores the stored area, as the Window Capture's does.
    g_CaptureSettings.autoScreen = 0;
    g_CaptureSettings.screenArea = {0, 0, 10, 10};
    for (const auto& c : cases) {
        desktop.active = c.active;
        desktop.minimized = c.minimized;
        desktop.frames.clear();
        // The "gone" case has an active window but no stored frame, which stands for a window that
        // closed before the grab.
        if (!c.frame.isEmpty())
            desktop.frames[kWindow] = c.frame;
        XImage picture;
        GrabSessionWindow(picture, desktop);
        ASSERT_EQ(picture.m_nWidth, c.width) << c.name;
        ASSERT_EQ(picture.m_nHeight, c.height) << c.name;
        // The grab leaves its area in g_rcCapture, which turns a picture position back into a
        // screen position. For the first case (5, 5) becomes (55, 45); in the full screen cases
        // the two are the same.
        EXPECT_EQ(picture.GetPixel(c.inside.x, c.inside.y),
                  screenPixel(g_rcCapture.left + c.inside.x, g_rcCapture.top + c.inside.y))
            << c.name;
        // In the case partly off the screen, (30, 30) is screen position (330, 210), past the 320
        // x 200 edge.
        if (c.white.x >= 0) {
            EXPECT_EQ(picture.GetPixel(c.white.x, c.white.y), kWhiteRef) << c.name;
        }
    }
}

TEST_F(SessionTest, WindowCornerOverAnotherWindowIsRounded)
{
    const platform::WindowId kWindow = 0x600001, kBelow = 0x700001;
    desktop.active = kWindow;
    desktop.frames[kWindow] = {50, 40, 150, 100};
    // The window's shape leaves its top-left corner to the window below.
    desktop.windowAt = [&](platform::Point p) { return p.x == 50 && p.y == 40 ? kBelow : kWindow; };
    for (int wndFrame : {1, 0}) {
        g_CaptureSettings.wndFrame = wndFrame;
        XImage picture;
        GrabSessionWindow(picture, desktop);
        ASSERT_EQ(picture.m_nWidth, 100);
        // The picture has no white of its own here, as the run with wndFrame 0 shows, so the count
        // is just the rounded corner. One foreign pixel at the very corner is enough to round all
        // 12.
        EXPECT_EQ(whitePixels(picture).size(), wndFrame ? 12u : 0u) << wndFrame;
        EXPECT_EQ(picture.GetPixel(99, 0), screenPixel(149, 40)) << "the right corner is the window's own";
    }
}

TEST_F(SessionTest, EachFormatWritesItsOwnFileType)
{
    RegisterAnnotationClasses();
    ASSERT_TRUE(platform::InitializeImageLibrary(nullptr));
    g_SessionCaptureSettings.capture = 0;
    const struct {
        int format;
        const char* extension;
        const char* identified;  // by ImageMagick (BMP3: the Windows 3 header); null: our document reader
    } cases[] = {
        {0, "qvd", nullptr}, {1, "bmp", "BMP3"}, {2, "jpg", "JPEG"},
        {3, "png", "PNG"},   {4, "tif", "TIFF"}, {5, "wmf", "WMF"},
    };
    for (const auto& c : cases) {
        g_SessionCaptureSettings.format = c.format;
        g_SessionCaptureSettings.saveTo = folder.filePath(QStringLiteral("run.") + QLatin1String(c.extension));
        // Starting the count again makes each format write run00001, whatever was shot before it.
        ResetCaptureSession();
        CaptureSessionShot(desktop);
        const QString path = folder.filePath(QStringLiteral("run00001.") + QLatin1String(c.extension));
        ASSERT_TRUE(QFile::exists(path)) << c.extension;
        if (c.identified) {
            const QString seen = identify(path);
            EXPECT_EQ(seen.section(u' ', 0, 0), QLatin1String(c.identified)) << c.extension;
            // A metafile's size is in its own units, which ImageMagick draws at 72 dpi.
            if (c.format != 5) {
                EXPECT_EQ(seen.section(u' ', 1), QStringLiteral("320x200")) << c.extension;
            }
            continue;
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        CImgEditDoc document;
        ASSERT_TRUE(document.RestoreContents(file.readAll()));
        // The document holds two objects, and the shot is the second: a locked layer of the full
        // screen size.
        ASSERT_EQ(document.GetObjects().GetSize(), 2);
        const auto* layer = dynamic_cast<const CAlphaImage*>(document.GetObjects().GetAt(1));
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->IsLocked());
        EXPECT_EQ(layer->GetWidth(), 320);
        EXPECT_EQ(layer->GetHeight(), 200);
    }
    // A failed save would have left a message, so none may have been asked for in any of the
    // formats.
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(SessionTest, ShotNotifiesAsSetAndReportsAFailedSave)
{
    g_SessionCaptureSettings.capture = 0;
    // The folder "missing" is never created, so the save must fail.
    g_SessionCaptureSettings.saveTo = folder.filePath("missing/temp.jpg");
    for (int notify : {0, 1}) {
        g_SessionCaptureSettings.notify = notify;
        g_CaptureSettings.visualEffect = 3;
        desktop.effects.clear();
        messages.clear();
        ResetCaptureSession();
        CaptureSessionShot(desktop);
        // The effect depends on notify alone and plays even though the save fails; the error
        // message comes either way.
        EXPECT_EQ(desktop.effects, notify ? std::vector<int>{3} : std::vector<int>{}) << notify;
        ASSERT_EQ(messages.requests().size(), 1);
        EXPECT_EQ(messages.requests()[0].id, 0u);
        EXPECT_EQ(messages.requests()[0].text, QStringLiteral("File Saving Error"));
        EXPECT_EQ(g_nSessionShots, 1) << "a failed save still counts";
    }
    // The failed shots must not have ended up in the parent folder instead.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
