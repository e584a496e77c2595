#pragma once

#include <functional>

class XImage;
class XImageBarCtrl;
class XExplorerCtrl;

// What the shared utilities need of parts of the program built on top of
// them: the application object, the printing module and the main frame's
// panes. Each part installs its entry when it starts; an entry left empty
// gets the answer noted.
struct ShellSeams {
    // The application's current visual theme number; empty: 0.
    std::function<int()> visualTheme = {};
    // Prints an image: mode 1 shows the print-one sheet first, mode 2 goes
    // straight to the printer; the third argument is the printing module's
    // own flag. Empty: nothing is printed.
    std::function<int(XImage* image, int mode, int flag)> printImage = {};
    // Prints the list of images through the print-all sheet. Empty: nothing
    // is printed.
    std::function<void()> printAllImages = {};
    // The My Work pane's thumbnail control; empty: none.
    std::function<XImageBarCtrl*()> myWorkCtrl = {};
    // The explorer pane's tree; empty: none.
    std::function<XExplorerCtrl*()> explorerCtrl = {};
};

void SetShellSeams(ShellSeams seams);
const ShellSeams& GetShellSeams();

// The current visual theme number.
int GetVisualTheme();
// The main window's My Work thumbnail control; null before the pane exists.
XImageBarCtrl* GetMyWorkCtrl();
// The main window's explorer tree; null before the pane exists.
XExplorerCtrl* GetExplorerCtrl();
