#include "shell/CaptureHookup.h"

#include "capture/CaptureCompletion.h"
#include "capture/CoverWindow.h"
#include "shell/FrameSeams.h"
#include "shell/XMainFrame.h"
#include "shell/XQuorvaneApp.h"
#include "shell/dispatch/CaptureEditorLinks.h"
#include "shell/dispatch/CursorHistory.h"

#include <QApplication>

CaptureHookup::CaptureHookup(XMainFrame& frame, CImgEditDoc& document)
{
    FrameSeams& seams = GetFrameSeams();
    seams.hookKeyUp = [this](platform::WPARAM w, platform::LPARAM l) { return m_dispatcher.OnHookKeyUp(w, l); };
    seams.captureRequest = [this](platform::WPARAM w, platform::LPARAM l) {
        return m_dispatcher.OnCaptureRequest(w, l);
    };
    seams.coverWndCapture = [this](platform::WPARAM, platform::LPARAM) { return m_dispatcher.OnCoverWndCapture(); };
    seams.countdownRunning = [this] { return m_dispatcher.isCountingDown(); };
    seams.countdownStep = [this] { m_dispatcher.CountdownTick(); };

    CaptureDispatchLinks links;
    links.hideToTray = [&frame] { frame.HideToTray(); };
    links.beep = [] { QApplication::beep(); };
    m_dispatcher.SetLinks(std::move(links));

    GetAppSeams().clearCursorHistory = [] { ClearCursorPositions(); };

    LinkCaptureCompletionToEditor(document);
    GetCaptureCompletionLinks().bringMainWindowToFront = [&frame] { frame.BringWindowToFront(); };
}

CaptureHookup::~CaptureHookup()
{
    CloseCoverWindow();
    SetCoverNotifyWindow(nullptr);
    FrameSeams& seams = GetFrameSeams();
    seams.hookKeyUp = {};
    seams.captureRequest = {};
    seams.coverWndCapture = {};
    seams.countdownRunning = {};
    seams.countdownStep = {};
    GetAppSeams().clearCursorHistory = {};
    UnlinkCaptureCompletionFromEditor();
    GetCaptureCompletionLinks().bringMainWindowToFront = {};
}
