#include "annotation/Callout.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "common/CommandIds.h"
#include "platform/core/MessageRecorder.h"
#include "platform/richtext/RichTextEdit.h"
#include "settings/AnnotationToolState.h"
#include "settings/RunSettings.h"
#include "shell/XMainFrame.h"
#include "shell/tests/RealInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

QStringList pointerTo(QPoint global)
{
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

CDrawable* topObject(const CImgEditDoc& document)
{
    const CDrawableArray& objects = document.GetObjects();
    return objects.GetAt(objects.GetSize() - 1);
}

class EditorToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X11 display harness";
        g_RunSettings.switchAnnoTab = 1;
        g_AnnotationToolState = AnnotationToolState();
        view = new CImgEditView(document);
        frame.SetEditorView(view);
        view->RegisterCommands(frame.commands());
        const std::vector<uint32_t> pixels(400 * 300, 0xFFE0E0E0u);
        ASSERT_EQ(document.NewFromPixels(pixels.data(), 400, 300, QStringLiteral("shot"), 96), 1);
        frame.DeselectRibbonTool(1);
        frame.resize(1000, 750);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(frame.winId())});
    }

    void TearDown() override { g_RunSettings = savedRun; }

    // Where a document point is on the screen, once the view has stopped
    // moving: choosing a tool can bring another ribbon tab forward.
    QPoint settledOnScreen(platform::Point point)
    {
        const auto onScreen = [this, point] {
            return view->viewport()->mapToGlobal(view->DocumentToClient(point).toQPoint());
        };
        QPoint at = onScreen();
        EXPECT_TRUE(waitFor([&] {
            const QPoint before = at;
            QTest::qWait(200);
            at = onScreen();
            return at == before;
        }));
        return at;
    }

    // Chooses the callout tool with the ribbon's button and drags the
    // callout from (60, 50) to (220, 160), all with the real pointer.
    CCallout* drawCallout()
    {
        QToolButton* callout = nullptr;
        EXPECT_TRUE(waitFor([&] { return (callout = commandButton(frame, ID_TOOL_CALLOUT)) != nullptr; }));
        if (!callout)
            return nullptr;
        xdotool(pointerTo(callout->mapToGlobal(callout->rect().center()))
                << QStringLiteral("click") << QStringLiteral("1"));
        EXPECT_TRUE(waitFor([&] { return view->GetToolState() == CImgEditView::kInsertCallout; }));

        const int objectsBefore = document.GetObjects().GetSize();
        const QPoint from = settledOnScreen({60, 50});
        const QPoint to = settledOnScreen({220, 160});
        xdotool(pointerTo(from));
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        xdotool(pointerTo((from + to) / 2));
        xdotool(pointerTo(to));
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        EXPECT_TRUE(waitFor([&] { return view->GetToolState() == CImgEditView::kObjectActive; }));
        EXPECT_EQ(document.GetObjects().GetSize(), objectsBefore + 1);
        return dynamic_cast<CCallout*>(topObject(document));
    }

    platform::MessageRecorder messages;
    const RunSettings savedRun = g_RunSettings;
    CImgEditDoc document;
    XMainFrame frame{&document};
    CImgEditView* view = nullptr;
};

// Ctrl held down around a key, as a user types it.
void pressWithCtrl(const QString& key)
{
    xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("key"), key, QStringLiteral("keyup"),
             QStringLiteral("ctrl")});
}

}  // namespace

// The ribbon's Callout button, clicked with the real pointer, chooses the
// callout tool, and a real drag on the canvas draws the callout.
TEST_F(EditorToolsTest, RibbonCalloutButtonThenADragOnTheCanvasMakesACallout)
{
    CCallout* made = drawCallout();
    ASSERT_NE(made, nullptr);
    const platform::Rect drawn = made->GetOutlineRect();
    EXPECT_NEAR(drawn.left, 60, 1);
    EXPECT_NEAR(drawn.top, 50, 1);
    EXPECT_NEAR(drawn.right, 220, 2);
    EXPECT_NEAR(drawn.bottom, 160, 2);
}

// Keys typed into a callout's text reach its editor, not the frame's
// accelerators of the same keys (Black & White, Grayscale, Invert, Undo);
// with the text closed, the accelerators act again.
TEST_F(EditorToolsTest, CtrlKeysTypedIntoACalloutReachTheTextNotThePicture)
{
    std::map<uint, int> runs;
    for (uint command : {ID_BLACK_AND_WHITE, ID_GRAYSCALE, ID_INVERT, ID_EDIT_UNDO})
        frame.commands().add(command, [&runs, command] { ++runs[command]; });
    CCallout* made = drawCallout();
    ASSERT_NE(made, nullptr);
    platform::RichTextEdit* editor = made->EditControl();
    ASSERT_NE(editor, nullptr);
    // A click into the callout opens its text for typing.
    xdotool(pointerTo(settledOnScreen({140, 105})) << QStringLiteral("click") << QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == editor; }));

    xdotool({QStringLiteral("type"), QStringLiteral("note")});
    ASSERT_TRUE(waitFor([&] { return editor->toPlainText() == QStringLiteral("note"); }));
    pressWithCtrl(QStringLiteral("z"));
    ASSERT_TRUE(waitFor([&] { return editor->toPlainText().isEmpty(); })) << "Ctrl+Z undoes the typing";
    xdotool({QStringLiteral("type"), QStringLiteral("text")});
    pressWithCtrl(QStringLiteral("a"));
    ASSERT_TRUE(waitFor([&] { return editor->textCursor().selectedText() == QStringLiteral("text"); }));

    struct Case {
        const char* key;
        std::function<bool(const QTextCharFormat&)> done;
    };
    const Case cases[] = {
        {"b", [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }},
        {"i", [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"u", [](const QTextCharFormat& f) { return f.fontUnderline(); }},
    };
    for (const Case& c : cases) {
        pressWithCtrl(QString::fromLatin1(c.key));
        EXPECT_TRUE(waitFor([&] { return c.done(editor->selectionCharFormat()); })) << "Ctrl+" << c.key;
    }
    pressWithCtrl(QStringLiteral("g"));
    QTest::qWait(300);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("text"));
    EXPECT_EQ(runs, (std::map<uint, int>{})) << "a frame accelerator ran while the text had the focus";

    // A click on the canvas beside the callout closes its text.
    xdotool(pointerTo(settledOnScreen({320, 250})) << QStringLiteral("click") << QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() != editor; }));
    pressWithCtrl(QStringLiteral("g"));
    EXPECT_TRUE(waitFor([&] { return runs[ID_GRAYSCALE] == 1; })) << "Ctrl+G runs Grayscale outside the text";
}
