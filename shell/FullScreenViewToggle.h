#pragma once

#include <memory>

class XMainFrame;
class XWndFullScreenView;

// The Full Screen View command of the main frame: opens the view over the
// area that the view option "Monitor" names, showing the frame's active
// document, and closes an open one. The view closes itself through the
// same command.
class FullScreenViewToggle {
public:
    explicit FullScreenViewToggle(XMainFrame& frame);
    ~FullScreenViewToggle();

    void Toggle();
    XWndFullScreenView* view() const { return m_view.get(); }

private:
    XMainFrame& m_frame;
    std::unique_ptr<XWndFullScreenView> m_view;
};
