#pragma once

#include "capture/CaptureReceiver.h"

class CImgEditDoc;

// The editor's document behind the capture completion: a finished capture
// and an image command's result become its contents, and My Work and the
// explorer pane are told through the document's host. The main window is
// the program's to bring to the front.
class EditorCaptureReceiver : public CaptureReceiver {
public:
    explicit EditorCaptureReceiver(CImgEditDoc& document) : m_document(document) {}

    int ShowPixelsInEditor(QImage pixels, const QString& title, int dpi) override;
    int ShowBitmapInEditor(const QImage& bitmap, const QString& title, int dpi) override;
    void AddToMyWork(const QString& text) override;
    void ClearNewestMarks() override;
    void NotifyExplorerFileSaved(const QString& path) override;

private:
    CImgEditDoc& m_document;
};
