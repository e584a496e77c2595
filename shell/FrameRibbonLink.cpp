#include "shell/FrameRibbonLink.h"

#include "annotation/ImgEditView.h"
#include "shell/XMainFrame.h"

namespace {

CImgEditView* editorView(const XMainFrame& frame) { return qobject_cast<CImgEditView*>(frame.centralWidget()); }

// Runs a tool operation of the editor view, when there is one.
void onView(const XMainFrame& frame, void (CImgEditView::*operation)())
{
    if (CImgEditView* view = editorView(frame))
        (view->*operation)();
}

}  // namespace

bool FrameRibbonLink::HasImage() const { return m_frame.IsImageOpen(); }

void FrameRibbonLink::SetTool(int tool)
{
    if (CImgEditView* view = editorView(m_frame))
        view->SetTool(tool);
}

void FrameRibbonLink::SelectHighlightTool() { onView(m_frame, &CImgEditView::SelectHighlightTool); }
void FrameRibbonLink::SelectDrawTool() { onView(m_frame, &CImgEditView::SelectDrawTool); }
void FrameRibbonLink::SelectCalloutTool() { onView(m_frame, &CImgEditView::SelectCalloutTool); }
void FrameRibbonLink::SelectLabelTool() { onView(m_frame, &CImgEditView::SelectLabelTool); }
void FrameRibbonLink::SelectCropTool() { onView(m_frame, &CImgEditView::SelectCropTool); }
void FrameRibbonLink::SelectBlurTool() { onView(m_frame, &CImgEditView::SelectBlurTool); }
void FrameRibbonLink::SelectEraserTool() { onView(m_frame, &CImgEditView::SelectEraserTool); }
void FrameRibbonLink::SelectColorCheckerTool() { onView(m_frame, &CImgEditView::SelectColorCheckerTool); }
void FrameRibbonLink::CancelInsertTool() { onView(m_frame, &CImgEditView::CancelInsertTool); }
