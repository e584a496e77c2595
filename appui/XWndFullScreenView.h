#pragma once

#include "platform/core/Geometry.h"

#include <QWidget>

#include <functional>

class CImgEditDoc;
struct DisplayMetrics;

// The editor's picture alone on a window above everything else, over the
// image windows' background gradient. The window bypasses the window
// manager and takes the keyboard, so the first key (a modifier alone too)
// or mouse button closes it; moving the mouse does not. Closing hides the
// window and tells its owner, who deletes it later, never inside the call.
class XWndFullScreenView : public QWidget {
public:
    // The document whose picture is shown, asked at each paint; may be null.
    using DocumentSource = std::function<CImgEditDoc*()>;

    // Made hidden over the rectangle; the creator shows it.
    XWndFullScreenView(int left, int top, int width, int height, DocumentSource document, std::function<void()> closed);
    ~XWndFullScreenView() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CloseView();

    DocumentSource m_document;
    std::function<void()> m_closed;
};

// Where the view goes: the whole virtual screen with monitor 1, else the
// primary monitor.
platform::Rect FullScreenViewRect(int monitor, const DisplayMetrics& metrics);
