/*
 * Connects the capture completion to the editor's document by filling a shared set of callbacks,
 * and disconnects it by emptying them. The two picture callbacks hold the document by reference,
 * while the other three look up the current document host at each call.
 */
#include "shell/dispatch/CaptureEditorLinks.h"

#include "annotation/DocumentLinks.h"
#include "annotation/ImgEditDoc.h"
#include "capture/CaptureCompletion.h"

void LinkCaptureCompletionToEditor(CImgEditDoc& document)
{
    CaptureCompletionLinks& links = GetCaptureCompletionLinks();
    links.showPixelsInEditor = [&document](const uint32_t* pixels, int width, int height, const QString& title,
                                           int dpi) { return document.NewFromPixels(pixels, width, height, title, dpi); };
    links.showBitmapInEditor = [&document](const QImage& bitmap, const QString& title, int dpi) {
        return document.NewFromBitmap(&bitmap, title, dpi, CImgEditDoc::Replace::WorkImageRoundTrip);
    };
    links.addToMyWork = [](const QString& text) { CurrentDocumentHost().AddToMyWork(text); };
    links.clearNewestMarks = [] { CurrentDocumentHost().ClearNewestMarks(); };
    links.notifyExplorerFileSaved = [](const QString& path) { CurrentDocumentHost().NotifyExplorerFileSaved(path); };
}

void UnlinkCaptureCompletionFromEditor()
{
    // Resets the same five callbacks that the link function sets; one added there needs its reset
    // here, or it would outlive the link.
    CaptureCompletionLinks& links = GetCaptureCompletionLinks();
    links.showPixelsInEditor = {};
    links.showBitmapInEditor = {};
    links.addToMyWork = {};
    links.clearNewestMarks = {};
    links.notifyExplorerFileSaved = {};
}
