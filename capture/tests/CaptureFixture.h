#pragma once

#include "capture/CaptureState.h"
#include "capture/GrabSources.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/XImage.h"
#include "platform/x11/DesktopGeometry.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// The frozen screen and outline a test gives, and a completion that counts
// its calls and then runs the test's own, if any.
class TestGrabSources final : public GrabSources {
public:
    const QImage* FrozenScreen() const override { return frozen; }
    std::vector<platform::Point> FreehandPoints() const override
    {
        if (outlineGone)
            throw std::runtime_error("outline gone");
        return points;
    }
    int CompleteCapture() const override
    {
        ++completions;
        busyAtCompletion = g_bGrabBusy;
        return onComplete ? onComplete() : 1;
    }

    const QImage* frozen = nullptr;
    std::vector<platform::Point> points;
    bool outlineGone = false;
    std::function<int()> onComplete;
    mutable int completions = 0;
    mutable bool busyAtCompletion = false;
};

// Fresh capture state, the harness's screen as the virtual screen, default
// settings and grab sources whose completion only counts its calls.
class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::X11Connection& x = platform::X11Connection::shared();
        ASSERT_TRUE(x.isOpen()) << "no display";
        g_DisplayMetrics.virtualScreen = platform::VirtualScreenRect(x);
        g_CaptureSettings = CaptureSettings{};
        g_nCaptureMode = 0;
        g_nCaptureTrigger = CAPTURE_TRIGGER_HOTKEY;
        g_hCaptureCursor = {};
        g_hForegroundWnd = g_hTargetWnd = 0;
        g_rcCapture = g_rcBlankClient = {};
        g_bGrabBusy = g_bCapturePending = false;
        ResetCaptureBuffers();
    }

    static bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

    // A pixel of a capture buffer as 0x00BBGGRR.
    static platform::COLORREF pixel(const XImage& image, int x, int y) { return image.GetPixel(x, y); }

    TestGrabSources sources;
    int& completions = sources.completions;
    bool& busyAtCompletion = sources.busyAtCompletion;
};

inline constexpr platform::COLORREF kWhiteRef = 0xFFFFFF;
inline constexpr platform::COLORREF kBlackRef = 0x000000;

// 0xRRGGBB as 0x00BBGGRR.
constexpr platform::COLORREF colorRef(uint32_t rgb)
{
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
