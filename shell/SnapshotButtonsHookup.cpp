/*
 * Joins the snapshot buttons to the main frame and supplies display metrics that follow the X11
 * frame extents. The links ask for the frame at each call, so they cope with one that does not
 * exist. While the hookup lives, its buttons are on the wire and its metrics source is set; the
 * destructor withdraws the source, then hides the buttons.
 */
#include "shell/SnapshotButtonsHookup.h"

#include "hooks/Vane8.h"
#include "platform/x11/FrameExtents.h"
#include "settings/ApplicationGlobals.h"
#include "shell/XMainFrame.h"

#include <QGuiApplication>

namespace {

SnapshotButtonLinks frameLinks(const std::function<XMainFrame*()>& frame)
{
    SnapshotButtonLinks links;
    links.mainWindow = [frame] {
        XMainFrame* f = frame();
        // winId() would force a native window into being, so a frame without one answers 0
        // instead.
        return f && f->testAttribute(Qt::WA_WState_Created) ? platform::WindowId(f->winId()) : platform::WindowId(0);
    };
    links.removeTrayIcon = [frame] {
        if (XMainFrame* f = frame())
            f->RemoveTrayIcon();
    };
    links.showTrayIcon = [frame] {
        if (XMainFrame* f = frame())
            f->ShowTrayIcon();
    };
    links.passSnapRect = [](const platform::Rect& rect) {
        const HookRect hookRect{rect.left, rect.top, rect.right, rect.bottom};
        PassSnapRect(&hookRect);
    };
    // Looked up at each call, so later metrics are seen, whereas the skin folder is fixed when the
    // links are made.
    links.captionButton = [] { return g_DisplayMetrics.captionButtonWidth; };
    links.skinFolder = g_szModuleFolder + QStringLiteral("/controlsbmp");
    return links;
}

}  // namespace

DisplayMetrics QueryCaptionDisplayMetrics()
{
    DisplayMetrics metrics = QueryDisplayMetrics();
    // Frame extents are an X11 matter; on other Qt platforms the general metrics stand.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return metrics;
    if (const auto extents = platform::RequestedFrameExtents(platform::X11Connection::shared())) {
        const platform::CaptionMetrics caption = platform::CaptionMetricsOf(*extents);
        // One figure serves both: a caption of 30 gives height 30 and button width 30. Without a
        // title band the queried values stay.
        if (caption.hasTitleBand())
            metrics.captionHeight = metrics.captionButtonWidth = caption.caption;
    }
    return metrics;
}

SnapshotButtonsHookup::SnapshotButtonsHookup(std::function<XMainFrame*()> frame)
    : m_buttons(platform::X11Connection::shared(), frameLinks(frame)), m_installed(g_SnapshotButtons, m_buttons)
{
    SetDisplayMetricsSource(&QueryCaptionDisplayMetrics);
}

SnapshotButtonsHookup::~SnapshotButtonsHookup()
{
    SetDisplayMetricsSource({});
    m_buttons.Hide();
}
