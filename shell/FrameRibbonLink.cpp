/*
 * Forwards the ribbon's requests to the editor view, which is looked up afresh in the frame's
 * central widget for each request, so no view pointer is kept that could go stale. The tool, style
 * and text methods are single calls through withView, which silently drops a request when the
 * central widget is missing or of another class.
 */
#include "shell/FrameRibbonLink.h"

#include "annotation/ImgEditView.h"
#include "settings/AnnotationToolState.h"
#include "shell/XMainFrame.h"

#include <functional>

namespace {

CImgEditView* editorView(const XMainFrame& frame)
{
    // The cast gives null both for an absent central widget and for one of another class, so
    // withView needs only one test.
    return qobject_cast<CImgEditView*>(frame.centralWidget());
}

}  // namespace

bool FrameRibbonLink::HasImage() const
{
    // Asks the frame, not the view; withView makes its own check and does not rely on this answer.
    return m_frame.IsImageOpen();
}

// std::invoke accepts both forms used below: a member function pointer such as
// &CImgEditView::SelectCropTool, and a lambda taking the view. The operation runs before withView
// returns.
template <typename Operation>
void FrameRibbonLink::withView(Operation operation) const
{
    if (CImgEditView* view = editorView(m_frame))
        std::invoke(operation, *view);
}

void FrameRibbonLink::SetTool(int tool)
{
    // A lambda is needed here to carry the argument, since a member pointer is invoked with the
    // view alone.
    withView([tool](CImgEditView& view) { view.SetTool(tool); });
}

void FrameRibbonLink::SelectHighlightTool()
{
    withView(&CImgEditView::SelectHighlightTool);
}
void FrameRibbonLink::SelectDrawTool()
{
    withView(&CImgEditView::SelectDrawTool);
}
void FrameRibbonLink::SelectCalloutTool()
{
    withView(&CImgEditView::SelectCalloutTool);
}
void FrameRibbonLink::SelectLabelTool()
{
    withView(&CImgEditView::SelectLabelTool);
}
void FrameRibbonLink::SelectCropTool()
{
    withView(&CImgEditView::SelectCropTool);
}
void FrameRibbonLink::SelectBlurTool()
{
    withView(&CImgEditView::SelectBlurTool);
}
void FrameRibbonLink::SelectEraserTool()
{
    withView(&CImgEditView::SelectEraserTool);
}
void FrameRibbonLink::SelectColorCheckerTool()
{
    withView(&CImgEditView::SelectColorCheckerTool);
}
void FrameRibbonLink::CancelInsertTool()
{
    withView(&CImgEditView::CancelInsertTool);
}

void FrameRibbonLink::ApplyRibbonStyle(unsigned commandId)
{
    withView([commandId](CImgEditView& view) { view.ApplyRibbonStyle(commandId); });
}

void FrameRibbonLink::SetLineEndStyle(int style)
{
    withView([style](CImgEditView& view) { view.SetLineEndStyle(style); });
}

void FrameRibbonLink::SetObjectShadow(bool on)
{
    withView([on](CImgEditView& view) { view.SetObjectShadow(on); });
}

void FrameRibbonLink::ApplyFont()
{
    // The font is read from the global at the moment of the call, so a new choice must be stored
    // there first.
    withView([](CImgEditView& view) { view.ApplyFont(g_lfAnnotationFont); });
}

void FrameRibbonLink::SetCalloutTextBold()
{
    withView([](CImgEditView& view) { view.SetCalloutTextBold(); });
}

void FrameRibbonLink::SetCalloutTextItalic()
{
    withView([](CImgEditView& view) { view.SetCalloutTextItalic(); });
}

void FrameRibbonLink::SetCalloutTextUnderline()
{
    withView([](CImgEditView& view) { view.SetCalloutTextUnderline(); });
}

void FrameRibbonLink::AlignCalloutTextLeft()
{
    withView([](CImgEditView& view) { view.AlignCalloutTextLeft(); });
}

void FrameRibbonLink::AlignCalloutTextCenter()
{
    withView([](CImgEditView& view) { view.AlignCalloutTextCenter(); });
}

void FrameRibbonLink::AlignCalloutTextRight()
{
    withView([](CImgEditView& view) { view.AlignCalloutTextRight(); });
}

void FrameRibbonLink::AlignCalloutTextTop()
{
    withView([](CImgEditView& view) { view.AlignCalloutTextTop(); });
}

void FrameRibbonLink::AlignCalloutTextMiddle()
{
    withView([](CImgEditView& view) { view.AlignCalloutTextMiddle(); });
}

void FrameRibbonLink::AlignCalloutTextBottom()
{
    withView([](CImgEditView& view) { view.AlignCalloutTextBottom(); });
}
