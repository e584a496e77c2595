#pragma once

#include "capture/ScrollEnvironment.h"
#include "platform/core/Geometry.h"

// The screen, the clock and the input of the running program: line steps
// through the target's accessible scroll bar, XTest wheel clicks and Down
// keys, each key announced to g_InjectedKeys before it is sent.
class LiveScrollEnvironment final : public ScrollEnvironment {
public:
    const ScreenRectSource& Screen() const override;
    uint32_t Now() const override;
    void Wait(int milliseconds) override;
    void LocateTarget(int settleMilliseconds) override;
    platform::Rect TargetWindowRect() const override;
    QString ForegroundTitle() const override;
    bool HasLineStepBar() const override;
    void StepBarDown(int increments) override;
    void TurnWheel(int notches) override;
    bool KeysAllowed() const override;
    void PressDownKeys(int count) override;

private:
    // Where the target was picked: the wheel turns there when the user has
    // moved the pointer out of the area.
    platform::Point m_pickPoint;
};
