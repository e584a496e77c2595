#include "shell/ApplicationDocumentHost.h"

#include "capture/CaptureCompletion.h"
#include "shell/XMainFrame.h"
#include "shell/XWndFullScreenView.h"
#include "shell/settings/DisplayMetrics.h"
#include "shell/settings/ViewSettings.h"

ApplicationDocumentHost::ApplicationDocumentHost(XMyWorkStore& store, CImgEditDoc& document, XMainFrame& frame)
    : MyWorkDocumentHost(store, document)
    , m_frame(frame)
{
}

ApplicationDocumentHost::~ApplicationDocumentHost() = default;

void ApplicationDocumentHost::DeselectRibbonTool() { m_frame.DeselectRibbonTool(1); }

void ApplicationDocumentHost::ToggleFullScreenView()
{
    if (m_fullScreenView) {
        m_fullScreenView.reset();
        return;
    }
    const platform::Rect area = FullScreenViewRect(g_ViewSettings.monitor, g_DisplayMetrics);
    m_fullScreenView =
        std::make_unique<XWndFullScreenView>(area.left, area.top, area.width(), area.height(), m_frame);
    m_fullScreenView->show();
}

void ApplicationDocumentHost::ShowWorkImageInEditor() { ::ShowWorkImageInEditor(); }

void ApplicationDocumentHost::ApplyWorkImageResult() { ::ApplyWorkImageResult(); }

void ApplicationDocumentHost::ShowCaptureInEditor() { ::ShowCaptureInEditor(); }
