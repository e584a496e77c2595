#pragma once

#include "platform/core/Geometry.h"

#include <QWidget>

struct DisplayMetrics;
class XMainFrame;

// The editor's picture alone on a window above everything else, over the
// image windows' background gradient. The window bypasses the window
// manager and takes the keyboard, so the first key (a modifier alone too)
// or mouse button closes it; moving the mouse does not. Closing hides the
// window and posts the Full Screen View command to the main frame, whose
// handler deletes this object.
class XWndFullScreenView : public QWidget {
public:
    static constexpr uint kFullScreenViewCommand = 262;

    // Made hidden over the rectangle; the creator shows it. The frame gives
    // the picture and takes the closing command, and outlives the view.
    XWndFullScreenView(int left, int top, int width, int height, XMainFrame& mainFrame);
    ~XWndFullScreenView() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CloseView();

    XMainFrame& m_mainFrame;
};

// Where the view goes: the whole virtual screen with monitor 1, else the
// primary monitor.
platform::Rect FullScreenViewRect(int monitor, const DisplayMetrics& metrics);
