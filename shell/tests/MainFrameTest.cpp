/*
 * Checks how the main window first appears under the run settings, and how a path handed over by
 * another start is opened. Both tests write the global g_RunSettings before they construct a
 * MainFrame and call showAsConfigured(); the fixture puts the old values back.
 */
#include "shell/MainFrame.h"
#include "shell/settings/RunSettings.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MainFrameTest : public ::testing::Test {
protected:
    // The whole struct is copied, so a test may change any field; TearDown runs even after a
    // failed ASSERT.
    void SetUp() override { saved_ = g_RunSettings; }
    void TearDown() override { g_RunSettings = saved_; }
    RunSettings saved_;
};

TEST_F(MainFrameTest, StartsInTheStateTheRunSettingsAsk)
{
    struct Case {
        int runMode, runMaximized, runMinimized;
        bool visible;
        Qt::WindowStates state;
    };
    const Case cases[] = {
        {0, 0, 0, true, Qt::WindowNoState},
        {0, 1, 0, true, Qt::WindowMaximized},
        {0, 0, 1, true, Qt::WindowMinimized},
        // Both set: maximised wins.
        {0, 1, 1, true, Qt::WindowMaximized},
        // Background mode never shows the window.
        {1, 1, 0, false, Qt::WindowNoState},
    };
    for (const Case& c : cases) {
        g_RunSettings.runMode = c.runMode;
        g_RunSettings.runMaximized = c.runMaximized;
        g_RunSettings.runMinimized = c.runMinimized;
        g_RunSettings.showRunInBgMsg = 0;
        MainFrame frame;
        frame.showAsConfigured();
        EXPECT_EQ(frame.isVisible(), c.visible) << c.runMode << c.runMaximized << c.runMinimized;
        if (c.visible) {
            // The mask drops other bits such as Qt::WindowActive, which depends on the focus.
            EXPECT_EQ(frame.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), c.state)
                << c.runMode << c.runMaximized << c.runMinimized;
        }
    }
}

TEST_F(MainFrameTest, HandedOverPathOpensWithoutItsQuotesAndBringsTheWindowBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("my shot.png"));
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));

    g_RunSettings.runMode = 1;
    g_RunSettings.showRunInBgMsg = 0;
    MainFrame frame;
    frame.showAsConfigured();
    // The window must start hidden, or its being visible after the hand-over would prove nothing.
    ASSERT_FALSE(frame.isVisible());
    frame.openFromInstance(QLatin1Char('"') + path + QLatin1Char('"'));
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("my shot.png - Quorvane"));
}

}  // namespace
