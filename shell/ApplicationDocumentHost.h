#pragma once

#include "shell/mywork/MyWorkDocumentHost.h"

#include <memory>

class XMainFrame;
class XWndFullScreenView;

// The document's host in the running application: My Work's hooks, the
// ribbon dropping its tool whenever the document gets new contents, the
// capture buffers' hand-back of the work image and the full-screen view.
class ApplicationDocumentHost : public MyWorkDocumentHost {
public:
    ApplicationDocumentHost(XMyWorkStore& store, CImgEditDoc& document, XMainFrame& frame);
    ~ApplicationDocumentHost() override;
    void DeselectRibbonTool() override;
    // Made over the area that the view option "Monitor" names.
    void ToggleFullScreenView() override;
    XWndFullScreenView* fullScreenView() const { return m_fullScreenView.get(); }
    void ShowWorkImageInEditor() override;
    void ApplyWorkImageResult() override;
    void ShowCaptureInEditor() override;

private:
    XMainFrame& m_frame;
    std::unique_ptr<XWndFullScreenView> m_fullScreenView;
};
