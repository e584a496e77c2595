#include "annotation/DocImageCommands.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "appui/VisualThemes.h"
#include "common/CommandIds.h"
#include "platform/core/MessageRecorder.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/ui/RibbonBar.h"
#include "platform/ui/RibbonCategory.h"
#include "platform/ui/RibbonPanel.h"
#include "settings/AnnotationToolState.h"
#include "settings/CaptureSettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/RunSettings.h"
#include "shell/XMainFrame.h"
#include "shell/ribbon/MainFrameRibbon.h"
#include "shell/ribbon/XRibbonBar.h"
#include "shell/tests/RealInput.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>

namespace {

QImage drawn(QWidget* widget)
{
    return widget->grab().toImage();
}

// How the button draws untouched: a twin that shares its action and its
// look but was never pointed at nor pressed.
QImage untouchedLook(QToolButton* button)
{
    QToolButton twin(button->parentWidget());
    twin.setDefaultAction(button->defaultAction());
    twin.setToolButtonStyle(button->toolButtonStyle());
    twin.setIconSize(button->iconSize());
    twin.setAutoRaise(button->autoRaise());
    twin.resize(button->size());
    return drawn(&twin);
}

QString nameOf(const QToolButton* button)
{
    if (!button->text().isEmpty())
        return button->text();
    if (!button->objectName().isEmpty())
        return button->objectName();
    return QString::fromLatin1(button->metaObject()->className()) + " in " + button->parentWidget()->objectName();
}

// The program's main window with a picture open, so that the Annotation
// category shows, driven with real clicks.
class RibbonButtonStatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X11 display harness";
        savedRun = g_RunSettings;
        savedCapture = g_CaptureSettings;
        savedMyWork = g_MyWorkOptions;
        // As the program starts: the skin, and with it the icon theme.
        ApplyVisualTheme(kDefaultVisualTheme);
        g_RunSettings.switchAnnoTab = 1;
        g_AnnotationToolState = AnnotationToolState();
        g_AnnotationToolState.showFont = 1;
        view = new CImgEditView(document);
        frame.SetEditorView(view);
        view->RegisterCommands(frame.commands());
        imageCommands = std::make_unique<DocImageCommands>(document, *view);
        imageCommands->Register(frame.commands());
        const std::vector<uint32_t> pixels(400 * 300, 0xFFE0E0E0u);
        ASSERT_EQ(document.NewFromPixels(pixels.data(), 400, 300, QStringLiteral("shot"), 96), 1);
        frame.DeselectRibbonTool(1);
    }
    void TearDown() override
    {
        document.SetModifiedFlag(false);
        g_MyWorkOptions = savedMyWork;
        g_CaptureSettings = savedCapture;
        g_RunSettings = savedRun;
        g_AnnotationToolState = AnnotationToolState();
    }

    void show(QSize size)
    {
        frame.resize(size);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(frame.winId())});
        QTest::qWait(100);
    }

    platform::RibbonBar& ribbon() { return *frame.ribbon().ribbon(); }

    // The pointer rests on the status bar, over no button.
    void pointerAway()
    {
        const QPoint rest = frame.statusBar()->mapToGlobal(frame.statusBar()->rect().center());
        xdotool({QStringLiteral("mousemove"), QString::number(rest.x()), QString::number(rest.y())});
        QTest::qWait(60);
    }

    // A button whose command reports a check state.
    bool isToggle(QToolButton* button)
    {
        const QAction* action = button->defaultAction();
        return action && !button->menu() && frame.commands().query(frame.commands().commandOf(action)).checked();
    }
    bool commandChecked(QToolButton* button)
    {
        return frame.commands().query(frame.commands().commandOf(button->defaultAction())).checked().value_or(false);
    }

    QList<QToolButton*> shownButtons(QWidget* within)
    {
        QList<QToolButton*> result;
        for (QToolButton* button : within->findChildren<QToolButton*>()) {
            if (button->isVisible())
                result.append(button);
        }
        return result;
    }

    RunSettings savedRun;
    CaptureSettings savedCapture;
    MyWorkOptions savedMyWork;
    platform::MessageRecorder messages;
    CImgEditDoc document;
    XMainFrame frame{&document};
    CImgEditView* view = nullptr;  // the frame owns it
    std::unique_ptr<DocImageCommands> imageCommands;
};

// Every toggle of every category, clicked on and off for real: afterwards
// each toggle shown draws exactly as an untouched button does in the state
// its command reports (neither left checked by its own click, nor pressed
// or lit by the pointer that has moved on).
TEST_F(RibbonButtonStatesTest, TogglesDrawCheckedOnlyWhileTheirCommandIsChecked)
{
    show({1900, 750});
    const auto expectTogglesFollowTheirCommands = [&](const QString& after) {
        for (QToolButton* button : shownButtons(&ribbon())) {
            if (!isToggle(button))
                continue;
            const bool on = commandChecked(button);
            const QString name = nameOf(button) + " after " + after;
            EXPECT_EQ(button->isChecked(), on) << qPrintable(name);
            EXPECT_TRUE(waitFor([&] { return drawn(button) == untouchedLook(button); }))
                << qPrintable(name) << " draws pressed or lit";
        }
    };

    int clicked = 0;
    for (int i = 0; i < ribbon().categoryCount(); ++i) {
        ribbon().setActiveCategory(ribbon().category(i));
        pointerAway();
        expectTogglesFollowTheirCommands(QStringLiteral("showing ") + ribbon().category(i)->name());
        QList<QPointer<QToolButton>> toggles;
        for (QToolButton* button : shownButtons(ribbon().category(i))) {
            if (isToggle(button))
                toggles.append(button);
        }
        for (const QPointer<QToolButton>& toggle : toggles) {
            for (int time = 0; time < 2 && toggle && toggle->isVisible(); ++time) {
                const QString name = nameOf(toggle);
                clickMiddleOf(*toggle);
                ++clicked;
                pointerAway();
                expectTogglesFollowTheirCommands(QStringLiteral("clicking ") + name);
            }
        }
    }
    EXPECT_GE(clicked, 2 * 12) << "the tools, the Font switch and the capture destinations are toggles";
}

// Every button that opens a menu or popup (Skin, View, General, More, File,
// Help, the colour buttons and the galleries' drop-downs) draws as before
// once its popup is gone, however the popup was closed.
TEST_F(RibbonButtonStatesTest, MenuButtonsDrawPressedOnlyWhileTheirMenuIsOpen)
{
    show({1900, 750});
    // A chosen tool enables its galleries.
    frame.commands().execute(ID_TOOL_HIGHLIGHT);
    const auto opensPopup = [](QToolButton* button) {
        return button->menu() || button->popupMode() == QToolButton::InstantPopup ||
               button->objectName() == QLatin1String("expand");
    };
    const auto closers = std::array<std::pair<const char*, std::function<void()>>, 2>{
        std::pair{"Escape",
                  [] {
                      xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
                  }},
        std::pair{"a click elsewhere", [this] { clickMiddleOf(*frame.statusBar()); }}};

    QStringList tried;
    for (int i = 0; i < ribbon().categoryCount(); ++i) {
        ribbon().setActiveCategory(ribbon().category(i));
        for (QToolButton* button : shownButtons(&ribbon())) {
            if (!opensPopup(button) || !button->isEnabled() || tried.contains(nameOf(button)))
                continue;
            tried << nameOf(button);
            for (const auto& [how, close] : closers) {
                const QString name = nameOf(button) + " closed by " + how;
                pointerAway();
                const QImage untouched = drawn(button);
                // A button's menu runs its own event loop until it closes, so
                // what is done while it is open is done from a timer.
                QImage whileOpen;
                QTimer poll;
                QObject::connect(&poll, &QTimer::timeout, [&, close = close] {
                    if (!QApplication::activePopupWidget())
                        return;
                    poll.stop();
                    whileOpen = drawn(button);
                    close();
                });
                poll.start(20);
                clickMiddleOf(*button);
                if (!waitFor([&] { return !whileOpen.isNull(); })) {
                    ADD_FAILURE() << qPrintable(name) << " opens nothing";
                    continue;
                }
                EXPECT_NE(whileOpen, untouched) << qPrintable(name) << " does not show its menu is open";
                ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; })) << qPrintable(name);
                pointerAway();
                EXPECT_TRUE(waitFor([&] { return drawn(button) == untouched; }))
                    << qPrintable(name) << " still draws pressed or lit";
            }
        }
    }
    for (const char* expected : {"Skin", "View", "General", "More", "File", "Help", "expand"})
        EXPECT_TRUE(tried.contains(QLatin1String(expected))) << expected;
}

// In a window too narrow for the Annotation category, each folded panel's
// button drops the whole panel down with whole labels, a click in it runs
// its command and closes it, and the panel returns to its fold.
TEST_F(RibbonButtonStatesTest, FoldedPanelsDropDownWholeAndRunTheirCommands)
{
    show({1024, 720});
    platform::RibbonCategory* annotation = frame.ribbon().annotationCategory();
    ribbon().setActiveCategory(annotation);
    int folded = 0;
    // The default width folds the panels right of Tools; a narrower one, Tools too.
    for (const int width : {1024, 700}) {
        frame.resize(width, 720);
        ASSERT_TRUE(waitFor([&] { return annotation->isCollapsed(annotation->panelCount() - 1); }));
        for (int i = 0; i < annotation->panelCount(); ++i) {
            if (!annotation->isCollapsed(i))
                continue;
            ++folded;
            platform::RibbonPanel* panel = annotation->panel(i);
            QToolButton* fold = annotation->collapsedButton(i);
            const QString name = QString::number(frame.width()) + " / " + panel->caption();
            EXPECT_EQ(fold->text(), panel->caption());
            EXPECT_FALSE(fold->icon().isNull()) << qPrintable(name);
            EXPECT_GE(fold->width(), fold->sizeHint().width()) << qPrintable(name);
            pointerAway();
            const QImage untouched = drawn(fold);

            clickMiddleOf(*fold);
            ASSERT_TRUE(waitFor([&] { return QApplication::activePopupWidget() && panel->isVisible(); }))
                << qPrintable(name);
            QWidget* popup = QApplication::activePopupWidget();
            EXPECT_TRUE(popup->isAncestorOf(panel)) << qPrintable(name);
            const QRect screen = popup->screen()->geometry();
            EXPECT_TRUE(screen.contains(popup->frameGeometry())) << qPrintable(name) << " drops down off the screen";
            if (popup->width() <= frame.frameGeometry().width()) {
                EXPECT_TRUE(frame.frameGeometry().contains(popup->frameGeometry()))
                    << qPrintable(name) << " drops down past the window's edge";
            }
            const QList<QToolButton*> buttons = panel->buttons();
            for (QToolButton* button : buttons) {
                const QString label = name + " / " + nameOf(button);
                EXPECT_TRUE(button->isVisible()) << qPrintable(label);
                EXPECT_GE(button->width(), button->sizeHint().width()) << qPrintable(label);
                EXPECT_TRUE(popup->rect().contains(QRect(button->mapTo(popup, QPoint()), button->size())))
                    << qPrintable(label);
                EXPECT_FALSE(button->icon().isNull()) << qPrintable(label);
            }

            // A command of the panel that is enabled and leaves the panels as
            // they are: its run is seen through a stand-in handler.
            QToolButton* target = nullptr;
            for (QToolButton* button : buttons) {
                if (button->isEnabled() && !button->menu() && !isToggle(button))
                    target = button;
            }
            if (!target) {
                xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            } else {
                const uint id = frame.commands().commandOf(target->defaultAction());
                int runs = 0;
                frame.commands().add(id, [&runs] { ++runs; });
                clickMiddleOf(*target);
                EXPECT_TRUE(waitFor([&] { return runs == 1; })) << qPrintable(name + " / " + nameOf(target));
            }
            ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; })) << qPrintable(name);
            EXPECT_TRUE(waitFor([&] { return !panel->isVisible() && annotation->isCollapsed(i); }))
                << qPrintable(name) << " does not fold back";
            pointerAway();
            EXPECT_TRUE(waitFor([&] { return drawn(fold) == untouched; }))
                << qPrintable(name) << " still draws pressed";
        }
    }
    EXPECT_GE(folded, 3);
}

}  // namespace
