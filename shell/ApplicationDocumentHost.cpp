#include "shell/ApplicationDocumentHost.h"

#include "capture/CaptureCompletion.h"
#include "shell/XMainFrame.h"

ApplicationDocumentHost::ApplicationDocumentHost(XMyWorkStore& store, CImgEditDoc& document, XMainFrame& frame)
    : MyWorkDocumentHost(store, document)
    , m_frame(frame)
{
}

void ApplicationDocumentHost::DeselectRibbonTool() { m_frame.DeselectRibbonTool(1); }

void ApplicationDocumentHost::ShowWorkImageInEditor() { ::ShowWorkImageInEditor(); }

void ApplicationDocumentHost::ApplyWorkImageResult() { ::ApplyWorkImageResult(); }
