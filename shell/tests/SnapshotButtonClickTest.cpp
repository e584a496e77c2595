/*
 * Runs the whole application on an X11 display and drives it with real pointer and key events from
 * xdotool, against an xterm the test starts itself. The helpers read back what the X server shows:
 * one collects a tool's output, the other finds the button strip among the root's windows. The
 * test goes from an activated xterm to the strip appearing on it, then to a click, to the picture
 * in the active document, and last to the toggle keys. Each stage waits for its effect before the
 * next begins, because input, window manager and program run independently.
 */
#include "annotation/ImgEditDoc.h"
#include "capture/SnapshotButtons.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/tests/TestWindow.h"
#include "settings/RunSettings.h"
#include "shell/XMainFrame.h"
#include "shell/XQuorvaneApp.h"
#include "shell/tests/RealInput.h"

#include <QApplication>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QUuid>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Blocks for up to 15 seconds. If the tool cannot be started the result is an empty string, which
// a caller turning it into a number sees as 0.
QString xdotoolOutput(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(15000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The strip's rectangle as the server has it; nullopt while it is not shown.
std::optional<platform::Rect> stripOnScreen()
{
    // The first window that belongs to the strip settles the answer: present but not viewable
    // counts as not shown, the same as no such window.
    for (unsigned long window : platform::test::RootStackingOrder()) {
        if (!g_SnapshotButtons().IsButtonWindow(window))
            continue;
        if (!platform::IsWindowViewable(platform::X11Connection::shared(), window))
            return std::nullopt;
        return platform::test::DescribeWindow(window)->rect;
    }
    return std::nullopt;
}

// The whole program: a real click on the W button of the strip on a real
// xterm captures that xterm's frame into the editor, without the strip and
// with the tray icon taken away for the grab and given back; the toggle keys
// hide the strip and show it again.
TEST(SnapshotButtonClickTest, ClickOnTheWindowButtonCapturesTheXtermWithoutTheStrip)
{
    // Other Qt platforms have no X server for xdotool and xterm to share with the program.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 display harness";
    // The in-memory store has to be in place before the application is constructed, so that
    // start-up already works on it.
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::MessageRecorder messages;
    XQuorvaneApp app({QStringLiteral("quorvane")});
    ASSERT_TRUE(app.InitInstance());
    g_RunSettings.showRunInBgMsg = 0;

    // Short, so the band right of the title text is bare.
    const QString title = QStringLiteral("sb-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QProcess xterm;
    // The sleep keeps the terminal open without a shell that could change the title the search
    // below relies on. It also limits the window's life to 60 seconds.
    xterm.start(QStringLiteral("xterm"),
                {QStringLiteral("-geometry"), QStringLiteral("60x12+200+150"), QStringLiteral("-title"), title,
                 QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("60")});
    ASSERT_TRUE(xterm.waitForStarted(5000));
    // With --sync the search waits for the window to appear. Of several matches the first line is
    // taken; empty output becomes 0 and is caught by the assertion.
    const platform::WindowId window =
        xdotoolOutput({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"), title})
            .section(QLatin1Char('\n'), 0, 0)
            .toULong();
    ASSERT_NE(window, 0u);
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
    // Both conditions matter: the strip must be attached to this xterm, and it must be viewable,
    // or the rectangle read next would have no value.
    ASSERT_TRUE(waitFor([&] { return g_SnapshotButtons().HostWindow() == window && stripOnScreen(); }));
    const platform::Rect strip = *stripOnScreen();
    const platform::Rect frame = platform::FrameRect(platform::X11Connection::shared(), window).value();

    // The strip is treated as five equal buttons, and the click goes to the middle of the second.
    // With a width of 100, a button is 20 wide and the click lands at offset 30, within 20 to 39.
    const int buttonWidth = strip.width() / 5;
    xdotool({QStringLiteral("mousemove"), QString::number(strip.left + buttonWidth + buttonWidth / 2),
             QString::number(strip.top + strip.height() / 2)});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    CImgEditDoc& document = *app.GetActiveDocument();
    ASSERT_TRUE(waitFor([&] { return document.m_hasContents; })) << "the capture reached the editor";
    const std::unique_ptr<QImage> picture = document.FlattenToBitmap();
    ASSERT_TRUE(picture);
    // The picture must cover the outer frame, title bar and borders included, not just the
    // terminal's client area.
    EXPECT_EQ(picture->size(), QSize(frame.width(), frame.height()));
    // The strip's glyphs are black; the bare title band where it stood has
    // no black pixel.
    int black = 0;
    // The strip's rectangle is in screen coordinates and the picture starts at the frame's corner,
    // so the corner is subtracted: screen x 300 with frame.left 200 reads column 100. Right and
    // bottom are exclusive.
    for (int y = strip.top; y < strip.bottom; ++y)
        for (int x = strip.left; x < strip.right; ++x)
            black += qGray(picture->pixel(x - frame.left, y - frame.top)) < 40 ? 1 : 0;
    EXPECT_EQ(black, 0) << "the strip is not in the picture";

    EXPECT_TRUE(waitFor([&] { return g_SnapshotButtons().HostWindow() != 0 && stripOnScreen(); }))
        << "the strip comes back on the next tick";
    XMainFrame* frameWindow = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<XMainFrame*>(widget))
            frameWindow = found;
    ASSERT_NE(frameWindow, nullptr);
    if (frameWindow->trayIcon()) {
        EXPECT_TRUE(frameWindow->trayIcon()->isVisible()) << "the completion gave the tray icon back";
    }
    // The xterm is made the host again first; otherwise a strip missing for want of a host could
    // pass for one toggled off.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
    ASSERT_TRUE(waitFor([&] { return g_SnapshotButtons().HostWindow() == window; }));
    // The modifiers go down before the key and come up after it, as separate events, like a hand
    // on the keyboard.
    xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("shift"), QStringLiteral("alt")});
    xdotool({QStringLiteral("key"), QStringLiteral("o")});
    xdotool({QStringLiteral("keyup"), QStringLiteral("alt"), QStringLiteral("shift"), QStringLiteral("ctrl")});
    EXPECT_TRUE(waitFor([] { return !stripOnScreen(); })) << "toggled off";
    xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("shift"), QStringLiteral("alt")});
    xdotool({QStringLiteral("key"), QStringLiteral("o")});
    xdotool({QStringLiteral("keyup"), QStringLiteral("alt"), QStringLiteral("shift"), QStringLiteral("ctrl")});
    EXPECT_TRUE(waitFor([] { return stripOnScreen().has_value(); })) << "toggled on";

    xterm.kill();
    xterm.waitForFinished(5000);
    EXPECT_EQ(app.ExitInstance(), 0);
    // A fresh store keeps settings changed during this run from reaching later tests in the same
    // process.
    platform::setUserSettings(platform::SettingsStore::inMemory());
}

}  // namespace
