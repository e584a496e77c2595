/*
 * Drives the full-screen view on a live X11 display, sending real input with xdotool and reading
 * the window's state with xwininfo. Each test first calls openView, which returns only once the
 * window is exposed and holds the keyboard; input sent earlier could miss it. closesWithin then
 * runs the event loop until the owner has been told and the window is hidden. On other platforms
 * the tests are skipped.
 */
#include "annotation/ImgEditDoc.h"
#include "appui/XWndFullScreenView.h"
#include "platform/core/Geometry.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    // This wait does not run the application's event loop, so input sent by a tool reaches the
    // view only in a later wait such as closesWithin.
    tool.waitForFinished(15000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

void xdotool(const QStringList& arguments)
{
    run(QStringLiteral("xdotool"), arguments);
}

// What the X server says of a window, as xwininfo reports it.
struct ServerWindow {
    platform::Rect geometry;
    bool overrideRedirect = false;
};

ServerWindow serverWindow(const QWidget& window)
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
    // Takes the whole number after a label and its colon, so "Width: 800" gives 800. A label that
    // is not found gives 0. The sign is allowed for because a window may start left of or above
    // the origin.
    const auto number = [&info](const char* label) {
        const QRegularExpression pattern(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return pattern.match(info).captured(1).toInt();
    };
    return {platform::Rect::fromXYWH(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                                     number("Height")),
            info.contains(QStringLiteral("Override Redirect State: yes"))};
}

// The view on the real display, with an owner that counts the closings.
class FullScreenViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X11 display harness";
    }

    XWndFullScreenView* openView(const platform::Rect& area = platform::Rect{0, 0, 1024, 768})
    {
        // Reset for each view, because a test may open several in a row and closesWithin expects
        // exactly one closing.
        m_closings = 0;
        // The previous view is destroyed by this assignment, before the new one is shown, so its
        // release of the keyboard cannot undo the new grab.
        m_view = std::make_unique<XWndFullScreenView>(
            area.left, area.top, area.width(), area.height(), [this] { return &m_document; }, [this] { ++m_closings; });
        m_view->show();
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            return nullptr;
        // The keyboard is taken once the window is mapped.
        if (!QTest::qWaitFor([this] { return QWidget::keyboardGrabber() == m_view.get(); }, 5000))
            return nullptr;
        return m_view.get();
    }

    bool closesWithin(int ms)
    {
        // Both halves of closing are required, the call to the owner and the hidden window. A
        // count beyond 1 does not pass.
        return QTest::qWaitFor([this] { return m_closings == 1 && !m_view->isVisible(); }, ms);
    }

    CImgEditDoc m_document;
    // Declared after the document, so it is destroyed first and never outlives the picture source
    // it points to.
    std::unique_ptr<XWndFullScreenView> m_view;
    int m_closings = 0;
};

TEST_F(FullScreenViewTest, CoversItsRectangleWithoutTheWindowManager)
{
    // A primary monitor away from the origin, as X11 allows, and a whole
    // virtual screen.
    for (const platform::Rect area : {platform::Rect{100, 50, 900, 650}, platform::Rect{0, 0, 1920, 1080}}) {
        // The first area is given by its edges and makes a window of 800 x 600 at (100, 50).
        XWndFullScreenView* view = openView(area);
        ASSERT_NE(view, nullptr);
        const ServerWindow shown = serverWindow(*view);
        EXPECT_EQ(shown.geometry, area);
        EXPECT_TRUE(shown.overrideRedirect) << "the window manager neither frames nor moves it";
    }
}

TEST_F(FullScreenViewTest, ShiftAloneClosesButMovingTheMouseDoesNot)
{
    ASSERT_NE(openView(), nullptr);
    for (const char* position : {"10 10", "400 300", "900 700"}) {
        const QStringList xy = QString::fromLatin1(position).split(u' ');
        xdotool({QStringLiteral("mousemove"), xy[0], xy[1]});
    }
    // Here the wait is meant to run out: the full 300 ms pass with the view still open.
    EXPECT_FALSE(closesWithin(300)) << "moving the mouse leaves the view open";

    xdotool({QStringLiteral("keydown"), QStringLiteral("shift")});
    xdotool({QStringLiteral("keyup"), QStringLiteral("shift")});
    EXPECT_TRUE(closesWithin(3000)) << "a modifier alone closes the view";
}

TEST_F(FullScreenViewTest, EachOfTheThreeButtonsCloses)
{
    // X numbers the buttons 1 left, 2 middle and 3 right. A closed view stays hidden, so each
    // round opens a new one.
    for (const char* button : {"1", "2", "3"}) {
        ASSERT_NE(openView(), nullptr);
        // Puts the pointer inside the 1024 x 768 view, so that the click lands on it.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("500"), QStringLiteral("400")});
        xdotool({QStringLiteral("click"), QString::fromLatin1(button)});
        EXPECT_TRUE(closesWithin(3000)) << "button " << button;
    }
}

}  // namespace
