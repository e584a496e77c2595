#pragma once

#include "platform/core/Geometry.h"

#include <QString>

#include <cstdint>

namespace platform {
class SettingsStore;
}

// What the capture settings take from the screen and the shell when they load.
struct CaptureLoadContext {
    platform::Rect virtualScreen;  // the default Screen Capture area
    platform::Size primaryScreen;  // equal to the virtual screen's size on one monitor
    QString documentsFolder;       // base of the default session file name
};

// The Document and Interactive pages share their layout.
struct ScrollPageSettings {
    int32_t addFrame = 0;
    int32_t leftAdjust = 0;
    int32_t topAdjust = 0;
    int32_t rightAdjust = 0;
    int32_t bottomAdjust = 0;
};

// The ten pages of the capture options sheet. Written only by an orderly exit.
struct CaptureSettings {
    // SendtoPage
    int32_t currentPage = 0;
    int32_t sendClip = 0;
    int32_t sendPrinter = 0;
    int32_t sendFile = 0;
    int32_t fileOpt = 1;  // 0 increment, 1 prompt, 2 by time
    int32_t usePrintDlg = 0;
    // CapturePage
    int32_t hideMouse = 0;
    int32_t bringTop = 1;
    int32_t captureColor = 0;  // 0 as is, 1 grey, 2 inverted
    int32_t resType = 0;
    int32_t captureRes = 96;
    // ScreenPage
    int32_t autoScreen = 1;
    platform::Rect screenArea;
    // Stored under the name "CountdownScreen": 0 primary monitor, 1 all monitors.
    int32_t monitorChoice = 1;
    // Stored under the name "MonitorSupport": countdown before a Screen Capture.
    int32_t screenCountdown = 0;
    int32_t countdownTimeScr = 10;
    // WindowPage
    int32_t wndFrame = 1;
    int32_t client = 1;
    int32_t countdownWindow = 0;
    int32_t countdownTimeWnd = 10;
    int32_t overlayWindow = 0;
    // RegionPage (all but the shape are only carried along)
    int32_t invertColor = 1;
    int32_t imageSize = 1;
    int32_t coordinate = 1;
    int32_t shapeOption = 0;  // stored as "ShapeOptionr": 0 rectangle, 1 rounded, 2 ellipse
    int32_t rgnColor = 0;
    // FreehandPage (only carried along)
    int32_t fhandBorder = 1;
    int32_t fhandInvert = 1;
    int32_t fhandColor = 0;
    // TitlePage
    int32_t titleBar = 0;
    int32_t menuBar = 0;
    int32_t pulldown = 1;
    int32_t cascading = 1;
    int32_t eraseBack = 1;
    // NotifyPage
    int32_t soundEffect = 1;   // 0 none, 1-4
    int32_t visualEffect = 1;  // 0 none, 1-4
    // DocumentPage
    ScrollPageSettings document;
    int32_t scrollDelay = 0;  // code 0-5
    // InteractPage
    ScrollPageSettings interact;
    int32_t direction = 0;  // 0 vertical, 1 horizontal

    void load(const platform::SettingsStore& store, const CaptureLoadContext& context);
    void save(platform::SettingsStore& store) const;
};

// Timed capture sessions; written when the session sheet closes with OK.
struct SessionCaptureSettings {
    int32_t currentPage = 0;
    int32_t capture = 1;  // 0 full screen, 1 current window
    int32_t notify = 1;
    int32_t report = 1;
    int32_t minute = 0;
    int32_t second = 5;
    int32_t limitType = 0;  // 0 by count, 1 by time
    int32_t limitShot = 10;
    int32_t limitMinute = 10;
    int32_t limitSecond = 0;
    int32_t format = 2;  // 0 qvd, 1 BMP, 2 JPG, 3 PNG, 4 TIF, 5 WMF
    QString saveTo;

    // Not stored: computed after every load and whenever the sheet closes with OK.
    int32_t intervalSeconds = 5;
    int32_t limitSeconds = 600;

    void computeDerived();
    void load(const platform::SettingsStore& store, const QString& documentsFolder);
    void save(platform::SettingsStore& store) const;
};

extern CaptureSettings g_CaptureSettings;
extern SessionCaptureSettings g_SessionCaptureSettings;

// Reads the ten capture groups and SessionCaptures into the process-wide
// records and applies the load rules (screen defaults, one-monitor rule,
// ranges, session file default).
void LoadCaptureSettings(const platform::SettingsStore& store, const CaptureLoadContext& context);
// Writes the ten capture groups (the shell's exit save calls it).
void SaveCapturePages(platform::SettingsStore& store);
void SaveSessionCaptureSettings(platform::SettingsStore& store);
