#pragma once

#include "capture/CaptureSeams.h"
#include "capture/CaptureState.h"
#include "settings/CaptureSettings.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/XImage.h"
#include "platform/x11/DesktopGeometry.h"
#include "settings/ApplicationGlobals.h"
#include "settings/DisplayMetrics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Fresh capture state, the harness's screen as the virtual screen, default
// settings and a completion that only counts its calls.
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
        GetCaptureSeams() = CaptureSeams{};
        GetCaptureSeams().completeCapture = [this] {
            ++completions;
            busyAtCompletion = g_bGrabBusy;
            return 1;
        };
    }

    void TearDown() override { GetCaptureSeams() = CaptureSeams{}; }

    static bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

    // A pixel of a capture buffer as 0x00BBGGRR.
    static platform::COLORREF pixel(const XImage& image, int x, int y) { return image.GetPixel(x, y); }

    int completions = 0;
    bool busyAtCompletion = false;
};

inline constexpr platform::COLORREF kWhiteRef = 0xFFFFFF;
inline constexpr platform::COLORREF kBlackRef = 0x000000;

// 0xRRGGBB as 0x00BBGGRR.
constexpr platform::COLORREF colorRef(uint32_t rgb)
{
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
