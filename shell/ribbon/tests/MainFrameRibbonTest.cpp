/*
 * Drives a MainFrameRibbon through its command registry, galleries and boxes, as a user's clicks
 * would. Results are read in three places: the AnnotationToolState the ribbon works on, the
 * captions of the annotation category's panels, and the requests that FakeEditor logs. Tests that
 * need the annotation category call openImage first, because it does not exist before an image is
 * open. The gallery size test stands apart and needs no ribbon.
 */
#include "shell/ribbon/MainFrameRibbon.h"

#include "appui/CommandIcons.h"
#include "shell/ribbon/RibbonEditorLink.h"
#include "shell/ribbon/XRibbonBar.h"
#include "shell/ribbon/XRibbonPaletteButton.h"

#include "common/CommandIds.h"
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

// Logs the requests it overrides, in order. Those it leaves to the base class, such as
// CancelInsertTool or SetCalloutTextBold, leave no entry, so calls.last() skips over them.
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
    // Declared last because it is built on the members above: they are constructed before it and
    // destroyed after it.
    MainFrameRibbon ribbon{registry, state, editor, run, &frame};

    void SetUp() override
    {
        UseIconTheme(false);
        InstallCommandIcons(registry);
        ASSERT_TRUE(ribbon.CreateRibbon());
    }

    // What the editor does when a picture arrives.
    void openImage()
    {
        // The flag is set first, since the update handlers behind updateActions ask HasImage to
        // enable their commands.
        editor.image = true;
        ribbon.DeselectRibbonTool(1);
        registry.updateActions();
    }
    // Captions in panel order, so comparing the list checks positions as well as presence.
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
    // A tool and the Font panel are marked as on, so an unchecked result can only come from the
    // missing image.
    state.ribbonTool = 1;
    state.showFont = 1;
    for (uint id :
         {ID_TOOL_HIGHLIGHT, ID_TOOL_DRAW, ID_TOOL_CALLOUT, ID_TOOL_LABEL, ID_TOOL_CROP, ID_TOOL_BLUR, ID_TOOL_ERASER,
          ID_TOOL_COLOR_CHECKER, ID_FONT_PANEL, ID_HIGHLIGHT_GALLERY, ID_DRAWING_GALLERY, ID_DRAWING_LINE_COLOR,
          ID_DRAWING_LINE_SHADOW, ID_FONT_COLOR, ID_FONT_SIZE, ID_TEXT_BOLD, ID_ALIGN_TEXT_CENTER}) {
        const platform::CommandUpdate update = registry.query(id);
        EXPECT_FALSE(update.enabled()) << id;
        // The check mark is optional; a command that sets none counts as unchecked.
        EXPECT_FALSE(update.checked().value_or(false)) << id;
    }
    EXPECT_EQ(ribbon.annotationCategory(), nullptr);
    EXPECT_EQ(ribbon.ribbon()->categoryCount(), 1) << "only Home until the first image";
}

TEST_F(RibbonFixture, FirstImageBuildsTheAnnotationCategoryWithoutATool)
{
    run.switchAnnoTab = 1;
    // A tool left over from earlier is not taken up again: the state goes to -1, and the Highlight
    // panel fills the tool's place with its gallery at one column.
    state.ribbonTool = 2;
    state.showFont = 1;
    openImage();
    ASSERT_NE(ribbon.annotationCategory(), nullptr);
    EXPECT_EQ(ribbon.ribbon()->activeCategory(), ribbon.annotationCategory());
    EXPECT_EQ(state.ribbonTool, -1);
    EXPECT_EQ(panels(), QStringList({"Tools", "Highlight", "Font"}));
    EXPECT_EQ(toolGalleryColumns(ID_HIGHLIGHT_GALLERY), 1);

    // A second call finds the category in place, so the count stays at two, Home and the
    // annotation category.
    ribbon.DeselectRibbonTool(1);
    EXPECT_EQ(ribbon.ribbon()->categoryCount(), 2) << "built once";
}

TEST_F(RibbonFixture, WithoutTheSwitchSettingTheTabIsBuiltButNotShown)
{
    // The setting decides only which tab is active; the category itself is still built.
    run.switchAnnoTab = 0;
    openImage();
    ASSERT_NE(ribbon.annotationCategory(), nullptr);
    EXPECT_NE(ribbon.ribbon()->activeCategory(), ribbon.annotationCategory());
}

TEST_F(RibbonFixture, ToolButtonsSwapThePanelAndASecondClickDropsTheTool)
{
    openImage();
    ASSERT_TRUE(registry.execute(ID_TOOL_DRAW));
    EXPECT_EQ(state.ribbonTool, 1);
    EXPECT_EQ(panels(), QStringList({"Tools", "Drawing"}));
    // The gallery widens to four columns while its tool is active.
    EXPECT_EQ(toolGalleryColumns(ID_DRAWING_GALLERY), 4);
    EXPECT_EQ(editor.calls.last(), "Draw");
    EXPECT_TRUE(registry.query(ID_TOOL_DRAW).checked().value_or(false));

    ASSERT_TRUE(registry.execute(ID_TOOL_LABEL));
    EXPECT_EQ(panels(), QStringList({"Tools", "Label"}));
    EXPECT_EQ(toolGalleryColumns(ID_LABEL_GALLERY), 3);

    // Choosing the active tool again drops it. The Label panel stays, but its gallery shrinks from
    // three columns to one, and the editor returns to its selection tool.
    ASSERT_TRUE(registry.execute(ID_TOOL_LABEL));
    EXPECT_EQ(state.ribbonTool, -1);
    EXPECT_EQ(editor.calls.last(), "SetTool 0");
    EXPECT_EQ(toolGalleryColumns(ID_LABEL_GALLERY), 1);

    ASSERT_TRUE(registry.execute(ID_TOOL_CROP));
    EXPECT_EQ(state.ribbonTool, 4);
    EXPECT_FALSE(registry.query(ID_TOOL_CROP).checked().value_or(false)) << "Crop is never checked";
}

TEST_F(RibbonFixture, GalleryChoicesBecomeTheEditorsStyle)
{
    openImage();
    ASSERT_TRUE(registry.execute(ID_TOOL_HIGHLIGHT));
    // Item 9 is stored as it is, and GetHighlightColor turns it into the colour when asked.
    ribbon.gallery(ID_HIGHLIGHT_GALLERY)->clickItem(9);
    EXPECT_EQ(state.highlightNumber, 9);
    EXPECT_EQ(ribbon.GetHighlightColor(), 0x80FF0000u);

    ASSERT_TRUE(registry.execute(ID_TOOL_DRAW));
    // Item 3 stores line style 4. Item 10 is a shape, so it changes the shape code to 2 and leaves
    // that style alone.
    ribbon.gallery(ID_DRAWING_GALLERY)->clickItem(3);
    EXPECT_EQ(state.drawLineStyle, 4);
    ribbon.gallery(ID_DRAWING_GALLERY)->clickItem(10);
    EXPECT_EQ(state.drawLineStyle, 4) << "shapes keep the line style";
    EXPECT_EQ(ribbon.GetDrawingShapeCode(), 2);
    ribbon.gallery(ID_DRAWING_LINE_WIDTH)->clickItem(5);
    EXPECT_EQ(state.drawLineWidth, 5);
    EXPECT_EQ(editor.calls.last(), QStringLiteral("Style %1").arg(ID_DRAWING_LINE_WIDTH));
}

TEST_F(RibbonFixture, FontPanelAndFontSizeBox)
{
    openImage();
    ASSERT_TRUE(registry.execute(ID_FONT_PANEL));
    // Even with no tool chosen a tool panel holds position 1, so Font lands at position 2.
    EXPECT_EQ(panels(), QStringList({"Tools", "Highlight", "Font"}));
    ASSERT_TRUE(registry.execute(ID_TOOL_DRAW));
    EXPECT_EQ(panels(), QStringList({"Tools", "Drawing", "Font"})) << "the tool panel swaps at position 1";

    platform::RibbonComboBox* size = ribbon.fontSizeBox();
    ASSERT_NE(size, nullptr);
    // Worked out as the ribbon does it, so the expected heights hold on screens of other
    // densities.
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    const int32_t before = state.font.lfHeight;
    for (const char* ignored : {"0.5", "abc", ""}) {
        size->lineEdit()->setText(QString::fromLatin1(ignored));
        // Setting the text alone does not run the command; Return commits it as a user would.
        // These texts yield no height, so the font must stay as it was.
        QTest::keyClick(size->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(state.font.lfHeight, before) << '"' << ignored << '"';
    }
    size->lineEdit()->setText("12");
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    // Adding 36, half of 72, rounds to the nearest pixel in whole numbers: at 96 this is 1188 /
    // 72, cut to 16, so -16.
    EXPECT_EQ(state.font.lfHeight, -(12 * dpi + 36) / 72);
    // Equal heights show that the change was also committed to the global font.
    EXPECT_EQ(g_lfAnnotationFont.lfHeight, state.font.lfHeight);

    ASSERT_TRUE(registry.execute(ID_TEXT_BOLD));
    EXPECT_EQ(state.font.lfWeight, 700);
    EXPECT_TRUE(registry.query(ID_TEXT_BOLD).checked().value_or(false));
    ASSERT_TRUE(registry.execute(ID_TEXT_BOLD));
    EXPECT_EQ(state.font.lfWeight, 400);

    ASSERT_TRUE(registry.execute(ID_FONT_PANEL));
    EXPECT_EQ(panels(), QStringList({"Tools", "Drawing"}));
}

TEST_F(RibbonFixture, FontDialogChoiceUpdatesTheBoxes)
{
    openImage();
    ASSERT_TRUE(registry.execute(ID_FONT_PANEL));
    // Answers in place of the modal dialog, which would wait for a user. A font of 24 pixels must
    // come back as a height of -24.
    MainFrameRibbon::setFontDialogRunner([](const QFont&, QWidget*) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(24);
        return std::optional<QFont>(font);
    });
    ASSERT_TRUE(registry.execute(ID_FONT_DIALOG));
    // Cleared straight after use, because the runner is static and would otherwise answer in later
    // tests too.
    MainFrameRibbon::setFontDialogRunner({});
    EXPECT_EQ(state.font.lfHeight, -24);
    EXPECT_EQ(g_lfAnnotationFont.lfHeight, -24);
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    // The pixel height holds on any screen, but 24 pixels make 24 * 72 / 96 = 18 points only at 96
    // pixels per inch.
    if (dpi == 96) {
        EXPECT_EQ(state.fontSize, 7) << "18 points";
        EXPECT_EQ(ribbon.fontSizeBox()->currentText(), "18");
    }
}

TEST_F(RibbonFixture, SwitchingCategoriesMovesTheEditorsTool)
{
    openImage();
    XRibbonBar* bar = ribbon.ribbon();
    // Activating the category and checking once gives a known starting point, whatever the switch
    // setting did when the image opened.
    bar->setActiveCategory(ribbon.annotationCategory());
    ribbon.CheckRibbonCategory();
    ASSERT_TRUE(registry.execute(ID_TOOL_CALLOUT));
    editor.calls.clear();

    // Leaving the annotation category drops the tool, and the log, cleared just before, must hold
    // that single request.
    bar->setActiveCategory(bar->category(0));
    ribbon.CheckRibbonCategory();
    EXPECT_EQ(state.ribbonTool, -1);
    EXPECT_EQ(editor.calls, QStringList({"SetTool 0"}));

    // Set directly, so that coming back to the category has a tool to choose: 2 is Callout.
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
    // Each strip holds four pictures of 64 pixels. A height of 16 takes the branch with stacked
    // rows; 40 is above the limit of 24 and takes the single row.
    QPixmap small(64 * 4, 16), large(64 * 4, 40);
    small.fill();
    large.fill();
    XRibbonPaletteButton smallGallery(registry, 1, "Line Width", small);
    smallGallery.setColumns(2);
    // The 14 is the scroll button's width and the 12 the fixed margin, giving 154 by 70 pixels.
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
    // Actions without a registered command give id 0 and are passed over.
    for (QAction* action : ribbon.ribbon()->findChildren<QAction*>())
        if (const uint id = registry.commandOf(action))
            texts.insert(id, action->text());
    // In a Qt action text a doubled ampersand shows as one, a single one marks the access key, and
    // the part after the tab is the shortcut shown.
    EXPECT_EQ(texts.value(ID_BLACK_AND_WHITE), QStringLiteral("&Black && White...\tCtrl+B"));
    EXPECT_EQ(texts.value(ID_GRAYSCALE), QStringLiteral("&Grayscale\tCtrl+G"));
    EXPECT_EQ(texts.value(ID_INVERT), QStringLiteral("&Invert\tCtrl+I")) << "Ctrl+N is New";
}
