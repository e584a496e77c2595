#pragma once

#include "shell/mywork/MyWorkDocumentHost.h"

class XMainFrame;

// The document's host in the running application: My Work's hooks, the
// ribbon dropping its tool whenever the document gets new contents, and the
// capture buffers' hand-back of the work image.
class ApplicationDocumentHost : public MyWorkDocumentHost {
public:
    ApplicationDocumentHost(XMyWorkStore& store, CImgEditDoc& document, XMainFrame& frame);
    void DeselectRibbonTool() override;
    void ShowWorkImageInEditor() override;
    void ApplyWorkImageResult() override;

private:
    XMainFrame& m_frame;
};
