#pragma once

#include <QImage>
#include <QString>

#include <memory>

class XImage;

// String-table ids of the completion's own messages.
constexpr int IDS_NO_FREE_FILE_NAME = 3952;

// Finishes the picture in g_pCaptureImage and g_pCaptureMask and sends it to
// the destinations that are switched on, then to the editor. Whatever
// happens on the way, the buffers are replaced by empty images and the busy
// state ends. Answers 1 when the picture reached the editor's hand-over.
int CompleteCapture();
// The end of every capture, also of one that ends without a picture: empty
// buffers, the tray icon back when the request took it away, the busy
// state over.
void EndCaptureCleanUp();

// Starts the on-screen effect of the VisualEffect value over g_rcCapture
// (moved into screen coordinates first for the selections on the frozen
// screen) and returns while it plays.
void StartCaptureEffect(int visualEffect);
// The same, returning once the effect has ended: for callers that read the
// screen again soon after.
void ShowCaptureEffect(int visualEffect);
// The mask of a Region capture made white outside the ShapeOptionr shape
// and on its one-pixel outline; the picture stays whole.
void ApplyRegionShape();
// The frame of the scrolling captures, the colour conversion and the image
// effects, each buffer replaced by its result in place. The picture ends as
// a 32-bit ARGB image when an effect is on or it is not 24 bits; otherwise
// it stays 24 bits (the destinations that save it need no more) until
// MakeEditorPicture.
void ApplyCapturePostProcessing();
// True when the picture goes to the editor (and on to My Work) alone and
// nothing on the way changes it: a grab may then make the editor's opaque
// 32-bit rows straight away. A picture that is also copied, saved or printed
// keeps the 24 bits those take.
bool CaptureGoesOnlyToEditor();
// The picture becomes the editor's 32-bit ARGB image, transparent where the
// mask is pure white, with the effects that are on; an ARGB picture stays
// as it is. False when it cannot be made.
bool MakeEditorPicture();

// The picture flattened onto white with its bitmap, with its title and
// time, as each destination receives it (a 24-bit picture white where the
// mask is); null when either step fails.
std::unique_ptr<XImage> FlattenedCapturePicture();
// The same without the bitmap, for a destination that only encodes it: the
// 24-bit rows, which may be the picture's own (nothing writes those any
// more), are read where they lie.
std::unique_ptr<XImage> FlattenedCaptureRows();

void CopyCaptureToClipboard();
void PrintCapture();
// Hands the picture to the editor and My Work and empties the buffer.
void ShowCaptureInEditor();
// The explorer pane learns of the file (through the capture receiver).
void NotifyExplorerFileSaved(const QString& path);

// The hand-back of the editor's image commands, which leave their result in
// g_pCaptureImage: shows the work image in the editor and answers the new
// empty one.
XImage* ShowWorkImageInEditor();
void ApplyWorkImageResult();
