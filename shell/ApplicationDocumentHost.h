#pragma once

#include "shell/mywork/MyWorkDocumentHost.h"

class XMainFrame;

// The document's host in the running application: My Work's hooks, and the
// ribbon dropping its tool whenever the document gets new contents.
class ApplicationDocumentHost : public MyWorkDocumentHost {
public:
    ApplicationDocumentHost(XMyWorkStore& store, CImgEditDoc& document, XMainFrame& frame);
    void DeselectRibbonTool() override;

private:
    XMainFrame& m_frame;
};
