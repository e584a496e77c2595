/*
 * Captures real windows on the X display and checks the resulting rectangle, picture and mask.
 * Each test opens windows of known fill colours, sets the capture settings, and passes the mode
 * and the target window in through globals before starting the capture. The results come back in
 * globals too, with picture and mask measured from the top left of the captured rectangle, so
 * screen positions are shifted by that corner before a pixel is read. In the mask, black marks
 * what belongs to the capture and white what does not.
 */
#include "CaptureFixture.h"
#include "capture/Capture.h"
#include "capture/CaptureMode.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/tests/TestWindow.h"

using platform::Point;
using platform::Rect;
using platform::test::TestWindow;

namespace {

constexpr uint32_t kFill = 0x3366CC;
constexpr uint32_t kOtherFill = 0xCC6633;

// A window without a known frame gives an empty rectangle, which then fails the comparison with
// the captured one.
Rect frameOf(const TestWindow& window)
{
    return platform::FrameRect(platform::X11Connection::shared(), window.id()).value_or(Rect{});
}

class WindowCapture : public CaptureTest {
protected:
    // A Window Capture of the window as the dispatcher starts it.
    void captureWindow(const TestWindow& window)
    {
        // Mode and target have to be set before the call, which gets only the sources as an
        // argument.
        g_nCaptureMode = CAPTURE_WINDOW;
        g_hForegroundWnd = window.id();
        CaptureWindow(sources);
    }
};

}  // namespace

TEST_F(WindowCapture, MaskIsBlackExactlyOnTheWindowShape)
{
    TestWindow window(Rect::fromXYWH(300, 200, 160, 160), kFill, true);
    ASSERT_TRUE(window.isManaged());
    const auto extents = window.frameExtents();
    ASSERT_TRUE(extents.has_value());
    captureWindow(window);

    ASSERT_EQ(completions, 1);
    EXPECT_EQ(g_rcCapture, frameOf(window));
    const XImage& mask = *g_pCaptureMask;
    ASSERT_EQ(mask.m_nWidth, g_rcCapture.width());
    ASSERT_EQ(mask.m_nHeight, g_rcCapture.height());
    // The extents are ordered left, right, top, bottom, so the top is at index 2. Together they
    // give the client's corner inside the captured frame.
    const int left = int((*extents)[0]), top = int((*extents)[2]);
    const Rect client{left, top, left + 160, top + 160};
    for (int y = 0; y < mask.m_nHeight; ++y)
        for (int x = 0; x < mask.m_nWidth; ++x) {
            // The shape is asked in client coordinates, and only for pixels of the client area.
            // Everything else, the title bar and borders included, is expected to be white.
            const bool inside = client.contains({x, y}) && window.inShape(x - left, y - top);
            ASSERT_EQ(pixel(mask, x, y), inside ? kBlackRef : kWhiteRef) << x << "," << y;
        }
    EXPECT_EQ(pixel(*g_pCaptureImage, left + 80, top + 80), colorRef(kFill));
}

TEST_F(WindowCapture, FrameAndClientSettingsChooseTheArea)
{
    TestWindow window(Rect::fromXYWH(260, 180, 240, 160), kFill);
    ASSERT_TRUE(window.isManaged());
    const Rect frame = frameOf(window);
    const Rect client = window.clientRect();
    struct Case {
        int wndFrame, client;
        Rect expected;
        bool clientBlank;
    };
    const Case cases[] = {
        {1, 1, frame, false},
        {0, 1, client, false},
        {1, 0, frame, true},
        // Both off is the frame alone with a white client area.
        {0, 0, frame, true},
    };
    for (const Case& c : cases) {
        // Both settings are written for every case, so nothing carries over from the case before.
        g_CaptureSettings.wndFrame = c.wndFrame;
        g_CaptureSettings.client = c.client;
        captureWindow(window);
        const std::string name = "WndFrame " + std::to_string(c.wndFrame) + " Client " + std::to_string(c.client);
        ASSERT_EQ(g_rcCapture, c.expected) << name;
        const XImage& picture = *g_pCaptureImage;
        ASSERT_EQ(picture.m_nWidth, c.expected.width()) << name;
        // Half of the 240x160 client, moved into picture coordinates. When the client alone is
        // captured this is simply (120, 80); with the frame it also includes the border and the
        // title bar.
        const Point centre{client.left + 120 - g_rcCapture.left, client.top + 80 - g_rcCapture.top};
        EXPECT_EQ(pixel(picture, centre.x, centre.y), c.clientBlank ? kWhiteRef : colorRef(kFill)) << name;
        // A blanked client is white in the picture but still black in the mask: it remains part of
        // the capture.
        EXPECT_EQ(pixel(*g_pCaptureMask, centre.x, centre.y), kBlackRef) << name;
        if (c.clientBlank) {
            EXPECT_EQ(g_rcBlankClient, client) << name;
        }
    }
}

TEST_F(WindowCapture, OverlappingWindowJoinsTheCaptureWithWhiteGaps)
{
    TestWindow target(Rect::fromXYWH(200, 200, 300, 200), kFill);
    ASSERT_TRUE(target.isManaged());
    // Over the target's right border, reaching below it, and staying above
    // the target when that is active.
    TestWindow over(Rect::fromXYWH(450, 300, 200, 200), kOtherFill, false, true);
    ASSERT_TRUE(over.isManaged());
    const Rect targetFrame = frameOf(target);
    const Rect overFrame = frameOf(over);

    // With the setting off, the same pair of windows gives the target's frame alone, so the larger
    // rectangle below comes from the setting.
    g_CaptureSettings.overlayWindow = 0;
    captureWindow(target);
    EXPECT_EQ(g_rcCapture, targetFrame);

    g_CaptureSettings.overlayWindow = 1;
    captureWindow(target);
    const Rect all = targetFrame.united(overFrame);
    ASSERT_EQ(g_rcCapture, all);
    const XImage& picture = *g_pCaptureImage;
    const XImage& mask = *g_pCaptureMask;
    const auto at = [&](Point screen) { return Point{screen.x - all.left, screen.y - all.top}; };
    // The target ends about 50 columns and 100 rows into the other window, so (150, 150) is a
    // point only the other window covers.
    const Point inOver = at({over.clientRect().left + 150, over.clientRect().top + 150});
    EXPECT_EQ(pixel(picture, inOver.x, inOver.y), colorRef(kOtherFill));
    EXPECT_EQ(pixel(mask, inOver.x, inOver.y), kBlackRef);
    // Close to the target's top left corner, well away from the overlap, which starts about 250
    // columns in.
    const Point inTarget = at({target.clientRect().left + 20, target.clientRect().top + 20});
    EXPECT_EQ(pixel(picture, inTarget.x, inTarget.y), colorRef(kFill));
    EXPECT_EQ(pixel(mask, inTarget.x, inTarget.y), kBlackRef);
    // Below the target, left of the other window: neither covers it.
    const Point gap = at({targetFrame.left + 10, all.bottom - 5});
    EXPECT_EQ(pixel(picture, gap.x, gap.y), kWhiteRef);
    EXPECT_EQ(pixel(mask, gap.x, gap.y), kWhiteRef);
}

TEST_F(WindowCapture, OverlappingWindowPartlyOffTheScreenJoinsWithItsVisiblePart)
{
    const Rect screen = g_DisplayMetrics.virtualScreen;
    TestWindow target(Rect::fromXYWH(200, screen.bottom - 300, 300, 200), kFill);
    ASSERT_TRUE(target.isManaged());
    TestWindow over(Rect::fromXYWH(450, screen.bottom - 150, 200, 300), kOtherFill, false, true);
    ASSERT_TRUE(over.isManaged());
    const Rect overFrame = frameOf(over);
    // The window is asked for 150 rows above the screen's bottom with a height of 300, so about
    // half hangs below. If the window manager moved it up, the test would prove nothing about
    // clipping.
    ASSERT_GT(overFrame.bottom, screen.bottom) << "the window manager kept the window on the screen";

    g_CaptureSettings.overlayWindow = 1;
    captureWindow(target);
    // The union is cut to the screen, so its last row is the screen's last row and not the other
    // window's bottom.
    const Rect all = frameOf(target).united(overFrame).intersected(screen);
    ASSERT_EQ(g_rcCapture, all);
    // The last row shows the other window, as the screen does.
    const Point inOver{over.clientRect().left + 100 - all.left, all.height() - 1};
    EXPECT_EQ(pixel(*g_pCaptureImage, inOver.x, inOver.y), colorRef(kOtherFill));
    EXPECT_EQ(pixel(*g_pCaptureMask, inOver.x, inOver.y), kBlackRef);
}

TEST_F(WindowCapture, ObjectCaptureOfAnItemLooksForNoNeighbours)
{
    TestWindow target(Rect::fromXYWH(200, 200, 300, 200), kFill);
    TestWindow over(Rect::fromXYWH(450, 300, 200, 200), kOtherFill);
    ASSERT_TRUE(target.isManaged() && over.isManaged());
    // One flat colour that neither window uses, so a single pixel tells which source was read.
    const QImage frozen = [&] {
        QImage image(g_DisplayMetrics.virtualScreen.width(), g_DisplayMetrics.virtualScreen.height(),
                     QImage::Format_RGB32);
        image.fill(0x112233);
        return image;
    }();
    // Only a pointer is handed over, so the picture has to outlive the capture call.
    sources.frozen = &frozen;
    g_CaptureSettings.overlayWindow = 1;
    g_nCaptureMode = CAPTURE_OBJECT;
    g_hTargetWnd = target.id();
    const Rect item = Rect::fromXYWH(target.clientRect().left + 10, target.clientRect().top + 10, 50, 20);
    // Here the rectangle is input as well as result: the item is set beforehand and has to come
    // back unchanged, although the overlay setting is on and another window overlaps the target.
    g_rcCapture = item;
    CaptureObject(sources);
    EXPECT_EQ(g_rcCapture, item);
    // Read from the frozen screen, not the live one.
    EXPECT_EQ(pixel(*g_pCaptureImage, 5, 5), colorRef(0x112233));
}
