/*
 * Drives the ribbon widgets as a user or host program would and checks what comes back: enabled
 * and checked states, panel order, collapsing, key tips and command run counts. Each ribbon test
 * builds its own command registry first and passes it to the widgets, so the registry is destroyed
 * after them. Where command state matters, a small fixture feeds two flags to the update handlers;
 * the flags are set before the widgets are built, or followed by an explicit update of the
 * registry's actions. The last test covers cutting an image strip into pictures and needs no
 * registry.
 */
#include "platform/framework/CommandRegistry.h"
#include "platform/ui/ImageStrip.h"
#include "platform/ui/RibbonBar.h"
#include "platform/ui/RibbonCategory.h"
#include "platform/ui/RibbonColorButton.h"
#include "platform/ui/RibbonComboBox.h"
#include "platform/ui/RibbonCommand.h"
#include "platform/ui/RibbonKeyTips.h"
#include "platform/ui/RibbonPanel.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A registry whose commands count their runs and obey a switchable state.
struct Commands {
    CommandRegistry registry;
    QHash<uint, int> runs;
    // Both flags are shared by all commands added through this struct, so one assignment switches
    // them together. They start false, so elements begin disabled and unchecked.
    bool enabled = false;
    bool checked = false;

    void add(uint id)
    {
        // The handlers capture this, so the struct must stay where it is while the registry can
        // still call them; a copy's handlers would go on counting in the original. Reading runs
        // for an id that never ran gives 0.
        registry.add(
            id, [this, id] { ++runs[id]; },
            [this](CommandUpdate& u) {
                u.enable(enabled);
                u.setCheck(checked);
            });
    }
};

QToolButton* buttonFor(const RibbonPanel& panel, uint id)
{
    // A button is recognised by the command id stored as its action's data, so each button of the
    // panel must have a default action.
    for (QToolButton* button : panel.buttons()) {
        if (button->defaultAction()->data().toUInt() == id)
            return button;
    }
    return nullptr;
}

}  // namespace

TEST(Ribbon, ElementsFollowTheirCommandsUpdateHandlers)
{
    Commands commands;
    for (uint id : {100u, 101u, 102u, 103u})
        commands.add(id);
    RibbonBar ribbon(commands.registry);
    RibbonPanel* panel = ribbon.addCategory("&Home", "H")->addPanel("Tools");
    QToolButton* large = panel->addLargeButton(100, "Draw");
    RibbonGroup* group = panel->addGroup();
    QToolButton* inGroup = panel->createButton(101, "Bold", {}, false);
    group->addElement(inGroup);
    RibbonColorButton* colour = panel->addColorButton(102, "Line");
    auto* size = new RibbonComboBox(commands.registry, 103, true);
    panel->addElement(size, false);
    // No handler is registered for 999, so this button has to stay disabled both now and after the
    // update that enables the others.
    QToolButton* unknown = panel->addSmallButton(999, "No handler");

    for (QWidget* element : std::initializer_list<QWidget*>{large, inGroup, colour, size})
        EXPECT_FALSE(element->isEnabled()) << element->metaObject()->className();
    EXPECT_FALSE(unknown->isEnabled());
    EXPECT_EQ(buttonFor(*panel, 101), inGroup) << "buttons inside groups are found";

    // Changing the flags is not enough by itself: the update call below runs the handlers, which
    // carry the new values to the elements.
    commands.enabled = commands.checked = true;
    commands.registry.updateActions();
    for (QWidget* element : std::initializer_list<QWidget*>{large, inGroup, colour, size})
        EXPECT_TRUE(element->isEnabled()) << element->metaObject()->className();
    EXPECT_TRUE(large->isChecked());
    EXPECT_TRUE(colour->command().isChecked());
    EXPECT_FALSE(unknown->isEnabled());

    large->click();
    // No colour popup is opened here. The test sets the colour and emits the signal itself, and
    // the command is expected to run once for the two steps together.
    colour->setColor(RGB(1, 2, 3));
    emit colour->colorChosen();
    EXPECT_EQ(commands.runs[100], 1);
    EXPECT_EQ(commands.runs[102], 1);
}

TEST(Ribbon, PanelsAreInsertedAndRemovedAtPositions)
{
    CommandRegistry registry;
    RibbonBar ribbon(registry);
    RibbonCategory* category = ribbon.addCategory("&Annotation", "A");
    category->addPanel("Tools");
    category->insertPanel(1, "Highlight");
    category->insertPanel(2, "Font");
    ASSERT_EQ(category->panelCount(), 3);

    // Removing index 1 leaves Tools and Font; inserting at 1 then pushes Font back to index 2.
    // Index 7 does not exist, so that call must report false and leave the list alone.
    EXPECT_TRUE(category->removePanel(1));
    category->insertPanel(1, "Callout");
    EXPECT_FALSE(category->removePanel(7));
    QStringList captions;
    for (int i = 0; i < category->panelCount(); ++i)
        captions << category->panel(i)->caption();
    EXPECT_EQ(captions, QStringList({"Tools", "Callout", "Font"}));
    RibbonPanel* last = category->insertPanel(42, "Last");
    EXPECT_EQ(last, category->panel(3)) << "past the end appends";
}

TEST(Ribbon, NarrowCategoriesCollapseFromTheRightmostPanel)
{
    CommandRegistry registry;
    RibbonBar ribbon(registry);
    RibbonCategory* category = ribbon.addCategory("&Home", "H");
    for (const char* caption : {"Image", "Clipboard", "Settings"}) {
        RibbonPanel* panel = category->addPanel(caption);
        for (int i = 0; i < 6; ++i)
            panel->addSmallButton(0, QStringLiteral("A long label number %1").arg(i));
    }
    // An estimate of the width that shows all panels open, built from size hints so that the test
    // follows whatever font is in use. The hints are read before the ribbon is shown and resized.
    int full = 8;
    for (int i = 0; i < category->panelCount(); ++i)
        full += category->panel(i)->sizeHint().width() + 4;
    const int first = category->panel(0)->sizeHint().width();
    const int last = category->panel(2)->sizeHint().width();
    ribbon.show();
    const auto collapsed = [category] {
        QList<bool> result;
        for (int i = 0; i < category->panelCount(); ++i)
            result << category->isCollapsed(i);
        return result;
    };
    // With hints of 300 for each panel, full is 8 + 3 * 304 = 920 and the widths tried are 930,
    // 770, 500 and 50. These leave room for all panels, for all but the last, for only the first,
    // and for none.
    for (const auto& [width, expected] :
         {std::pair{full + 10, QList<bool>{false, false, false}},
          std::pair{full - last / 2, QList<bool>{false, false, true}},
          std::pair{first + 200, QList<bool>{false, true, true}}, std::pair{50, QList<bool>{true, true, true}}}) {
        // No events are processed between the resize and the check, so panels must have collapsed
        // by the time resize returns.
        ribbon.resize(width, 200);
        EXPECT_EQ(collapsed(), expected) << width;
    }
    EXPECT_LT(category->minimumSizeHint().width(), full / 2) << "the window may shrink below the panels";
    EXPECT_EQ(category->collapsedButton(0)->text(), QStringLiteral("Image"));
}

TEST(Ribbon, CategoriesActivateByCallAndReportTheChange)
{
    CommandRegistry registry;
    RibbonBar ribbon(registry);
    RibbonCategory* home = ribbon.addCategory("&Home", "H");
    // The first category becomes active without a call. The spy is created after both categories
    // exist, so it counts only the explicit change below.
    EXPECT_EQ(ribbon.activeCategory(), home);
    RibbonCategory* annotation = ribbon.addCategory("&Annotation", "A");
    QSignalSpy changed(&ribbon, &RibbonBar::activeCategoryChanged);

    ribbon.setActiveCategory(annotation);
    EXPECT_EQ(ribbon.activeCategory(), annotation);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(ribbon.tabBar()->tabText(1), "Annotation") << "the tab shows the name without its mnemonic mark";
}

// A category added while the window is still hidden (a file opened from the
// command line before the first show) gets a whole tab once it is shown.
TEST(Ribbon, ATabAddedBeforeTheWindowIsShownIsNotCut)
{
    CommandRegistry registry;
    RibbonBar ribbon(registry);
    ribbon.resize(900, 150);
    ribbon.addCategory("&Home", "H");
    // The bar is sized while it holds a single tab, and only the height is kept from that. The
    // second tab must come after this step and before show, or the test would no longer cover a
    // tab added to an already sized, hidden bar.
    ribbon.adjustSize();
    ribbon.resize(900, ribbon.height());
    ribbon.addCategory("&Annotation", "A");
    ribbon.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ribbon));
    QApplication::processEvents();

    const QTabBar* tabs = ribbon.tabBar();
    EXPECT_GE(tabs->width(), tabs->tabRect(1).right()) << "the last tab runs past its bar";
    EXPECT_GE(tabs->width(), tabs->sizeHint().width());
}

TEST(Ribbon, ReleaseOnTheRibbonIsReportedOnceAfterTheElementHandledIt)
{
    Commands commands;
    commands.enabled = true;
    commands.add(100);
    RibbonBar ribbon(commands.registry);
    QToolButton* button = ribbon.addCategory("&Home", "H")->addPanel("Image")->addLargeButton(100, "Save");
    ribbon.resize(600, 130);
    ribbon.show();
    // Starting at -1 tells "never reported" apart from 0, which would mean the report came before
    // the button's command ran.
    int runsWhenReported = -1;
    int reports = 0;
    QObject::connect(&ribbon, &RibbonBar::leftButtonReleased, [&] {
        runsWhenReported = commands.runs[100];
        ++reports;
    });

    // The button click reports after its command ran, and the click on the bare ribbon reports
    // again with the count still 1. The right click adds nothing, which makes two reports. Events
    // are processed after each click so that a report posted for later arrives before the next
    // one.
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseClick(&ribbon, Qt::LeftButton, {}, QPoint(590, 120));
    QCoreApplication::processEvents();
    QTest::mouseClick(&ribbon, Qt::RightButton, {}, QPoint(590, 120));
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(runsWhenReported, 1);
}

TEST(Ribbon, KeyTipsWalkFromTheTabRowIntoACategory)
{
    Commands commands;
    commands.enabled = true;
    for (uint id : {100u, 33034u})
        commands.add(id);
    RibbonBar ribbon(commands.registry);
    ribbon.setApplicationButton("File", "F", {});
    ribbon.addCategory("&Home", "H");
    RibbonCategory* annotation = ribbon.addCategory("&Annotation", "A");
    QToolButton* draw = annotation->addPanel("Tools")->addLargeButton(100, "Draw");
    RibbonBar::setKeyTip(draw, "d");
    ribbon.addTabRowButton(33034, "Help", "u", {});
    ribbon.resize(600, 130);
    ribbon.show();
    RibbonKeyTips& tips = ribbon.keyTips();

    // Alt pressed and released with no other key between opens the tab row. The tips come in the
    // order application button, categories, tab row button, and are shown in upper case even when
    // set in lower case.
    QTest::keyPress(&ribbon, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(&ribbon, Qt::Key_Alt);
    EXPECT_EQ(tips.shownTips(), QStringList({"F", "H", "A", "U"}));

    QTest::keyClick(&ribbon, Qt::Key_A);
    EXPECT_EQ(ribbon.activeCategory(), annotation);
    EXPECT_EQ(tips.shownTips(), QStringList({"D"}));
    // Escape goes back one level rather than closing the tips, so the walk below can start again
    // with A.
    QTest::keyClick(&ribbon, Qt::Key_Escape);
    EXPECT_EQ(tips.level(), RibbonKeyTips::Level::TabRow);

    QTest::keyClick(&ribbon, Qt::Key_A);
    QTest::keyClick(&ribbon, Qt::Key_D);
    EXPECT_EQ(commands.runs[100], 1);
    EXPECT_EQ(tips.level(), RibbonKeyTips::Level::Hidden);

    tips.showTabRow();
    EXPECT_TRUE(tips.press("u"));
    EXPECT_EQ(commands.runs[33034], 1);
    EXPECT_FALSE(tips.press("Z"));
}

TEST(Ribbon, ComboBoxesRunTheirCommandForAChosenItemOrTypedText)
{
    Commands commands;
    commands.enabled = true;
    commands.add(32880);
    RibbonComboBox box(commands.registry, 32880, true);
    box.addItems({"8", "9", "10"});
    QString seen;
    int runs = 0;
    // The id is added a second time because this handler reads the box, which had to be built
    // first. The counts below rely on this later handler being the one that runs.
    commands.registry.add(32880, [&] {
        seen = box.currentText();
        ++runs;
    });

    // The spaces must reach the handler untouched: the ribbon does not trim typed text.
    box.lineEdit()->setText(" 12 ");
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(seen, " 12 ");
    EXPECT_EQ(box.count(), 3) << "typed text is not added to the list";

    // Matching text could run the command both for the key and for the chosen item; the total
    // going from 1 to 2 shows that it runs once.
    box.lineEdit()->setText("9");
    QTest::keyClick(box.lineEdit(), Qt::Key_Enter);
    EXPECT_EQ(runs, 2) << "text matching an item runs the command once";

    // Setting the index from code does not emit activated in Qt, so the test emits it to stand for
    // a user's choice.
    box.setCurrentIndex(2);
    emit box.activated(2);
    EXPECT_EQ(seen, "10");
}

TEST(ImageStrip, SplitsIntoWholePictures)
{
    // The strip is 53 pixels wide: three whole pictures of 16, with the last 5 pixels dropped. A
    // null strip or a picture width of zero gives an empty list.
    QPixmap strip(16 * 3 + 5, 16);
    strip.fill(Qt::red);
    EXPECT_EQ(SplitImageStrip(strip, {16, 16}).size(), 3);
    EXPECT_EQ(SplitImageStrip(strip, {16, 16}).first().size(), QSize(16, 16));
    EXPECT_TRUE(SplitImageStrip(QPixmap(), {16, 16}).isEmpty());
    EXPECT_TRUE(SplitImageStrip(strip, {0, 16}).isEmpty());
}
