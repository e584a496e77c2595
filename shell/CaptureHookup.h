#pragma once

#include "capture/DesktopMenuCapture.h"
#include "capture/X11MenuDesktop.h"
#include "platform/core/Wire.h"
#include "shell/LiveScrollingCaptures.h"
#include "shell/dispatch/CaptureDispatchHost.h"
#include "shell/dispatch/CaptureDispatcher.h"
#include "shell/dispatch/CaptureSessions.h"
#include "shell/dispatch/EditorCaptureReceiver.h"

#include <functional>

class CImgEditDoc;
class XMainFrame;

// The capture machinery joined to the application: the frame's hook and
// capture messages and its countdown tick go to the dispatcher, finished
// captures go to the editor's document and My Work, the frame comes to the
// front or hides to the tray when asked, the selections show their
// pointers on the cover window, the menu capture looks back at the clicks
// the dispatcher keeps, the sessions shoot the live desktop and the
// scrolling captures run. Undone when it goes.
class CaptureHookup final : private CaptureDispatchHost {
public:
    // `fileWritten` runs after a capture went into a file, which advances
    // the numbered file name the settings keep.
    CaptureHookup(XMainFrame& frame, CImgEditDoc& document, std::function<void()> fileWritten);
    ~CaptureHookup();
    CaptureHookup(const CaptureHookup&) = delete;
    CaptureHookup& operator=(const CaptureHookup&) = delete;

    CaptureDispatcher& dispatcher() { return m_dispatcher; }

private:
    // The editor's receiver, with this frame as the main window.
    class FrameCaptureReceiver final : public EditorCaptureReceiver {
    public:
        FrameCaptureReceiver(CImgEditDoc& document, XMainFrame& frame, std::function<void()> fileWritten)
            : EditorCaptureReceiver(document), m_frame(frame), m_fileWritten(std::move(fileWritten))
        {
        }
        void BringMainWindowToFront() override;
        void NotifyExplorerFileSaved(const QString& path) override;

    private:
        XMainFrame& m_frame;
        std::function<void()> m_fileWritten;
    };

    void HideToTray() override;
    void SetCursor(int cursorId) override;
    void Beep() override;
    int PassLeftButtonStatus(int suspend) override;

    XMainFrame& m_frame;
    FrameCaptureReceiver m_receiver;
    platform::WireInstallation<CaptureReceiver> m_receiverInstalled;
    LiveScrollingCaptures m_scrolling;
    platform::WireInstallation<ScrollingCaptures> m_scrollingInstalled;
    CaptureDispatcher m_dispatcher;
    X11MenuDesktop m_menuDesktop;
    DesktopMenuCapture m_menuCapture;
    platform::WireInstallation<MenuCapture> m_menuCaptureInstalled;
    SessionShots m_sessions;
    platform::WireInstallation<CaptureSessions> m_sessionsInstalled;
};
