/*
 * Tests the ribbon gallery together with a real command registry, using plain blue pictures of a
 * known size so that positions can be worked out. Clicks are sent to the gallery or its popup, and
 * the command's handler records which item was selected when it ran. The tests cover clicking,
 * scrolling, the popup with its menu, button mode and the range of the selection.
 */
#include "platform/framework/CommandRegistry.h"
#include "platform/ui/RibbonGallery.h"
#include "platform/ui/RibbonGalleryPopup.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QList<QPixmap> pictures(int count, QSize size = {64, 40})
{
    QPixmap picture(size);
    picture.fill(Qt::blue);
    return QList<QPixmap>(count, picture);
}

struct GalleryFixture : ::testing::Test {
    // Declared before the gallery, which is given a reference to it, so the registry is destroyed
    // after the gallery.
    CommandRegistry registry;
    bool enabled = true;
    QList<int> chosen;
    RibbonGallery gallery{registry, 2380, "Highlight"};

    void SetUp() override
    {
        // The handler reads the selection while it runs, so the recorded values also prove that
        // the item is selected before the command is called.
        registry.add(
            2380, [this] { chosen.append(gallery.selectedItem()); }, [this](CommandUpdate& u) { u.enable(enabled); });
        // Three groups of 8 hold the items 0 to 7, 8 to 15 and 16 to 23. The first has no caption.
        gallery.addGroup(QString(), pictures(8));
        gallery.addGroup("Medium", pictures(8));
        gallery.addGroup("Heavy", pictures(8));
        registry.updateActions();
    }
};

}  // namespace

TEST_F(GalleryFixture, ClickingAnItemSelectsItAndRunsTheCommand)
{
    gallery.setColumns(4);
    // Room for 4 by 2 pictures: four times 64 plus the scroll buttons and 2 pixels across, and 2 *
    // 40 + 2 = 82 down.
    gallery.resize(4 * 64 + RibbonGallery::ScrollButtonWidth + 2, 2 * 40 + 2);
    gallery.show();
    ASSERT_EQ(gallery.itemCount(), 24);
    EXPECT_EQ(gallery.groupFirstItem(2), 16);

    // In 4 columns item 5 is the second picture of the second row, so it is visible without
    // scrolling.
    QTest::mouseClick(&gallery, Qt::LeftButton, {}, gallery.itemRect(5).center());
    EXPECT_EQ(gallery.selectedItem(), 5);
    EXPECT_EQ(chosen, QList<int>({5}));

    enabled = false;
    // The changed flag reaches the gallery only through this update.
    registry.updateActions();
    EXPECT_FALSE(gallery.isEnabled());
    gallery.clickItem(6);
    EXPECT_EQ(gallery.selectedItem(), 5) << "a disabled gallery ignores clicks";
    EXPECT_EQ(chosen.size(), 1);
}

TEST_F(GalleryFixture, ScrollsByPictureRowsWithButtonsStackedAtTheRight)
{
    gallery.setColumns(4);
    gallery.resize(4 * 64 + RibbonGallery::ScrollButtonWidth + 2, 2 * 40 + 2);
    gallery.show();
    EXPECT_EQ(gallery.visibleColumns(), 4);
    EXPECT_EQ(gallery.visibleRows(), 2);
    EXPECT_EQ(gallery.scrollSteps(), 4) << "6 rows of 4 pictures, 2 visible";

    const int h = gallery.height();
    EXPECT_EQ(gallery.scrollUpButton()->geometry(), QRect(gallery.width() - 14, 0, 14, h / 3));
    // At a height of 82 each of the first two buttons gets 82 / 3 = 27 pixels, which leaves 28 for
    // the last.
    EXPECT_EQ(gallery.scrollDownButton()->geometry().top(), h / 3);
    EXPECT_EQ(gallery.expandButton()->geometry().bottom(), h - 1) << "the last button takes the rest";

    EXPECT_FALSE(gallery.scrollUpButton()->isEnabled());
    // Item 12 begins row 3, below the visible rows 0 and 1, so it has no rectangle.
    EXPECT_TRUE(gallery.itemRect(12).isEmpty());
    // Ten clicks are more than the 4 steps there are; the position must stop at the end.
    for (int i = 0; i < 10; ++i)
        gallery.scrollDownButton()->click();
    EXPECT_EQ(gallery.scrollPosition(), 4);
    EXPECT_FALSE(gallery.scrollDownButton()->isEnabled());
    // At position 4 the rows 4 and 5 show, which are items 16 to 23.
    EXPECT_FALSE(gallery.itemRect(23).isEmpty());
    EXPECT_TRUE(gallery.itemRect(0).isEmpty());

    // All 6 rows fit now, so there is nothing left to scroll.
    gallery.resize(gallery.width(), 6 * 40 + 2);
    EXPECT_EQ(gallery.scrollSteps(), 0);
    EXPECT_EQ(gallery.scrollPosition(), 0) << "growing pulls the scroll position back";
}

TEST_F(GalleryFixture, PopupShowsEveryGroupAndItsMenuWithCheckStates)
{
    bool shadow = true;
    registry.add(
        2386, [&] { shadow = !shadow; }, [&](CommandUpdate& u) { u.setCheck(shadow); });
    QAction* dropShadow = registry.createAction(2386, "Drop Shadow", gallery.menu());
    gallery.menu()->addAction(dropShadow);
    gallery.setColumns(4);
    gallery.setSelectedItem(3);

    QMenu* popup = gallery.openPopup();
    auto* grid = popup->findChild<RibbonGalleryPopup*>();
    ASSERT_NE(grid, nullptr);
    // The test does not call updateActions() after adding this command, yet the check mark must be
    // there once the popup is open.
    EXPECT_TRUE(dropShadow->isChecked());
    EXPECT_TRUE(popup->actions().contains(dropShadow));
    const QRect first = grid->itemRect(0);
    const QRect medium = grid->itemRect(8);
    EXPECT_EQ(grid->itemRect(4).top(), first.top() + 40) << "four columns";
    // bottom() is the last pixel inside a cell, so without a caption Medium would start exactly at
    // bottom() + 1.
    EXPECT_GT(medium.top(), grid->itemRect(4).bottom() + 1) << "a caption row before Medium";

    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->itemRect(17).center());
    // Only the click is recorded: setting item 3 from code ran no command.
    EXPECT_EQ(chosen, QList<int>({17}));
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(GalleryFixture, ButtonModeOpensThePopupInsteadOfShowingPictures)
{
    gallery.setButtonMode(true);
    gallery.show();
    EXPECT_FALSE(gallery.scrollUpButton()->isVisible());
    EXPECT_TRUE(gallery.itemRect(0).isEmpty());
    // The same click would choose a picture in normal mode; here it must open the popup and run
    // nothing.
    QTest::mouseClick(&gallery, Qt::LeftButton, {}, gallery.rect().center());
    EXPECT_NE(gallery.findChild<RibbonGalleryPopup*>(), nullptr);
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(GalleryFixture, SelectionOutsideTheItemsClears)
{
    // The valid items are 0 to 23, so 30 clears the selection to -1 instead of stopping at the
    // last item.
    gallery.setSelectedItem(30);
    EXPECT_EQ(gallery.selectedItem(), -1);
    gallery.setSelectedItem(23);
    EXPECT_EQ(gallery.selectedItem(), 23);
}
