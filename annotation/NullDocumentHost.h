#pragma once

#include "annotation/DocumentLinks.h"

// The document's host while the application has none: no ribbon, My Work or
// explorer pane is there. Hosts that fill only some entries derive from it
// and keep its answers for the rest.
class NullDocumentHost : public DocumentHost {
public:
    void DeselectRibbonTool() override {}
    // Without a ribbon, the items the ribbon starts with.
    int CalloutShapeCode() override { return 16; }
    int DrawingShapeCode() override { return 0; }
    uint32_t HighlightColor() override { return 0x80FFFF00u; }
    DragOutTarget DragOutTargetAt(QPoint) override { return {}; }
    void NotifyExplorerFileSaved(const QString&, bool) override {}
    void ShowCaptureInEditor() override {}
    // No options to ask for: the PDF is written as it is.
    bool EditPdfOptions(XImage&) override { return true; }
    int FindStoredImageByDocument(const QString&) override { return 0; }
    int AddToMyWork(const QString&) override { return 0; }
    QString StoredDocumentPath(int) override { return {}; }
    QString StoredImagePath(int) override { return {}; }
    QString StoredImageTitle(int) override { return {}; }
    void StampNow(int) override {}
    void ReloadThumbnail(int) override {}
    void MoveStoredImageToTop(int) override {}
    void ClearNewestMarks() override {}
    void RefreshMyWorkPane() override {}
    void ToggleFullScreenView() override {}
    // The user is asked in a message box.
    bool ConfirmSaveChanges(const QString& title) override;
    void ShowWorkImageInEditor() override {}
    void ApplyWorkImageResult() override {}
};
