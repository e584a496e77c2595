#pragma once

#include "capture/DesktopMenuCapture.h"
#include "capture/X11MenuDesktop.h"
#include "platform/core/Wire.h"
#include "shell/dispatch/CaptureDispatchHost.h"
#include "shell/dispatch/CaptureDispatcher.h"
#include "shell/dispatch/EditorCaptureReceiver.h"

class CImgEditDoc;
class XMainFrame;

// The capture machinery joined to the application: the frame's hook and
// capture messages and its countdown tick go to the dispatcher, finished
// captures go to the editor's document and My Work, the frame comes to the
// front or hides to the tray when asked, and the selections show their
// pointers on the cover window, and the menu capture looks back at the
// clicks the dispatcher keeps. Undone when it goes.
class CaptureHookup final : private CaptureDispatchHost {
public:
    CaptureHookup(XMainFrame& frame, CImgEditDoc& document);
    ~CaptureHookup();
    CaptureHookup(const CaptureHookup&) = delete;
    CaptureHookup& operator=(const CaptureHookup&) = delete;

    CaptureDispatcher& dispatcher() { return m_dispatcher; }

private:
    // The editor's receiver, with this frame as the main window.
    class FrameCaptureReceiver final : public EditorCaptureReceiver {
    public:
        FrameCaptureReceiver(CImgEditDoc& document, XMainFrame& frame) : EditorCaptureReceiver(document), m_frame(frame)
        {
        }
        void BringMainWindowToFront() override;

    private:
        XMainFrame& m_frame;
    };

    void HideToTray() override;
    void SetCursor(int cursorId) override;
    void Beep() override;
    int PassLeftButtonStatus(int suspend) override;

    XMainFrame& m_frame;
    FrameCaptureReceiver m_receiver;
    platform::WireInstallation<CaptureReceiver> m_receiverInstalled;
    CaptureDispatcher m_dispatcher;
    X11MenuDesktop m_menuDesktop;
    DesktopMenuCapture m_menuCapture;
    platform::WireInstallation<MenuCapture> m_menuCaptureInstalled;
};
