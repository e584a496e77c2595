/*
 * Builds the capture objects, installs them in their global wires and connects the frame's capture
 * events to the dispatcher. Each installation is declared after the object it installs, so it is
 * undone before that object is destroyed. The dispatcher calls back into this object for the tray,
 * the pointer, the beep and the left button.
 */
#include "shell/CaptureHookup.h"

#include "capture/CoverWindow.h"
#include "capture/GrabSources.h"
#include "capture/SessionSources.h"
#include "hooks/Vane8.h"
#include "shell/XMainFrame.h"
#include "shell/dispatch/CursorHistory.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <utility>

namespace {

Qt::CursorShape selectionCursorShape(int cursorId)
{
    switch (cursorId) {
    case CaptureDispatchHost::kCursorObject:
        return Qt::PointingHandCursor;
    case CaptureDispatchHost::kCursorDocument:
        return Qt::SizeVerCursor;
    case CaptureDispatchHost::kCursorInteractive:
        return Qt::SizeAllCursor;
    default:
        return Qt::CrossCursor;
    }
}

}  // namespace

CaptureHookup::CaptureHookup(XMainFrame& frame, CImgEditDoc& document, std::function<void()> fileWritten)
    : m_frame(frame),
      m_receiver(document, frame, std::move(fileWritten)),
      m_receiverInstalled(g_CaptureReceiver, m_receiver),
      m_scrolling(CoverGrabSources()),
      m_scrollingInstalled(g_ScrollingCaptures, m_scrolling),
      m_dispatcher(*this, CoverGrabSources()),
      m_menuCapture(m_menuDesktop, {PopCursorPosition, ClearCursorPositions}, CoverGrabSources()),
      m_menuCaptureInstalled(g_MenuCapture, m_menuCapture),
      m_sessions(LiveSessionSources()),
      m_sessionsInstalled(g_CaptureSessions, m_sessions)
{
    // Comes last, when all members exist, because events can reach the dispatcher from here on.
    m_frame.SetCaptureEvents(&m_dispatcher);
}

CaptureHookup::~CaptureHookup()
{
    // This body runs before the members are destroyed, so the frame lets go of the dispatcher
    // while it still exists.
    CloseCoverWindow();
    m_frame.SetCaptureEvents(nullptr);
}

void CaptureHookup::FrameCaptureReceiver::BringMainWindowToFront()
{
    m_frame.BringWindowToFront();
}

void CaptureHookup::FrameCaptureReceiver::NotifyExplorerFileSaved(const QString& path)
{
    EditorCaptureReceiver::NotifyExplorerFileSaved(path);
    // Runs after the base class has dealt with the path. The callback must hold a function, since
    // calling an empty std::function throws.
    m_fileWritten();
}

void CaptureHookup::HideToTray()
{
    m_frame.HideToTray();
}

// The cover window has the pointer grabbed and spans the whole screen, so
// its pointer is the one the user sees throughout the selection.
void CaptureHookup::SetCursor(int cursorId)
{
    QWidget* cover = CoverWindowWidget();
    if (!cover)
        return;
    // The arrow has no shape of its own in selectionCursorShape, which would return the cross for
    // it.
    if (cursorId == kCursorArrow)
        cover->unsetCursor();
    else
        cover->setCursor(selectionCursorShape(cursorId));
}

void CaptureHookup::Beep()
{
    QApplication::beep();
}

int CaptureHookup::PassLeftButtonStatus(int suspend)
{
    return ::PassLeftButtonStatus(suspend);
}
