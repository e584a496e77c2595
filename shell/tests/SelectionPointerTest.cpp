/*
 * Compares the pointer that the X server shows before, during and after a Region selection. A
 * capture request goes to the dispatcher of a CaptureHookup, and the selection is ended by handing
 * the same dispatcher an Escape key release. Pointer changes need event processing to show, so
 * they are polled for with waitFor.
 */
#include "annotation/ImgEditDoc.h"
#include "capture/CaptureMode.h"
#include "capture/CaptureState.h"
#include "capture/CoverWindow.h"
#include "hooks/HookMessages.h"
#include "imaging/CaptureBuffers.h"
#include "platform/core/MessageRecorder.h"
#include "platform/core/VirtualKeys.h"
#include "platform/x11/CursorImage.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"
#include "settings/RunSettings.h"
#include "shell/CaptureHookup.h"
#include "shell/XMainFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

std::optional<platform::CursorImage> shownCursor()
{
    return platform::CurrentCursorImage(platform::X11Connection::shared());
}

bool sameShape(const platform::CursorImage& a, const platform::CursorImage& b)
{
    // The position is left out, since only the look of the pointer matters here.
    return a.image == b.image && a.hotSpot == b.hotSpot;
}

// Pumps events until the condition holds or two seconds have passed.
bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition met by the last round of events still counts
    // when the time is up.
    return condition();
}

// The screen shows the selection's own pointer while a Region selection
// runs, and the pointer it had before once the selection is cancelled.
TEST(SelectionPointer, RegionSelectionShowsItsPointerUntilItEnds)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 display harness";
    platform::MessageRecorder messages;
    const RunSettings savedRun = g_RunSettings;
    g_RunSettings.showRunInBgMsg = 0;
    g_CaptureSettings = CaptureSettings{};
    // These flags and the capture buffers are shared by the whole process, so a test that ran
    // earlier may have left them in use.
    g_bGrabBusy = g_bCapturePending = false;
    ResetCaptureBuffers();
    CImgEditDoc document;
    XMainFrame frame(&document);
    CaptureHookup hookup(frame, document, [] {});

    const std::optional<platform::CursorImage> before = shownCursor();
    // Must stop the test on failure, because the lambdas below dereference this value without a
    // check.
    ASSERT_TRUE(before && !before->image.isNull()) << "XFixes reports no cursor";
    hookup.dispatcher().OnCaptureRequest(CAPTURE_REGION, 0);
    ASSERT_TRUE(waitFor([] { return IsCoverWindowOpen(); }));
    EXPECT_TRUE(waitFor([&] {
        const std::optional<platform::CursorImage> now = shownCursor();
        return now && !sameShape(*now, *before);
    })) << "the pointer kept its shape during the selection";

    // The key code is combined with flags for Alt, Ctrl and Shift being up, which makes this a
    // plain Escape.
    const platform::WPARAM escapeUp = platform::VK_ESCAPE | hooks::kAltUp | hooks::kCtrlUp | hooks::kShiftUp;
    hookup.dispatcher().OnHookKeyUp(escapeUp, 0);
    // Checked without waiting: the selection has to be over when the call returns, while the
    // pointer is given time to change back.
    EXPECT_FALSE(hookup.dispatcher().isSelecting());
    EXPECT_TRUE(waitFor([&] {
        const std::optional<platform::CursorImage> now = shownCursor();
        return now && sameShape(*now, *before);
    })) << "the selection's pointer stayed after it ended";
    g_RunSettings = savedRun;
}

}  // namespace
