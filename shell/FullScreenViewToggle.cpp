/*
 * Opens the full screen view on one call and closes it on the next; m_view alone records which is
 * due.
 */
#include "shell/FullScreenViewToggle.h"

#include "appui/XWndFullScreenView.h"
#include "common/CommandIds.h"
#include "settings/DisplayMetrics.h"
#include "settings/ViewSettings.h"
#include "shell/XMainFrame.h"

FullScreenViewToggle::FullScreenViewToggle(XMainFrame& frame) : m_frame(frame) {}

// Defined here because unique_ptr can delete the view only where its class is complete.
FullScreenViewToggle::~FullScreenViewToggle() = default;

void FullScreenViewToggle::Toggle()
{
    if (m_view) {
        m_view.reset();
        return;
    }
    const platform::Rect area = FullScreenViewRect(g_ViewSettings.monitor, g_DisplayMetrics);
    // The view gets a callback for the active document, so it can ask again after a change.
    m_view = std::make_unique<XWndFullScreenView>(
        area.left, area.top, area.width(), area.height(), [this] { return m_frame.GetActiveDocument(); },
        // Posted: the command deletes the view, which must not happen inside
        // the view's own event handler.
        [this] { m_frame.commands().post(ID_FULL_SCREEN_VIEW); });
    m_view->show();
}
