#pragma once

class CImgEditDoc;

// Puts the editor's document behind the capture completion: a finished
// capture and an image command's result become its contents, and My Work
// and the explorer pane are told through the document's host.
void LinkCaptureCompletionToEditor(CImgEditDoc& document);
// Takes the editor away again (before the document goes).
void UnlinkCaptureCompletionFromEditor();
