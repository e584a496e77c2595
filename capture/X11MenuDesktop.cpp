/*
 * Answers the menu capture's questions about the desktop by passing each one to the platform's X11
 * queries over one shared connection, or to Qt for the menu colours and height. Apart from that
 * height the object keeps nothing between calls, so two answers in a row can describe different
 * moments of a changing desktop.
 */
#include "capture/X11MenuDesktop.h"

#include "platform/x11/MenuWindows.h"
#include "platform/x11/ScreenGrabber.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/WindowStack.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyle>

using platform::Rect;
using platform::WindowId;

namespace {

platform::X11Connection& display()
{
    return platform::X11Connection::shared();
}

}  // namespace

std::vector<WindowId> X11MenuDesktop::MenuWindows()
{
    std::vector<WindowId> windows;
    for (const platform::MenuWindow& menu : platform::OpenMenuWindows(display()))
        windows.push_back(menu.window);
    return windows;
}

WindowId X11MenuDesktop::WindowAt(platform::Point point)
{
    return platform::WindowAtPoint(display(), point);
}

bool X11MenuDesktop::IsDesktop(WindowId window)
{
    return platform::IsDesktopWindow(display(), window);
}

std::optional<Rect> X11MenuDesktop::WindowRect(WindowId window)
{
    return platform::FrameRect(display(), window);
}

std::optional<Rect> X11MenuDesktop::ClientRect(WindowId window)
{
    return platform::ClientRect(display(), window);
}

bool X11MenuDesktop::IsMinimized(WindowId window)
{
    return platform::IsWindowMinimized(display(), window);
}

std::optional<platform::AccessibleMenuBar> X11MenuDesktop::MenuBarOf(WindowId window)
{
    return platform::AccessibleMenuBarOf(display(), window);
}

QImage X11MenuDesktop::Grab(const Rect& rect)
{
    return platform::ScreenGrabber::shared().grabToImage(rect);
}

// The style's own colours: the program's skin recolours only its own windows.
MenuColors X11MenuDesktop::Colors()
{
    // The three colours fill MenuColors by position, so their order must follow its fields.
    const QPalette palette = QApplication::style()->standardPalette();
    return {palette.color(QPalette::Dark).rgb(), palette.color(QPalette::Light).rgb(),
            palette.color(QPalette::Highlight).rgb()};
}

int X11MenuDesktop::MenuHeight()
{
    // Measured on the first call and kept for the rest of the run; a later change of style or font
    // does not alter it. Building the widget needs a running QApplication and the GUI thread.
    static const int height = [] {
        QMenuBar bar;
        // The bar is never shown; the one entry gives its size hint a line of text to measure.
        bar.addAction(QStringLiteral("File"));
        return bar.sizeHint().height();
    }();
    return height;
}
