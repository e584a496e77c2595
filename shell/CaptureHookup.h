#pragma once

#include "shell/dispatch/CaptureDispatcher.h"

class CImgEditDoc;
class XMainFrame;

// The capture machinery joined to the application: the frame's hook and
// capture messages and its countdown tick go to the dispatcher, finished
// captures go to the editor's document and My Work, and the frame comes to
// the front or hides to the tray when asked. Undone when it goes.
class CaptureHookup {
public:
    CaptureHookup(XMainFrame& frame, CImgEditDoc& document);
    ~CaptureHookup();
    CaptureHookup(const CaptureHookup&) = delete;
    CaptureHookup& operator=(const CaptureHookup&) = delete;

    CaptureDispatcher& dispatcher() { return m_dispatcher; }

private:
    CaptureDispatcher m_dispatcher;
};
