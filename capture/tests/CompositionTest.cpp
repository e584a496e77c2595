/*
 * Checks on a real display that the windows shown around a capture don't disturb it. The shim
 * window goes directly below the target while a compositing manager runs and is hidden again
 * before the capture completes; without composition it isn't created. The effect window must cover
 * the virtual screen without taking activation from the working window. The tests read window
 * state back from the X server as well as from the objects.
 */
#include "CaptureFixture.h"
#include "capture/Capture.h"
#include "capture/CaptureEffectWindow.h"
#include "capture/CaptureMode.h"
#include "capture/CompositionQueries.h"
#include "capture/ShimWnd.h"
#include "platform/core/tests/ToolFromDeps.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/tests/CompositingManager.h"
#include "platform/x11/tests/TestWindow.h"

using platform::Rect;
using platform::test::TestWindow;

TEST_F(CaptureTest, WithoutCompositionNoShimIsEverMade)
{
    TestWindow target(Rect::fromXYWH(200, 200, 200, 150), 0x3366CC);
    ASSERT_TRUE(target.isManaged());
    ASSERT_FALSE(IsCompositionEnabled());
    ShowShimWindow(target.id());
    HideShimWindow();
    g_nCaptureMode = CAPTURE_WINDOW;
    g_hForegroundWnd = target.id();
    CaptureWindow(sources);
    // Neither the direct calls nor the whole capture made a window. The object is global, so the
    // shim must not have been created earlier in the same process.
    EXPECT_EQ(g_ShimWnd.Id(), 0u);
    // A rectangular window gives an all-black mask.
    for (int y = 0; y < g_pCaptureMask->m_nHeight; y += 5)
        for (int x = 0; x < g_pCaptureMask->m_nWidth; x += 5)
            ASSERT_EQ(pixel(*g_pCaptureMask, x, y), kBlackRef) << x << "," << y;
}

TEST_F(CaptureTest, UnderCompositionTheShimBacksTheTargetDuringTheGrab)
{
    TestWindow target(Rect::fromXYWH(200, 200, 200, 150), 0x3366CC);
    ASSERT_TRUE(target.isManaged());
    platform::test::CompositingManager manager;
    if (!manager.running())
        QV_SKIP_UNLESS_CI("xcompmgr is not available");
    platform::X11Connection& x = platform::X11Connection::shared();
    // A window manager puts the target inside a frame of its own, and stacking order holds between
    // siblings, so the shim is compared with that top-level frame and not with the target.
    const platform::WindowId frame = platform::TopLevelOf(x, target.id());

    ShowShimWindow(target.id());
    ASSERT_NE(g_ShimWnd.Id(), 0u);
    EXPECT_TRUE(platform::IsWindowViewable(x, g_ShimWnd.Id()));
    EXPECT_TRUE(platform::test::IsDirectlyBelow(g_ShimWnd.Id(), frame));
    HideShimWindow();
    EXPECT_FALSE(platform::IsWindowViewable(x, g_ShimWnd.Id()));

    // During a real grab: the completion looks at the desktop after the copy.
    bool shownAfterGrab = true;
    // The flag starts as true, so the check below also fails if the completion is not called.
    sources.onComplete = [&] {
        shownAfterGrab = platform::IsWindowViewable(x, g_ShimWnd.Id());
        return 1;
    };
    g_nCaptureMode = CAPTURE_WINDOW;
    g_hForegroundWnd = target.id();
    CaptureWindow(sources);
    EXPECT_FALSE(shownAfterGrab);
    EXPECT_EQ(g_pCaptureImage->m_nWidth, platform::FrameRect(x, target.id())->width());
}

TEST_F(CaptureTest, EffectWindowNeverTakesActivation)
{
    TestWindow working(Rect::fromXYWH(200, 200, 200, 150), 0x3366CC);
    ASSERT_TRUE(working.isManaged());
    platform::X11Connection& x = platform::X11Connection::shared();
    ASSERT_TRUE(platform::RequestActivation(x, working.id()));
    // Activation is only a request to the window manager; the checks below mean something only
    // once it has been carried out.
    ASSERT_TRUE(platform::test::WaitForActiveWindow(working.id()));

    CaptureEffectWindow effect;
    ASSERT_TRUE(effect.Create());
    const platform::WindowId id = effect.Id();
    ASSERT_NE(id, 0u);
    const auto facts = platform::test::DescribeWindow(id);
    ASSERT_TRUE(facts.has_value());
    // The window manager leaves override-redirect windows alone, so it neither frames this one nor
    // gives it the focus.
    EXPECT_TRUE(facts->overrideRedirect);
    EXPECT_EQ(facts->rect, g_DisplayMetrics.virtualScreen);
    effect.Play(3, {300, 300, 304, 302});  // the vertical shutter
    EXPECT_EQ(platform::ActiveWindow(x), working.id());
    effect.Destroy();
    EXPECT_EQ(effect.Id(), 0u);
    EXPECT_EQ(platform::ActiveWindow(x), working.id());
}
