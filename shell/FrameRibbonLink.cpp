#include "shell/FrameRibbonLink.h"

#include "annotation/ImgEditView.h"
#include "shell/XMainFrame.h"

namespace {

CImgEditView* editorView(const XMainFrame& frame) { return qobject_cast<CImgEditView*>(frame.centralWidget()); }

}  // namespace

bool FrameRibbonLink::HasImage() const { return m_frame.IsImageOpen(); }

void FrameRibbonLink::SetTool(int tool)
{
    // Only the selection tool exists in the view so far.
    if (tool == 0)
        CancelInsertTool();
}

void FrameRibbonLink::CancelInsertTool()
{
    if (CImgEditView* view = editorView(m_frame))
        view->CancelInsertTool();
}
