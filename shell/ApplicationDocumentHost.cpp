/*
 * Carries out the document's requests by handing them to the main frame, its ribbon, the explorer
 * tree or global functions. It keeps no document state of its own, only a reference to the frame,
 * which must outlive it, and the full-screen toggle.
 */
#include "shell/ApplicationDocumentHost.h"

#include "capture/CaptureCompletion.h"
#include "common/MainFramePanes.h"
#include "shell/XDialogPDF.h"
#include "shell/XMainFrame.h"
#include "shell/explorer/XExplorerCtrl.h"
#include "shell/ribbon/MainFrameRibbon.h"

#include <QApplication>
#include <QDockWidget>

namespace {

// A pane isn't its own ancestor in Qt, hence the separate comparison. A missing pane or widget
// counts as outside.
bool IsInPane(const QDockWidget* pane, const QWidget* widget)
{
    return pane && widget && (pane == widget || pane->isAncestorOf(widget));
}

}  // namespace

ApplicationDocumentHost::ApplicationDocumentHost(XMyWorkStore& store, CImgEditDoc& document, XMainFrame& frame)
    : MyWorkDocumentHost(store, document), m_frame(frame), m_fullScreenView(frame)
{
}

ApplicationDocumentHost::~ApplicationDocumentHost() = default;

void ApplicationDocumentHost::DeselectRibbonTool()
{
    m_frame.DeselectRibbonTool(1);
}

void ApplicationDocumentHost::ToggleFullScreenView()
{
    m_fullScreenView.Toggle();
}

int ApplicationDocumentHost::CalloutShapeCode()
{
    return m_frame.ribbon().GetCalloutShapeCode();
}

int ApplicationDocumentHost::DrawingShapeCode()
{
    return m_frame.ribbon().GetDrawingShapeCode();
}

uint32_t ApplicationDocumentHost::HighlightColor()
{
    return m_frame.ribbon().GetHighlightColor();
}

DragOutTarget ApplicationDocumentHost::DragOutTargetAt(QPoint globalPos)
{
    // Null when the pointer is over no widget of this application; both pane tests then fail and
    // the target stays as constructed.
    const QWidget* under = QApplication::widgetAt(globalPos);
    DragOutTarget target;
    if (IsInPane(m_frame.pane(XMainFrame::PANE_MYWORK), under)) {
        target.kind = DragOutTarget::Kind::MyWork;
    } else if (IsInPane(m_frame.pane(XMainFrame::PANE_EXPLORER), under)) {
        // Set before the tree is looked up, so the kind is reported even when there is no explorer
        // control to describe the item.
        target.kind = DragOutTarget::Kind::ExplorerTree;
        if (XExplorerCtrl* tree = GetExplorerCtrl())
            tree->DescribeDropTarget(globalPos, target);
    }
    return target;
}

void ApplicationDocumentHost::NotifyExplorerFileSaved(const QString& path, bool select)
{
    if (XExplorerCtrl* tree = GetExplorerCtrl())
        tree->SelectPath(path, select);
}

// The leading :: picks the global function; without it the method would call itself endlessly. The
// same holds for the forwarding methods below.
void ApplicationDocumentHost::ShowWorkImageInEditor()
{
    ::ShowWorkImageInEditor();
}

void ApplicationDocumentHost::ApplyWorkImageResult()
{
    ::ApplyWorkImageResult();
}

void ApplicationDocumentHost::ShowCaptureInEditor()
{
    ::ShowCaptureInEditor();
}

bool ApplicationDocumentHost::EditPdfOptions(XImage& image)
{
    return ::EditPdfOptions(image, &m_frame) == 1;
}
