#pragma once

#include "shell/FullScreenViewToggle.h"
#include "shell/mywork/MyWorkDocumentHost.h"

class XMainFrame;

// The document's host in the running application: My Work's hooks, the
// ribbon dropping its tool whenever the document gets new contents, the
// capture buffers' hand-back of the work image and the full-screen view.
class ApplicationDocumentHost : public MyWorkDocumentHost {
public:
    ApplicationDocumentHost(XMyWorkStore& store, CImgEditDoc& document, XMainFrame& frame);
    ~ApplicationDocumentHost() override;
    void DeselectRibbonTool() override;
    void ToggleFullScreenView() override;
    XWndFullScreenView* fullScreenView() const { return m_fullScreenView.view(); }
    int CalloutShapeCode() override;
    int DrawingShapeCode() override;
    uint32_t HighlightColor() override;
    // The My Work pane, or the explorer tree with the item under the pointer.
    DragOutTarget DragOutTargetAt(QPoint globalPos) override;
    void NotifyExplorerFileSaved(const QString& path, bool select) override;
    void ShowWorkImageInEditor() override;
    void ApplyWorkImageResult() override;
    void ShowCaptureInEditor() override;
    bool EditPdfOptions(XImage& image) override;

private:
    XMainFrame& m_frame;
    FullScreenViewToggle m_fullScreenView;
};
