#pragma once

// What the dispatcher asks of the program that holds it: the main window,
// the pointer over the cover window, the beep and the hook library's mouse
// reports. The holder passes itself to the dispatcher.
class CaptureDispatchHost {
public:
    // Pointer shapes of the selections (cursor resource ids); 0 is the arrow.
    enum SelectionCursor : int {
        kCursorArrow = 0,
        kCursorRegion = 805,
        kCursorFreehand = 806,
        kCursorObject = 807,
        kCursorDocument = 808,
        kCursorInteractive = 815,
    };

    virtual void HideToTray() = 0;
    // The pointer shape over the cover window.
    virtual void SetCursor(int cursorId) = 0;
    virtual void Beep() = 0;
    // Silences (1) or restores (0) the hook library's mouse reports.
    virtual int PassLeftButtonStatus(int suspend) = 0;

protected:
    ~CaptureDispatchHost() = default;
};
