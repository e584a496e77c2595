#pragma once

#include "platform/core/Wire.h"

#include <QImage>
#include <QString>

#include <cstdint>

// What the completion hands to the program around it: the editor, My Work,
// the main window and the explorer pane. The Null receiver takes nothing: no
// editor shows the picture, nothing goes into My Work.
class CaptureReceiver {
public:
    virtual ~CaptureReceiver() = default;

    // The editor shows a new document of the picture (Format_ARGB32), whose
    // memory becomes the document's; answers 1 when it took it.
    virtual int ShowPixelsInEditor(QImage pixels, const QString& title, int dpi) = 0;
    // The same for an image command's result, as a device bitmap.
    virtual int ShowBitmapInEditor(const QImage& bitmap, const QString& title, int dpi) = 0;
    // The editor's new document goes into My Work under the path or title.
    virtual void AddToMyWork(const QString& text) = 0;
    // No My Work record is marked newest any more.
    virtual void ClearNewestMarks() = 0;
    // The main window is restored and comes to the front.
    virtual void BringMainWindowToFront() = 0;
    // The explorer pane learns of a file written into a folder it shows.
    virtual void NotifyExplorerFileSaved(const QString& path) = 0;
};

extern platform::Wire<CaptureReceiver> g_CaptureReceiver;
