#pragma once

#include "platform/framework/PrivateMessage.h"
#include "platform/x11/X11Connection.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What the main frame needs of parts built on top of it: the capture
// dispatcher, the scrolling and session captures, the snapshot buttons, the
// clock stamp, the capture ruler and the My Work and Explorer panes. Each
// part installs its entry when the program starts; an empty entry stands for
// "not there": the message is answered 0, the step is skipped, the question
// is answered no, the pane stays empty.
struct FrameSeams {
    // --- Hook events and capture requests ------------------------------
    // WM_HOTKEY_EVENT: a key was released somewhere on the desktop.
    std::function<platform::LRESULT(platform::WPARAM, platform::LPARAM)> hookKeyUp;
    // WM_CAPTURE_EVENT: a capture request or a hook event code.
    std::function<platform::LRESULT(platform::WPARAM, platform::LPARAM)> captureRequest;
    // The selection cover window's registered message.
    std::function<platform::LRESULT(platform::WPARAM, platform::LPARAM)> coverWndCapture;

    // --- Timer duties, in the order a tick serves them ------------------
    // One step of a running Document capture (while g_bAutoScrollRunning).
    std::function<void()> documentCaptureTick;
    // One shot of a running capture session, and its end.
    std::function<void()> captureSessionShot;
    std::function<void()> endCaptureSession;
    // Whether the clock stamp shows the time or the date.
    std::function<bool()> clockStampShown;
    // The snapshot buttons' strip width; 0 when no button is enabled.
    std::function<int()> snapshotStripWidth;
    std::function<void(bool showNonStandard)> refreshSnapshotButtons;
    // The window the snapshot buttons sit on; 0 for none.
    std::function<platform::WindowId()> snapshotButtonHost;
    // One tenth of a second of the delay countdown, while it runs.
    std::function<bool()> countdownRunning;
    std::function<void()> countdownStep;

    // --- Panes and the capture ruler -----------------------------------
    // The contents of the My Work and Explorer panes.
    std::function<QWidget*(QWidget* parent)> makeMyWorkPane;
    std::function<QWidget*(QWidget* parent)> makeExplorerPane;
    // The status text of a document inside the My Work folder (its entry's
    // text, empty without one); nothing for a document elsewhere.
    std::function<std::optional<QString>(const QString& path, int entry)> myWorkStatusText;
    // Repaints the My Work thumbnails, recomputing their layout when asked.
    std::function<void(bool updateLayout)> refreshMyWork;
    // Shows the capture ruler at the capture resolution, or takes it away.
    std::function<void(bool on)> showCaptureRuler;
};

FrameSeams& GetFrameSeams();
