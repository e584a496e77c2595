#pragma once

#include <QString>

#include <functional>

class QWidget;

// The dialogs the capture sheets open from their pages. Each is replaceable,
// so a test answers in their place instead of waiting on a modal dialog.
struct CaptureSheetRunners {
    // The hotkey editor on a slot; it stores and writes the hotkeys itself.
    std::function<void(QWidget* parent, int slot)> editHotkeys;
    // Asks for a file name starting at the current one; true with path set
    // when the user chose one.
    std::function<bool(QWidget* parent, QString& path, const QString& current)> askSaveName;
    // The print settings that "Set Print" edits; nothing is printed.
    std::function<void(QWidget* parent)> setPrint;
};

// The program's own dialogs, but for the hotkey editor: that one belongs to
// the program and is handed in by it.
CaptureSheetRunners DefaultCaptureSheetRunners();
