/*
 * Checks that the full screen view covers the configured area, shows the document and closes
 * through the frame's command. The tests fill the global settings and the document first, then
 * toggle the view open through the host. Geometry and pixels are read from the widget itself,
 * while the closing click is a real one sent by xdotool. The fixture changes global settings and
 * puts them back after each test.
 */
#include "annotation/ImgEditDoc.h"
#include "appui/XWndFullScreenView.h"
#include "common/CommandIds.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "platform/x11/tests/Xdotool.h"
#include "settings/DisplayMetrics.h"
#include "settings/MyWorkOptions.h"
#include "settings/RunSettings.h"
#include "settings/ViewSettings.h"
#include "shell/ApplicationDocumentHost.h"
#include "shell/XMainFrame.h"
#include "shell/mywork/XMyWorkStore.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::test::xdotool;

// The view as the application makes it: through the document host, with the
// Full Screen View command on the frame that the closing handlers post to.
class FullScreenViewToggleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TearDown runs even after a skip, so it repeats this check and leaves the settings alone
        // when nothing was saved.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X11 display harness";
        // Taken before the first change below, since TearDown writes these copies back.
        m_savedView = g_ViewSettings;
        m_savedMetrics = g_DisplayMetrics;
        m_savedRun = g_RunSettings;
        g_RunSettings.systemTrayIcon = 0;
        m_frame = std::make_unique<XMainFrame>(&m_document);
        m_host = std::make_unique<ApplicationDocumentHost>(m_store, m_document, *m_frame);
        // The view does not delete itself on a click: it posts this command, and the toggle run
        // here removes it.
        m_frame->commands().add(ID_FULL_SCREEN_VIEW, [this] { m_host->ToggleFullScreenView(); });
    }
    void TearDown() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        // The host was built with a reference to the frame, so it must be gone before the frame
        // is.
        m_host.reset();
        m_frame.reset();
        g_ViewSettings = m_savedView;
        g_DisplayMetrics = m_savedMetrics;
        g_RunSettings = m_savedRun;
    }

    // Call it only while no view is open, since the toggle would close an open one and null would
    // come back. The caller closes the view again.
    XWndFullScreenView* openView()
    {
        m_host->ToggleFullScreenView();
        XWndFullScreenView* view = m_host->fullScreenView();
        if (!view || !QTest::qWaitForWindowExposed(view))
            return nullptr;
        // The keyboard is taken once the window is mapped.
        QTest::qWait(100);
        return view;
    }

    platform::MessageRecorder m_messages;
    CImgEditDoc m_document;
    std::unique_ptr<platform::SettingsStore> m_settings = platform::SettingsStore::inMemory();
    // Built from *m_settings, so it has to be declared after it.
    XMyWorkStore m_store{*m_settings, g_MyWorkOptions, nullptr};
    std::unique_ptr<XMainFrame> m_frame;
    std::unique_ptr<ApplicationDocumentHost> m_host;
    ViewSettings m_savedView;
    DisplayMetrics m_savedMetrics;
    RunSettings m_savedRun;
};

TEST_F(FullScreenViewToggleTest, CoversTheAreaTheMonitorOptionNames)
{
    // A primary monitor away from the origin, as X11 allows.
    g_DisplayMetrics.primaryOrigin = {100, 50};
    g_DisplayMetrics.primaryScreen = {800, 600};
    g_DisplayMetrics.virtualScreen = {0, 0, 1920, 1080};
    for (int monitor : {0, 1}) {
        g_ViewSettings.monitor = monitor;
        XWndFullScreenView* view = openView();
        ASSERT_NE(view, nullptr);
        const QRect shown = view->geometry();
        // Built from the width and height because QRect's right and bottom lie one pixel short of
        // the true edge. For monitor 0 both sides should be 100,50 to 900,650.
        EXPECT_EQ(platform::Rect::fromXYWH(shown.x(), shown.y(), shown.width(), shown.height()),
                  FullScreenViewRect(monitor, g_DisplayMetrics))
            << "Monitor " << monitor;
        m_host->ToggleFullScreenView();
        EXPECT_EQ(m_host->fullScreenView(), nullptr) << "the command closes an open view";
    }
}

TEST_F(FullScreenViewToggleTest, ShowsTheFramesDocumentAndAButtonClosesItThroughTheCommand)
{
    g_ViewSettings.monitor = 0;
    g_DisplayMetrics.primaryOrigin = {0, 0};
    g_DisplayMetrics.primaryScreen = {400, 300};
    QImage picture(QSize(100, 80), QImage::Format_RGB32);
    picture.fill(Qt::red);
    m_document.NewFromBitmap(&picture, QStringLiteral("shot"), 96);

    XWndFullScreenView* view = openView();
    ASSERT_NE(view, nullptr);
    // Centred in 400 by 300, the picture covers x 150 to 249 and y 110 to 189, so this pixel lies
    // in its middle.
    EXPECT_EQ(view->grab().toImage().pixelColor(200, 150), QColor(Qt::red));

    // The view starts at the screen's origin, so screen and view coordinates are the same here.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("200"), QStringLiteral("150")});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_host->fullScreenView(); }, 3000))
        << "the closing view posts the command, whose handler deletes it";
}

}  // namespace
