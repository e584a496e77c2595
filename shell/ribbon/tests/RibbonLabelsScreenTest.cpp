/*
 * Shows the complete ribbon in a real window, at two window sizes and on two skins, and measures
 * whether its buttons and galleries have room for what they draw. ShownRibbon builds the window;
 * the parameterized test then brings each category to the front, checks what is visible in it,
 * saves a picture and opens its folded panels one after another. The checks compare laid-out
 * geometry with size hints, so the window must be exposed and the event loop must run between a
 * switch and the measuring.
 */
#include "shell/ribbon/MainFrameRibbon.h"

#include "appui/CommandIcons.h"
#include "appui/VisualThemes.h"
#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/ui/RibbonCategory.h"
#include "platform/ui/RibbonGallery.h"
#include "platform/ui/RibbonPanel.h"
#include "settings/AnnotationToolState.h"
#include "settings/RunSettings.h"
#include "shell/ribbon/RibbonEditorLink.h"
#include "shell/ribbon/XRibbonBar.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Reports an open picture and ignores the other calls, so a tool command run through the registry
// can change the ribbon without a real editor behind it.
struct ImageEditor : RibbonEditorLink {
    bool HasImage() const override { return true; }
    void SetTool(int) override {}
    void SelectHighlightTool() override {}
    void SelectDrawTool() override {}
    void SelectCalloutTool() override {}
    void SelectLabelTool() override {}
    void SelectCropTool() override {}
    void ApplyFont() override {}
    void ApplyRibbonStyle(unsigned) override {}
};

// A window with the full ribbon as the program shows it once a picture is
// open: the Annotation category with a tool panel and the Font panel.
struct ShownRibbon {
    // The order of these members matters: the ribbon takes the ones above it by reference and the
    // window by pointer, so it must be built last and destroyed first.
    platform::CommandRegistry registry;
    AnnotationToolState state;
    ImageEditor editor;
    RunSettings run;
    QMainWindow window;
    MainFrameRibbon ribbon{registry, state, editor, run, &window};

    explicit ShownRibbon(QSize size)
    {
        // As the program starts: the skin, and with it the icon theme, first.
        ApplyVisualTheme(kDefaultVisualTheme);
        InstallCommandIcons(registry);
        ribbon.CreateRibbon();
        window.setMenuWidget(ribbon.ribbon());
        ribbon.DeselectRibbonTool(1);
        registry.execute(ID_FONT_PANEL);
        window.resize(size);
        window.show();
        // A constructor cannot use the ASSERT macros, which return from the function, so a window
        // that never appears is recorded as a failure and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

// A button counts as visible only when its parents are shown too, so those on hidden panels drop
// out. Buttons without text have no label to measure.
QList<QToolButton*> visibleButtons(QWidget* category)
{
    QList<QToolButton*> result;
    for (QToolButton* button : category->findChildren<QToolButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            result.append(button);
    }
    return result;
}

void expectEveryLabelWhole(QWidget* shownIn, const QString& where)
{
    const QList<QToolButton*> buttons = visibleButtons(shownIn);
    // Finding neither a button nor a gallery would let the loops below pass without checking
    // anything. The assertion leaves only this function; the caller carries on.
    ASSERT_FALSE(buttons.isEmpty() && !shownIn->findChild<platform::RibbonGallery*>()) << qPrintable(where);
    const QRect shown = shownIn->rect();
    for (QToolButton* button : buttons) {
        const QString name = where + " / " + button->text();
        EXPECT_FALSE(button->icon().isNull()) << qPrintable(name);
        // The button's own size hint measures its text and picture.
        EXPECT_GE(button->width(), button->sizeHint().width()) << qPrintable(name);
        EXPECT_GE(button->height(), button->sizeHint().height()) << qPrintable(name);
        // Buttons sit in nested panels, so the corner is mapped into the outer widget first. In a
        // category 1024 wide, a button 40 wide at x 1000 ends at 1039, past the last column 1023,
        // and fails.
        const QRect place(button->mapTo(shownIn, QPoint(0, 0)), button->size());
        EXPECT_TRUE(shown.contains(place)) << qPrintable(name) << " is cut by the window's edge";
        for (QToolButton* other : buttons) {
            // geometry() is relative to the parent, so only siblings can be compared this way.
            // Each pair is met from both sides, so one overlap is reported twice.
            if (other != button && other->parentWidget() == button->parentWidget()) {
                EXPECT_FALSE(button->geometry().intersects(other->geometry()))
                    << qPrintable(name) << " overlaps " << qPrintable(other->text());
            }
        }
    }
    // Galleries draw their captions themselves (Line Width, Tail Style).
    for (platform::RibbonGallery* gallery : shownIn->findChildren<platform::RibbonGallery*>()) {
        if (gallery->isVisible()) {
            EXPECT_GE(gallery->width(), gallery->sizeHint().width()) << qPrintable(where + " / " + gallery->caption());
        }
    }
}

// Each folded panel dropped down shows its whole panel.
void expectFoldedPanelsWhole(platform::RibbonCategory* category, const QString& where)
{
    for (int i = 0; i < category->panelCount(); ++i) {
        if (!category->isCollapsed(i))
            continue;
        // The popup is looked up right after the click, so the click has to return while the popup
        // is still open.
        category->collapsedButton(i)->click();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << qPrintable(where);
        QTest::qWait(50);
        expectEveryLabelWhole(popup, where + " / folded " + category->panel(i)->caption());
        // Closed before the next round, so that the next lookup of the active popup cannot find
        // this one again.
        popup->close();
        QTest::qWait(20);
    }
}

// The name serves twice: as the object name by which the tool's panel is found and as the last
// part of the case's label.
struct ToolPanel {
    uint tool;
    const char* name;
};
constexpr ToolPanel ToolPanels[] = {{ID_TOOL_HIGHLIGHT, "Highlight"},
                                    {ID_TOOL_DRAW, "Drawing"},
                                    {ID_TOOL_CALLOUT, "Callout"},
                                    {ID_TOOL_LABEL, "Label"}};

class RibbonLabelsScreenTest : public ::testing::TestWithParam<QSize> {};

// Every category, and the Annotation category with each tool's panel, on
// the light and the black skin; the screenshots stay in ribbon-screenshots/.
TEST_P(RibbonLabelsScreenTest, EveryCategoryShowsWholeLabelsAndPicturesOnEverySkin)
{
    const QSize size = GetParam();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (screen.width() < size.width() || screen.height() < size.height())
        GTEST_SKIP() << "the screen is smaller than the window";
    ShownRibbon shown(size);
    XRibbonBar& ribbon = *shown.ribbon.ribbon();
    const QDir artefacts(QDir::current().filePath(QStringLiteral("ribbon-screenshots")));
    QDir().mkpath(artefacts.path());
    for (const uint skin : {ID_SKIN_WHITE, ID_SKIN_BLACK}) {
        // The skin changes under a ribbon that is already built and shown, so the pictures and
        // sizes checked are those after a live switch.
        ASSERT_TRUE(ApplyVisualTheme(VisualThemeOfCommand(skin)));
        // The label also names the screenshot: a category "&Home" at 1024x720 on the white skin
        // gives "1024x720 Light Home" and the file "1024x720-Light-Home.png". The replacement
        // works on a copy, since the label is still needed for the folded panels.
        const auto check = [&](platform::RibbonCategory* category, const QString& panel) {
            ribbon.setActiveCategory(category);
            QTest::qWait(50);
            const QString where = QStringLiteral("%1x%2 %3 %4%5")
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(skin == ID_SKIN_BLACK ? "Black" : "Light")
                                      .arg(category->objectName().remove(QLatin1Char('&')))
                                      .arg(panel.isEmpty() ? QString() : " " + panel);
            expectEveryLabelWhole(category, where);
            ribbon.grab().save(artefacts.filePath(QString(where).replace(' ', '-') + ".png"));
            expectFoldedPanelsWhole(category, where);
        };
        for (int i = 0; i < ribbon.categoryCount(); ++i) {
            platform::RibbonCategory* category = ribbon.category(i);
            if (category != shown.ribbon.annotationCategory()) {
                check(category, {});
                continue;
            }
            for (const ToolPanel& tool : ToolPanels) {
                // The command has to bring up the tool's own panel; without the lookup after it,
                // the check could measure a category that lacks the panel and still pass.
                shown.registry.execute(tool.tool);
                ASSERT_NE(category->findChild<platform::RibbonPanel*>(QLatin1String(tool.name)), nullptr) << tool.name;
                check(category, QLatin1String(tool.name));
            }
        }
    }
    ApplyVisualTheme(kDefaultVisualTheme);
}

// Each size runs as a test of its own with a fresh window. The narrower one leaves the panels less
// room.
INSTANTIATE_TEST_SUITE_P(WindowSizes, RibbonLabelsScreenTest, ::testing::Values(QSize(1024, 720), QSize(1920, 1080)));

}  // namespace
