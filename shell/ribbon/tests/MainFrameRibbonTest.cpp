#include "shell/ribbon/MainFrameRibbon.h"
#include "shell/ribbon/RibbonEditorLink.h"
#include "shell/ribbon/XRibbonBar.h"
#include "shell/ribbon/XRibbonPaletteButton.h"

#include "platform/framework/CommandRegistry.h"
#include "platform/ui/RibbonCategory.h"
#include "platform/ui/RibbonComboBox.h"
#include "platform/ui/RibbonPanel.h"
#include "settings/AnnotationToolState.h"
#include "settings/RunSettings.h"

#include <QAction>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct FakeEditor : RibbonEditorLink {
    bool image = false;
    QStringList calls;
    bool HasImage() const override { return image; }
    void SetTool(int tool) override { calls << QStringLiteral("SetTool %1").arg(tool); }
    void SelectHighlightTool() override { calls << "Highlight"; }
    void SelectDrawTool() override { calls << "Draw"; }
    void SelectCalloutTool() override { calls << "Callout"; }
    void SelectLabelTool() override { calls << "Label"; }
    void SelectCropTool() override { calls << "Crop"; }
    void ApplyFont() override { calls << "ApplyFont"; }
    void ApplyRibbonStyle(unsigned id) override { calls << QStringLiteral("Style %1").arg(id); }
};

struct RibbonFixture : ::testing::Test {
    platform::CommandRegistry registry;
    AnnotationToolState state;
    FakeEditor editor;
    RunSettings run;
    QWidget frame;
    MainFrameRibbon ribbon{registry, state, editor, run, &frame};

    void SetUp() override { ASSERT_TRUE(ribbon.CreateRibbon()); }

    // What the editor does when a picture arrives.
    void openImage()
    {
        editor.image = true;
        ribbon.DeselectRibbonTool(1);
        registry.updateActions();
    }
    QStringList panels() const
    {
        QStringList captions;
        for (int i = 0; i < ribbon.annotationCategory()->panelCount(); ++i)
            captions << ribbon.annotationCategory()->panel(i)->caption();
        return captions;
    }
    int toolGalleryColumns(uint id) const { return ribbon.gallery(id)->columns(); }
};

}  // namespace

TEST_F(RibbonFixture, NothingWorksOrIsCheckedBeforeAnImageIsOpen)
{
    state.ribbonTool = 1;
    state.showFont = 1;
    for (uint id : {32587u, 32829u, 32780u, 32841u, 32586u, 32588u, 32910u, 32889u, 209u, 2380u, 2381u, 2382u,
                    2384u, 32785u, 32880u, 32899u, 32844u}) {
        const platform::CommandUpdate update = registry.query(id);
        EXPECT_FALSE(update.enabled()) << id;
        EXPECT_FALSE(update.checked().value_or(false)) << id;
    }
    EXPECT_EQ(ribbon.annotationCategory(), nullptr);
    EXPECT_EQ(ribbon.ribbon()->categoryCount(), 1) << "only Home until the first image";
}

TEST_F(RibbonFixture, FirstImageBuildsTheAnnotationCategoryWithoutATool)
{
    run.switchAnnoTab = 1;
    state.ribbonTool = 2;
    state.showFont = 1;
    openImage();
    ASSERT_NE(ribbon.annotationCategory(), nullptr);
    EXPECT_EQ(ribbon.ribbon()->activeCategory(), ribbon.annotationCategory());
    EXPECT_EQ(state.ribbonTool, -1);
    EXPECT_EQ(panels(), QStringList({"Tools", "Highlight", "Font"}));
    EXPECT_EQ(toolGalleryColumns(2380), 1);

    ribbon.DeselectRibbonTool(1);
    EXPECT_EQ(ribbon.ribbon()->categoryCount(), 2) << "built once";
}

TEST_F(RibbonFixture, WithoutTheSwitchSettingTheTabIsBuiltButNotShown)
{
    run.switchAnnoTab = 0;
    openImage();
    ASSERT_NE(ribbon.annotationCategory(), nullptr);
    EXPECT_NE(ribbon.ribbon()->activeCategory(), ribbon.annotationCategory());
}

TEST_F(RibbonFixture, ToolButtonsSwapThePanelAndASecondClickDropsTheTool)
{
    openImage();
    ASSERT_TRUE(registry.execute(32829));
    EXPECT_EQ(state.ribbonTool, 1);
    EXPECT_EQ(panels(), QStringList({"Tools", "Drawing"}));
    EXPECT_EQ(toolGalleryColumns(2381), 4);
    EXPECT_EQ(editor.calls.last(), "Draw");
    EXPECT_TRUE(registry.query(32829).checked().value_or(false));

    ASSERT_TRUE(registry.execute(32841));
    EXPECT_EQ(panels(), QStringList({"Tools", "Label"}));
    EXPECT_EQ(toolGalleryColumns(2401), 3);

    ASSERT_TRUE(registry.execute(32841));
    EXPECT_EQ(state.ribbonTool, -1);
    EXPECT_EQ(editor.calls.last(), "SetTool 0");
    EXPECT_EQ(toolGalleryColumns(2401), 1);

    ASSERT_TRUE(registry.execute(32586));
    EXPECT_EQ(state.ribbonTool, 4);
    EXPECT_FALSE(registry.query(32586).checked().value_or(false)) << "Crop is never checked";
}

TEST_F(RibbonFixture, GalleryChoicesBecomeTheEditorsStyle)
{
    openImage();
    ASSERT_TRUE(registry.execute(32587));
    ribbon.gallery(2380)->clickItem(9);
    EXPECT_EQ(state.highlightNumber, 9);
    EXPECT_EQ(ribbon.GetHighlightColor(), 0x80FF0000u);

    ASSERT_TRUE(registry.execute(32829));
    ribbon.gallery(2381)->clickItem(3);
    EXPECT_EQ(state.drawLineStyle, 4);
    ribbon.gallery(2381)->clickItem(10);
    EXPECT_EQ(state.drawLineStyle, 4) << "shapes keep the line style";
    EXPECT_EQ(ribbon.GetDrawingShapeCode(), 2);
    ribbon.gallery(2383)->clickItem(5);
    EXPECT_EQ(state.drawLineWidth, 5);
    EXPECT_EQ(editor.calls.last(), "Style 2383");
}

TEST_F(RibbonFixture, FontPanelAndFontSizeBox)
{
    openImage();
    ASSERT_TRUE(registry.execute(209));
    EXPECT_EQ(panels(), QStringList({"Tools", "Highlight", "Font"}));
    ASSERT_TRUE(registry.execute(32829));
    EXPECT_EQ(panels(), QStringList({"Tools", "Drawing", "Font"})) << "the tool panel swaps at position 1";

    platform::RibbonComboBox* size = ribbon.fontSizeBox();
    ASSERT_NE(size, nullptr);
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    const int32_t before = state.font.lfHeight;
    for (const char* ignored : {"0.5", "abc", ""}) {
        size->lineEdit()->setText(QString::fromLatin1(ignored));
        QTest::keyClick(size->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(state.font.lfHeight, before) << '"' << ignored << '"';
    }
    size->lineEdit()->setText("12");
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(state.font.lfHeight, -(12 * dpi + 36) / 72);
    EXPECT_EQ(g_lfAnnotationFont.lfHeight, state.font.lfHeight);

    ASSERT_TRUE(registry.execute(32899));
    EXPECT_EQ(state.font.lfWeight, 700);
    EXPECT_TRUE(registry.query(32899).checked().value_or(false));
    ASSERT_TRUE(registry.execute(32899));
    EXPECT_EQ(state.font.lfWeight, 400);

    ASSERT_TRUE(registry.execute(209));
    EXPECT_EQ(panels(), QStringList({"Tools", "Drawing"}));
}

TEST_F(RibbonFixture, FontDialogChoiceUpdatesTheBoxes)
{
    openImage();
    ASSERT_TRUE(registry.execute(209));
    MainFrameRibbon::setFontDialogRunner([](const QFont&, QWidget*) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(24);
        return std::optional<QFont>(font);
    });
    ASSERT_TRUE(registry.execute(211));
    MainFrameRibbon::setFontDialogRunner({});
    EXPECT_EQ(state.font.lfHeight, -24);
    EXPECT_EQ(g_lfAnnotationFont.lfHeight, -24);
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    if (dpi == 96) {
        EXPECT_EQ(state.fontSize, 7) << "18 points";
        EXPECT_EQ(ribbon.fontSizeBox()->currentText(), "18");
    }
}

TEST_F(RibbonFixture, SwitchingCategoriesMovesTheEditorsTool)
{
    openImage();
    XRibbonBar* bar = ribbon.ribbon();
    bar->setActiveCategory(ribbon.annotationCategory());
    ribbon.CheckRibbonCategory();
    ASSERT_TRUE(registry.execute(32780));
    editor.calls.clear();

    bar->setActiveCategory(bar->category(0));
    ribbon.CheckRibbonCategory();
    EXPECT_EQ(state.ribbonTool, -1);
    EXPECT_EQ(editor.calls, QStringList({"SetTool 0"}));

    state.ribbonTool = 2;
    bar->setActiveCategory(ribbon.annotationCategory());
    ribbon.CheckRibbonCategory();
    EXPECT_EQ(editor.calls.last(), "Callout") << "the tool is chosen again through its gallery";
    editor.calls.clear();
    ribbon.CheckRibbonCategory();
    EXPECT_TRUE(editor.calls.isEmpty()) << "no change, nothing happens";
}

TEST(XRibbonPaletteButton, SizeFollowsPictureHeightAndColumns)
{
    platform::CommandRegistry registry;
    QPixmap small(64 * 4, 16), large(64 * 4, 40);
    small.fill();
    large.fill();
    XRibbonPaletteButton smallGallery(registry, 1, "Line Width", small);
    smallGallery.setColumns(2);
    EXPECT_EQ(smallGallery.sizeHint(), QSize(2 * 64 + 14 + 12, 16 * 4 + 6)) << "2 * 32 / 16 = 4 rows";
    XRibbonPaletteButton largeGallery(registry, 2, "Highlight", large);
    largeGallery.setColumns(4);
    EXPECT_EQ(largeGallery.sizeHint(), QSize((64 + 8) * 4 + 14 + 12, 40 + 18));
    largeGallery.setColumns(-1);
    EXPECT_EQ(largeGallery.sizeHint().width(), 64 + 8 + 14 + 12) << "no column count shows one column";
}

TEST_F(RibbonFixture, ColourCommandsShowTheirKeysWithInvertOnCtrlI)
{
    openImage();
    QHash<uint, QString> texts;
    for (QAction* action : ribbon.ribbon()->findChildren<QAction*>())
        if (const uint id = registry.commandOf(action))
            texts.insert(id, action->text());
    EXPECT_EQ(texts.value(313), QStringLiteral("&Black && White...\tCtrl+B"));
    EXPECT_EQ(texts.value(314), QStringLiteral("&Grayscale\tCtrl+G"));
    EXPECT_EQ(texts.value(315), QStringLiteral("&Invert\tCtrl+I")) << "Ctrl+N is New";
}
