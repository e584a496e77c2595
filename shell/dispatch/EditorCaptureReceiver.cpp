/*
 * Passes finished pictures to the editor's document, and the My Work and explorer notices to
 * whichever document host is current at the call.
 */
#include "shell/dispatch/EditorCaptureReceiver.h"

#include "annotation/DocumentLinks.h"
#include "annotation/ImgEditDoc.h"

int EditorCaptureReceiver::ShowPixelsInEditor(QImage pixels, const QString& title, int dpi)
{
    // The picture arrives by value and is moved on, so this step copies no pixels.
    return m_document.NewFromPicture(std::move(pixels), title, dpi);
}

int EditorCaptureReceiver::ShowBitmapInEditor(const QImage& bitmap, const QString& title, int dpi)
{
    return m_document.NewFromBitmap(&bitmap, title, dpi, CImgEditDoc::Replace::WorkImageRoundTrip);
}

void EditorCaptureReceiver::AddToMyWork(const QString& text)
{
    CurrentDocumentHost().AddToMyWork(text);
}

void EditorCaptureReceiver::ClearNewestMarks()
{
    CurrentDocumentHost().ClearNewestMarks();
}

void EditorCaptureReceiver::NotifyExplorerFileSaved(const QString& path)
{
    // A capture saved to a file is shown, not selected: the user goes on
    // capturing.
    CurrentDocumentHost().NotifyExplorerFileSaved(path, false);
}
