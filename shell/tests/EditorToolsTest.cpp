#include "annotation/Callout.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "platform/core/MessageRecorder.h"
#include "shell/XMainFrame.h"
#include "settings/AnnotationToolState.h"
#include "settings/RunSettings.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

void xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(15000);
}

// Handles events until the condition holds or five seconds have passed.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QTest::qWait(20);
    return done();
}

QToolButton* commandButton(XMainFrame& frame, uint id)
{
    for (QToolButton* button : frame.findChildren<QToolButton*>())
        if (button->isVisible() && button->defaultAction() && frame.commands().commandOf(button->defaultAction()) == id)
            return button;
    return nullptr;
}

QStringList pointerTo(QPoint global)
{
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

CDrawable* topObject(const CImgEditDoc& document)
{
    const CDrawableArray& objects = document.GetObjects();
    return objects.GetAt(objects.GetSize() - 1);
}

}  // namespace

// The ribbon's Callout button, clicked with the real pointer, chooses the
// callout tool, and a real drag on the canvas draws the callout.
TEST(EditorToolsTest, RibbonCalloutButtonThenADragOnTheCanvasMakesACallout)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 display harness";
    platform::MessageRecorder messages;
    const RunSettings savedRun = g_RunSettings;
    g_RunSettings.switchAnnoTab = 1;
    g_AnnotationToolState = AnnotationToolState();

    CImgEditDoc document;
    XMainFrame frame(&document);
    auto* view = new CImgEditView(document);
    frame.SetEditorView(view);
    view->RegisterCommands(frame.commands());
    const std::vector<uint32_t> pixels(400 * 300, 0xFFE0E0E0u);
    ASSERT_EQ(document.NewFromPixels(pixels.data(), 400, 300, QStringLiteral("shot"), 96), 1);
    frame.DeselectRibbonTool(1);
    frame.resize(1000, 750);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(frame.winId())});

    QToolButton* callout = nullptr;
    ASSERT_TRUE(waitFor([&] { return (callout = commandButton(frame, 32780)) != nullptr; }));
    xdotool(pointerTo(callout->mapToGlobal(callout->rect().center())) << QStringLiteral("click")
                                                                        << QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return view->GetToolState() == CImgEditView::kInsertCallout; }));

    const int objectsBefore = document.GetObjects().GetSize();
    // Choosing the tool can bring another ribbon tab forward, which moves the
    // view: aim only once its place on the screen has settled.
    const auto onScreen = [view](platform::Point point) {
        return view->viewport()->mapToGlobal(view->DocumentToClient(point).toQPoint());
    };
    QPoint from = onScreen({60, 50});
    ASSERT_TRUE(waitFor([&] {
        const QPoint before = from;
        QTest::qWait(200);
        from = onScreen({60, 50});
        return from == before;
    }));
    const QPoint to = onScreen({220, 160});
    xdotool(pointerTo(from));
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    xdotool(pointerTo((from + to) / 2));
    xdotool(pointerTo(to));
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    ASSERT_TRUE(waitFor([&] { return view->GetToolState() == CImgEditView::kObjectActive; }));

    EXPECT_EQ(document.GetObjects().GetSize(), objectsBefore + 1);
    auto* made = dynamic_cast<CCallout*>(topObject(document));
    ASSERT_NE(made, nullptr);
    const platform::Rect drawn = made->GetOutlineRect();
    EXPECT_NEAR(drawn.left, 60, 1);
    EXPECT_NEAR(drawn.top, 50, 1);
    EXPECT_NEAR(drawn.right, 220, 2);
    EXPECT_NEAR(drawn.bottom, 160, 2);
    g_RunSettings = savedRun;
}
