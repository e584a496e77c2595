#include "settings/CaptureSettings.h"

#include "platform/settings/SettingsStore.h"

#include <algorithm>

CaptureSettings g_CaptureSettings;
SessionCaptureSettings g_SessionCaptureSettings;

namespace {

constexpr int32_t kMaxCountdown = 600;

void loadScrollPage(const platform::SettingsStore& s, const char* group, const platform::Rect& vs,
                    ScrollPageSettings& page)
{
    const int32_t w = std::max(0, vs.width());
    const int32_t h = std::max(0, vs.height());
    page.addFrame = s.readInt(group, "AddFrame", 0);
    page.leftAdjust = s.readIntInRange(group, "LeftAdjust", 0, 0, w);
    page.topAdjust = s.readIntInRange(group, "TopAdjust", 0, 0, h);
    page.rightAdjust = s.readIntInRange(group, "RightAdjust", 0, 0, w);
    page.bottomAdjust = s.readIntInRange(group, "BottomAdjust", 0, 0, h);
}

void saveScrollPage(platform::SettingsStore& s, const char* group, const ScrollPageSettings& page)
{
    s.writeInt(group, "AddFrame", page.addFrame);
    s.writeInt(group, "LeftAdjust", page.leftAdjust);
    s.writeInt(group, "TopAdjust", page.topAdjust);
    s.writeInt(group, "RightAdjust", page.rightAdjust);
    s.writeInt(group, "BottomAdjust", page.bottomAdjust);
}

}  // namespace

void CaptureSettings::load(const platform::SettingsStore& s, const CaptureLoadContext& context)
{
    const platform::Rect& vs = context.virtualScreen;

    currentPage = s.readIntInRange("SendtoPage", "CurrentPage", 0, 0, 9);
    sendClip = s.readInt("SendtoPage", "SendClip", 0);
    sendPrinter = s.readInt("SendtoPage", "SendPrinter", 0);
    sendFile = s.readInt("SendtoPage", "SendFile", 0);
    fileOpt = s.readIntInRange("SendtoPage", "FileOpt", 1, 0, 2);
    usePrintDlg = s.readInt("SendtoPage", "UsePrintDlg", 0);

    hideMouse = s.readInt("CapturePage", "HideMouse", 0);
    bringTop = s.readInt("CapturePage", "BringTop", 1);
    captureColor = s.readIntInRange("CapturePage", "CaptureColor", 0, 0, 2);
    resType = s.readInt("CapturePage", "ResType", 0);
    captureRes = s.readIntInRange("CapturePage", "CaptureRes", 96, 1, 15000);

    autoScreen = s.readInt("ScreenPage", "AutoScreen", 1);
    screenArea.left = s.readInt("ScreenPage", "ScreenLeft", vs.left);
    screenArea.top = s.readInt("ScreenPage", "ScreenTop", vs.top);
    screenArea.right = s.readInt("ScreenPage", "ScreenRight", vs.right);
    screenArea.bottom = s.readInt("ScreenPage", "ScreenBottom", vs.bottom);
    monitorChoice = s.readIntInRange("ScreenPage", "CountdownScreen", 1, 0, 1);
    screenCountdown = s.readInt("ScreenPage", "MonitorSupport", 0);
    countdownTimeScr = s.readIntInRange("ScreenPage", "CountdownTimeScr", 10, 0, kMaxCountdown);
    // With one monitor there is nothing to choose between.
    if (context.primaryScreen.cx == vs.width() && context.primaryScreen.cy == vs.height())
        monitorChoice = 0;

    wndFrame = s.readInt("WindowPage", "WndFrame", 1);
    client = s.readInt("WindowPage", "Client", 1);
    countdownWindow = s.readInt("WindowPage", "CountdownWindow", 0);
    countdownTimeWnd = s.readIntInRange("WindowPage", "CountdownTimeWnd", 10, 0, kMaxCountdown);
    overlayWindow = s.readInt("WindowPage", "OverlayWindow", 0);

    invertColor = s.readInt("RegionPage", "InvertColor", 1);
    imageSize = s.readInt("RegionPage", "ImageSize", 1);
    coordinate = s.readInt("RegionPage", "Coordinate", 1);
    shapeOption = s.readIntInRange("RegionPage", "ShapeOptionr", 0, 0, 2);
    rgnColor = s.readInt("RegionPage", "RgnColor", 0);

    fhandBorder = s.readInt("FreehandPage", "FhandBorder", 1);
    fhandInvert = s.readInt("FreehandPage", "FhandInvert", 1);
    fhandColor = s.readInt("FreehandPage", "FhandColor", 0);

    titleBar = s.readInt("TitlePage", "TitleBar", 0);
    menuBar = s.readInt("TitlePage", "MenuBar", 0);
    pulldown = s.readInt("TitlePage", "Pulldown", 1);
    cascading = s.readInt("TitlePage", "Cascading", 1);
    eraseBack = s.readInt("TitlePage", "EraseBack", 1);

    soundEffect = s.readIntInRange("NotifyPage", "SoundEffect", 1, 0, 4);
    visualEffect = s.readIntInRange("NotifyPage", "VisualEffect", 1, 0, 4);

    loadScrollPage(s, "DocumentPage", vs, document);
    scrollDelay = s.readIntInRange("DocumentPage", "ScrollDelay", 0, 0, 5);
    loadScrollPage(s, "InteractPage", vs, interact);
    direction = s.readIntInRange("InteractPage", "Direction", 0, 0, 1);
}

void CaptureSettings::save(platform::SettingsStore& s) const
{
    s.writeInt("SendtoPage", "CurrentPage", currentPage);
    s.writeInt("SendtoPage", "SendClip", sendClip);
    s.writeInt("SendtoPage", "SendPrinter", sendPrinter);
    s.writeInt("SendtoPage", "SendFile", sendFile);
    s.writeInt("SendtoPage", "FileOpt", fileOpt);
    s.writeInt("SendtoPage", "UsePrintDlg", usePrintDlg);

    s.writeInt("CapturePage", "HideMouse", hideMouse);
    s.writeInt("CapturePage", "BringTop", bringTop);
    s.writeInt("CapturePage", "CaptureColor", captureColor);
    s.writeInt("CapturePage", "ResType", resType);
    s.writeInt("CapturePage", "CaptureRes", captureRes);

    s.writeInt("ScreenPage", "AutoScreen", autoScreen);
    s.writeInt("ScreenPage", "ScreenLeft", screenArea.left);
    s.writeInt("ScreenPage", "ScreenTop", screenArea.top);
    s.writeInt("ScreenPage", "ScreenRight", screenArea.right);
    s.writeInt("ScreenPage", "ScreenBottom", screenArea.bottom);
    s.writeInt("ScreenPage", "CountdownScreen", monitorChoice);
    s.writeInt("ScreenPage", "MonitorSupport", screenCountdown);
    s.writeInt("ScreenPage", "CountdownTimeScr", countdownTimeScr);

    s.writeInt("WindowPage", "WndFrame", wndFrame);
    s.writeInt("WindowPage", "Client", client);
    s.writeInt("WindowPage", "CountdownWindow", countdownWindow);
    s.writeInt("WindowPage", "CountdownTimeWnd", countdownTimeWnd);
    s.writeInt("WindowPage", "OverlayWindow", overlayWindow);

    s.writeInt("RegionPage", "InvertColor", invertColor);
    s.writeInt("RegionPage", "ImageSize", imageSize);
    s.writeInt("RegionPage", "Coordinate", coordinate);
    s.writeInt("RegionPage", "ShapeOptionr", shapeOption);
    s.writeInt("RegionPage", "RgnColor", rgnColor);

    s.writeInt("FreehandPage", "FhandBorder", fhandBorder);
    s.writeInt("FreehandPage", "FhandInvert", fhandInvert);
    s.writeInt("FreehandPage", "FhandColor", fhandColor);

    s.writeInt("TitlePage", "TitleBar", titleBar);
    s.writeInt("TitlePage", "MenuBar", menuBar);
    s.writeInt("TitlePage", "Pulldown", pulldown);
    s.writeInt("TitlePage", "Cascading", cascading);
    s.writeInt("TitlePage", "EraseBack", eraseBack);

    s.writeInt("NotifyPage", "SoundEffect", soundEffect);
    s.writeInt("NotifyPage", "VisualEffect", visualEffect);

    saveScrollPage(s, "DocumentPage", document);
    s.writeInt("DocumentPage", "ScrollDelay", scrollDelay);
    saveScrollPage(s, "InteractPage", interact);
    s.writeInt("InteractPage", "Direction", direction);
}

void SessionCaptureSettings::computeDerived()
{
    intervalSeconds = minute * 60 + second;
    limitSeconds = limitMinute * 60 + limitSecond;
}

void SessionCaptureSettings::load(const platform::SettingsStore& s, const QString& documentsFolder)
{
    currentPage = s.readInt("SessionCaptures", "CurrentPage", 0);
    capture = s.readIntInRange("SessionCaptures", "Capture", 1, 0, 1);
    notify = s.readInt("SessionCaptures", "Notify", 1);
    report = s.readInt("SessionCaptures", "Report", 1);
    minute = s.readIntInRange("SessionCaptures", "Minute", 0, 0, 1000);
    second = s.readIntInRange("SessionCaptures", "Second", 5, 0, 59);
    limitType = s.readIntInRange("SessionCaptures", "LimitType", 0, 0, 1);
    limitShot = s.readIntInRange("SessionCaptures", "LimitShot", 10, 1, 10000);
    limitMinute = s.readIntInRange("SessionCaptures", "LimitMinute", 10, 0, 1000);
    limitSecond = s.readIntInRange("SessionCaptures", "LimitSecond", 0, 0, 59);
    format = s.readIntInRange("SessionCaptures", "Format", 2, 0, 5);
    saveTo = s.readString("SessionCaptures", "SaveTo", documentsFolder + QLatin1String("/temp.jpg"));
    // A session clock of 0 seconds would shoot on every tick; its sheet refuses it too.
    if (minute == 0 && second == 0)
        second = 1;
    if (limitType == 1 && limitMinute == 0 && limitSecond == 0)
        limitSecond = 1;
    computeDerived();
}

void SessionCaptureSettings::save(platform::SettingsStore& s) const
{
    s.writeInt("SessionCaptures", "CurrentPage", currentPage);
    s.writeInt("SessionCaptures", "Capture", capture);
    s.writeInt("SessionCaptures", "Notify", notify);
    s.writeInt("SessionCaptures", "Report", report);
    s.writeInt("SessionCaptures", "Minute", minute);
    s.writeInt("SessionCaptures", "Second", second);
    s.writeInt("SessionCaptures", "LimitType", limitType);
    s.writeInt("SessionCaptures", "LimitShot", limitShot);
    s.writeInt("SessionCaptures", "LimitMinute", limitMinute);
    s.writeInt("SessionCaptures", "LimitSecond", limitSecond);
    s.writeInt("SessionCaptures", "Format", format);
    s.writeString("SessionCaptures", "SaveTo", saveTo);
}

void LoadCaptureSettings(const platform::SettingsStore& store, const CaptureLoadContext& context)
{
    g_CaptureSettings.load(store, context);
    g_SessionCaptureSettings.load(store, context.documentsFolder);
}

void SaveCapturePages(platform::SettingsStore& store)
{
    g_CaptureSettings.save(store);
}

void SaveSessionCaptureSettings(platform::SettingsStore& store)
{
    g_SessionCaptureSettings.save(store);
    store.sync();
}
