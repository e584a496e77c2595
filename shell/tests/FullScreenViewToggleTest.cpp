#include "annotation/ImgEditDoc.h"
#include "appui/XWndFullScreenView.h"
#include "common/CommandIds.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "settings/DisplayMetrics.h"
#include "settings/MyWorkOptions.h"
#include "settings/RunSettings.h"
#include "settings/ViewSettings.h"
#include "shell/ApplicationDocumentHost.h"
#include "shell/XMainFrame.h"
#include "shell/mywork/XMyWorkStore.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(15000);
}

// The view as the application makes it: through the document host, with the
// Full Screen View command on the frame that the closing handlers post to.
class FullScreenViewToggleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X11 display harness";
        savedView_ = g_ViewSettings;
        savedMetrics_ = g_DisplayMetrics;
        savedRun_ = g_RunSettings;
        g_RunSettings.systemTrayIcon = 0;
        frame_ = std::make_unique<XMainFrame>(&document_);
        host_ = std::make_unique<ApplicationDocumentHost>(store_, document_, *frame_);
        frame_->commands().add(ID_FULL_SCREEN_VIEW, [this] { host_->ToggleFullScreenView(); });
    }
    void TearDown() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        host_.reset();
        frame_.reset();
        g_ViewSettings = savedView_;
        g_DisplayMetrics = savedMetrics_;
        g_RunSettings = savedRun_;
    }

    XWndFullScreenView* openView()
    {
        host_->ToggleFullScreenView();
        XWndFullScreenView* view = host_->fullScreenView();
        if (!view || !QTest::qWaitForWindowExposed(view))
            return nullptr;
        // The keyboard is taken once the window is mapped.
        QTest::qWait(100);
        return view;
    }

    platform::MessageRecorder messages_;
    CImgEditDoc document_;
    std::unique_ptr<platform::SettingsStore> settings_ = platform::SettingsStore::inMemory();
    XMyWorkStore store_{*settings_, g_MyWorkOptions, nullptr};
    std::unique_ptr<XMainFrame> frame_;
    std::unique_ptr<ApplicationDocumentHost> host_;
    ViewSettings savedView_;
    DisplayMetrics savedMetrics_;
    RunSettings savedRun_;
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
        EXPECT_EQ(platform::Rect::fromXYWH(shown.x(), shown.y(), shown.width(), shown.height()),
                  FullScreenViewRect(monitor, g_DisplayMetrics))
            << "Monitor " << monitor;
        host_->ToggleFullScreenView();
        EXPECT_EQ(host_->fullScreenView(), nullptr) << "the command closes an open view";
    }
}

TEST_F(FullScreenViewToggleTest, ShowsTheFramesDocumentAndAButtonClosesItThroughTheCommand)
{
    g_ViewSettings.monitor = 0;
    g_DisplayMetrics.primaryOrigin = {0, 0};
    g_DisplayMetrics.primaryScreen = {400, 300};
    QImage picture(QSize(100, 80), QImage::Format_RGB32);
    picture.fill(Qt::red);
    document_.NewFromBitmap(&picture, QStringLiteral("shot"), 96);

    XWndFullScreenView* view = openView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->grab().toImage().pixelColor(200, 150), QColor(Qt::red));

    xdotool({QStringLiteral("mousemove"), QStringLiteral("200"), QStringLiteral("150")});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !host_->fullScreenView(); }, 3000))
        << "the closing view posts the command, whose handler deletes it";
}

}  // namespace
