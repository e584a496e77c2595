#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class XImage;

// String-table ids of the completion's own messages.
constexpr int IDS_NO_FREE_FILE_NAME = 3952;

// What the completion hands to the parts of the program around it. The main
// frame fills them in; an empty entry does nothing (no editor, no My Work,
// no explorer pane yet).
struct CaptureCompletionLinks {
    // The editor shows a new document of the picture: 32-bit ARGB pixels, rows
    // top-down; answers 1 when it took them.
    std::function<int(const uint32_t* pixels, int width, int height, const QString& title, int dpi)>
        showPixelsInEditor = {};
    // The same for an image command's result, as a device bitmap.
    std::function<int(const QImage& bitmap, const QString& title, int dpi)> showBitmapInEditor = {};
    // The editor's new document goes into My Work under the path or title.
    std::function<void(const QString& text)> addToMyWork = {};
    // No My Work record is marked newest any more.
    std::function<void()> clearNewestMarks = {};
    // The main window is restored and comes to the front.
    std::function<void()> bringMainWindowToFront = {};
    // The tray icon, taken away for the grab, comes back.
    std::function<void()> showTrayIcon = {};
    // The explorer pane learns of a file written into a folder it shows.
    std::function<void(const QString& path)> notifyExplorerFileSaved = {};
};

CaptureCompletionLinks& GetCaptureCompletionLinks();

// Finishes the picture in g_pCaptureImage and g_pCaptureMask and sends it to
// the destinations that are switched on, then to the editor. Whatever
// happens on the way, the buffers are replaced by empty images and the busy
// state ends. Answers 1 when the picture reached the editor's hand-over.
int CompleteCapture();

// The on-screen effect of the VisualEffect value over g_rcCapture (moved into
// screen coordinates first for the selections on the frozen screen).
void ShowCaptureEffect(int visualEffect);
// The mask of a Region capture made white outside the ShapeOptionr shape
// and on its one-pixel outline; the picture stays whole.
void ApplyRegionShape();
// The frame of the scrolling captures, the colour conversion and the image
// effects, each buffer replaced by its result in place. The picture ends as
// a 32-bit ARGB image.
void ApplyCapturePostProcessing();

// The picture flattened onto white with its bitmap, with its title and
// time, as each destination receives it; null when either step fails.
std::unique_ptr<XImage> FlattenedCapturePicture();

void CopyCaptureToClipboard();
void PrintCapture();
// Hands the picture to the editor and My Work and empties the buffer.
void ShowCaptureInEditor();
// The explorer pane learns of the file (through the completion links).
void NotifyExplorerFileSaved(const QString& path);

// The hand-back of the editor's image commands, which leave their result in
// g_pCaptureImage: shows the work image in the editor and answers the new
// empty one.
XImage* ShowWorkImageInEditor();
void ApplyWorkImageResult();
