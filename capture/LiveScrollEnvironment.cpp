/*
 * Gives the scrolling capture its screen, clock and input on the X11 desktop. LocateTarget comes
 * first, since the window queries, the wheel and the keys rely on the pick point it stores and on
 * the shared target and area.
 */
#include "capture/LiveScrollEnvironment.h"

#include "capture/CaptureState.h"
#include "capture/InjectedKeys.h"
#include "capture/ScreenRectSource.h"
#include "capture/ScrollCaptureArea.h"
#include "capture/ScrollCaptureState.h"
#include "platform/core/VirtualKeys.h"
#include "platform/x11/CursorImage.h"
#include "platform/x11/ScrollInput.h"
#include "platform/x11/WindowHints.h"
#include "platform/x11/WindowQueries.h"

#include <chrono>
#include <thread>

namespace {

platform::X11Connection& display()
{
    return platform::X11Connection::shared();
}

}  // namespace

const ScreenRectSource& LiveScrollEnvironment::Screen() const
{
    return LiveScreen();
}

uint32_t LiveScrollEnvironment::Now() const
{
    return MonotonicMilliseconds();
}

void LiveScrollEnvironment::Wait(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void LiveScrollEnvironment::LocateTarget(int settleMilliseconds)
{
    // Read before the target is located, so that a pointer moved during the settling time does not
    // change the pick point.
    m_pickPoint = platform::PointerPosition(display()).value_or(platform::Point{});
    LocateScrollTarget(settleMilliseconds);
}

platform::Rect LiveScrollEnvironment::TargetWindowRect() const
{
    return platform::FrameRect(display(), g_hTargetWnd).value_or(platform::Rect{});
}

QString LiveScrollEnvironment::ForegroundTitle() const
{
    return platform::WindowTitle(display(), g_hForegroundWnd);
}

bool LiveScrollEnvironment::HasLineStepBar() const
{
    return g_ScrollCapture.verticalBarControl != nullptr;
}

void LiveScrollEnvironment::StepBarDown(int increments)
{
    // Without a bar the step is silently dropped; HasLineStepBar tells beforehand.
    if (g_ScrollCapture.verticalBarControl)
        g_ScrollCapture.verticalBarControl->StepDown(increments);
}

void LiveScrollEnvironment::TurnWheel(int notches)
{
    platform::X11Connection& x = display();
    const std::optional<platform::Point> pointer = platform::PointerPosition(x);
    // Wheel clicks go to the window under the pointer, so an unknown position is treated like one
    // outside the area.
    if (!pointer || !g_rcCapture.contains(*pointer))
        platform::MovePointerTo(x, m_pickPoint);
    platform::SendWheelDown(x, notches);
}

bool LiveScrollEnvironment::KeysAllowed() const
{
    platform::X11Connection& x = display();
    const platform::WindowId active = platform::ActiveWindow(x);
    // Top-level windows are compared because the target may be a child of the active window. A
    // held modifier would turn Down into another key combination.
    return active != 0 && g_hTargetWnd != 0 &&
           platform::TopLevelOf(x, active) == platform::TopLevelOf(x, g_hTargetWnd) &&
           !platform::ModifierOrButtonHeld(x);
}

void LiveScrollEnvironment::PressDownKeys(int count)
{
    if (!KeysAllowed())
        return;
    for (int i = 0; i < count; ++i) {
        // Announced one by one with a fresh time: a count of 3 leaves three entries, one for each
        // release.
        g_InjectedKeys.Announce(platform::VK_DOWN, MonotonicMilliseconds());
        platform::SendDownKey(display());
    }
}
