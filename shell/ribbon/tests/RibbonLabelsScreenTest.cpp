#include "shell/ribbon/MainFrameRibbon.h"

#include "appui/CommandIcons.h"
#include "appui/VisualThemes.h"
#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/ui/RibbonCategory.h"
#include "settings/AnnotationToolState.h"
#include "settings/RunSettings.h"
#include "shell/ribbon/RibbonEditorLink.h"
#include "shell/ribbon/XRibbonBar.h"

#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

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
        registry.execute(ID_TOOL_CALLOUT);
        registry.execute(ID_FONT_PANEL);
        window.resize(size);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

QList<QToolButton*> visibleButtons(QWidget* category)
{
    QList<QToolButton*> result;
    for (QToolButton* button : category->findChildren<QToolButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            result.append(button);
    }
    return result;
}

void expectEveryLabelWhole(platform::RibbonCategory* category, const QString& where)
{
    const QList<QToolButton*> buttons = visibleButtons(category);
    ASSERT_FALSE(buttons.isEmpty()) << qPrintable(where);
    const QRect shown = category->rect();
    for (QToolButton* button : buttons) {
        const QString name = where + " / " + button->text();
        EXPECT_FALSE(button->icon().isNull()) << qPrintable(name);
        // The button's own size hint measures its text and picture.
        EXPECT_GE(button->width(), button->sizeHint().width()) << qPrintable(name);
        EXPECT_GE(button->height(), button->sizeHint().height()) << qPrintable(name);
        const QRect place(button->mapTo(category, QPoint(0, 0)), button->size());
        EXPECT_TRUE(shown.contains(place)) << qPrintable(name) << " is cut by the window's edge";
        for (QToolButton* other : buttons) {
            if (other != button && other->parentWidget() == button->parentWidget()) {
                EXPECT_FALSE(button->geometry().intersects(other->geometry()))
                    << qPrintable(name) << " overlaps " << qPrintable(other->text());
            }
        }
    }
}

class RibbonLabelsScreenTest : public ::testing::TestWithParam<QSize> {};

TEST_P(RibbonLabelsScreenTest, EveryCategoryShowsWholeLabelsAndPicturesOnEverySkin)
{
    const QSize size = GetParam();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (screen.width() < size.width() || screen.height() < size.height())
        GTEST_SKIP() << "the screen is smaller than the window";
    ShownRibbon shown(size);
    const QDir artefacts(QDir::current().filePath(QStringLiteral("ribbon-screenshots")));
    QDir().mkpath(artefacts.path());
    for (const uint skin : {ID_SKIN_WHITE, ID_SKIN_BLACK}) {
        ASSERT_TRUE(ApplyVisualTheme(VisualThemeOfCommand(skin)));
        for (int i = 0; i < shown.ribbon.ribbon()->categoryCount(); ++i) {
            platform::RibbonCategory* category = shown.ribbon.ribbon()->category(i);
            shown.ribbon.ribbon()->setActiveCategory(category);
            QTest::qWait(50);
            const QString where = QStringLiteral("%1x%2 %3 %4")
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(skin == ID_SKIN_BLACK ? "Black" : "Light")
                                      .arg(category->objectName().remove(QLatin1Char('&')));
            expectEveryLabelWhole(category, where);
            shown.ribbon.ribbon()->grab().save(artefacts.filePath(QString(where).replace(' ', '-') + ".png"));
        }
    }
    ApplyVisualTheme(kDefaultVisualTheme);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, RibbonLabelsScreenTest, ::testing::Values(QSize(1024, 720), QSize(1920, 1080)));

}  // namespace
