/*
 * Tests the property grid by opening its inline editors and changing their values as a user would,
 * while a signal spy counts the reports. The same changes made through the items must stay silent.
 * Further tests cover disabled, hidden and late items, the automatic colour, and whether names fit
 * their column in a narrow dialog at two font sizes.
 */
#include "platform/ui/ColorPropertyItem.h"
#include "platform/ui/PropertyGrid.h"
#include "platform/ui/PropertyItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The grid holds one group with three items, carrying the data values 1 to 3. Ownership moves from
// each unique_ptr to the group and then to the grid; the raw pointers kept here only borrow.
struct GridFixture : ::testing::Test {
    PropertyGrid grid;
    // Must be declared after grid: members are built in this order, and the spy connects to the
    // grid.
    QSignalSpy changes{&grid, &PropertyGrid::propertyChanged};
    PropertyItem* group = nullptr;
    PropertyItem* number = nullptr;
    PropertyItem* flag = nullptr;
    PropertyItem* choice = nullptr;

    void SetUp() override
    {
        grid.resize(400, 300);
        auto g = std::make_unique<PropertyItem>("Group");
        number = g->addSubItem(std::make_unique<PropertyItem>("Number", 10, "a number", 1));
        flag = g->addSubItem(std::make_unique<PropertyItem>("Flag", false, "a flag", 2));
        auto c = std::make_unique<PropertyItem>("Choice", QString("b"), "", 3);
        c->addOption("a");
        c->addOption("b");
        // With free text off, the editor has to be a combo box that is not editable.
        c->allowEdit(false);
        choice = g->addSubItem(std::move(c));
        group = grid.addProperty(std::move(g));
        grid.show();
    }
    // The item behind the i-th report, counted from 0; it is the signal's first argument.
    PropertyItem* changed(int i) const { return changes.at(i).at(0).value<PropertyItem*>(); }
};

}  // namespace

TEST_F(GridFixture, UserChangesAreReportedOnceAndCodeChangesNever)
{
    auto* spin = qobject_cast<QSpinBox*>(grid.beginEdit(number));
    ASSERT_NE(spin, nullptr);
    spin->setValue(11);
    // A spin box is silent when its value stays the same, so 11, 11, 12 makes two reports, not
    // three.
    spin->setValue(11);
    spin->setValue(12);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changed(1), number);
    EXPECT_EQ(number->value().toInt(), 12);
    EXPECT_TRUE(number->isModified());

    number->setValue(40);
    // Besides checking silence, this sets up the next step: the box opens checked, so unchecking
    // it is a real change.
    flag->setValue(true);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(grid.editor(), nullptr) << "a value set by code closes the editor showing the old one";

    auto* box = qobject_cast<QCheckBox*>(grid.beginEdit(flag));
    ASSERT_NE(box, nullptr);
    box->setChecked(false);
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changed(2), flag);

    auto* combo = qobject_cast<QComboBox*>(grid.beginEdit(choice));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    // The choice starts at "b", which is index 1, so index 0 is a change and makes the fourth
    // report.
    combo->setCurrentIndex(0);
    EXPECT_EQ(choice->value().toString(), "a");
    EXPECT_EQ(changes.size(), 4);
}

TEST_F(GridFixture, DisabledHiddenAndLateItems)
{
    number->setEnabled(false);
    EXPECT_EQ(grid.beginEdit(number), nullptr);
    EXPECT_EQ(grid.beginEdit(group), nullptr) << "groups have no value to edit";

    grid.beginEdit(flag);
    // Hiding an item whose editor is open has to close that editor.
    flag->setVisible(false);
    EXPECT_EQ(grid.editor(), nullptr);

    // Added when the group is already in the grid; a non-empty value rectangle shows that the new
    // item got a row of its own.
    PropertyItem* late = group->addSubItem(std::make_unique<PropertyItem>("Late", QString("x"), "", 9));
    EXPECT_EQ(grid.findItemByData(9), late);
    EXPECT_FALSE(grid.valueRect(late).isEmpty());
    // The flag was hidden above, yet the lookup by data still finds it.
    EXPECT_EQ(grid.findItemByData(2), flag);
    EXPECT_EQ(grid.findItemByData(77), nullptr);

    // The fixture's item pointers are not used after this.
    grid.removeAll();
    EXPECT_EQ(grid.propertyCount(), 0);
}

TEST(ColorPropertyItem, AutomaticAndChosenColours)
{
    PropertyGrid grid;
    QSignalSpy changes(&grid, &PropertyGrid::propertyChanged);
    auto g = std::make_unique<PropertyItem>("Colors");
    auto c = std::make_unique<ColorPropertyItem>("Line Color", RGB(1, 2, 3));
    c->enableAutomaticButton("Default", RGB(0, 0, 0));
    // addSubItem() returns the base type; the cast is valid because the object moved in is a
    // ColorPropertyItem.
    auto* item = static_cast<ColorPropertyItem*>(g->addSubItem(std::move(c)));
    grid.addProperty(std::move(g));
    grid.show();

    EXPECT_EQ(item->formatValue(), "1; 2; 3");
    // The automatic value is shown by its label instead of as three numbers.
    item->setColor(ColorPropertyItem::kAutomatic);
    EXPECT_EQ(item->formatValue(), "Default");
    // Colours set by code are not reported either.
    EXPECT_EQ(changes.size(), 0);
}

// In a dialog of the usual small size, at the default font and half as
// large again, no name is cut: its column is as wide as its text, and the
// column lies inside the list.
TEST(PropertyGridNames, LongNamesFitTheirColumnAtEveryFontSize)
{
    const QStringList names = {QStringLiteral("Line Colour"), QStringLiteral("Direction of the Shadow"),
                               QStringLiteral("Horizontal Resize Mode"), QStringLiteral("X")};
    for (const double scale : {1.0, 1.5}) {
        // Puts the scale into any failure message, as both rounds run the same checks.
        SCOPED_TRACE(scale);
        QDialog dialog;
        QFont font = dialog.font();
        font.setPointSizeF(font.pointSizeF() * scale);
        // Set before the grid is created, so the grid takes over the scaled font from its parent.
        dialog.setFont(font);
        auto* grid = new PropertyGrid(&dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(grid);
        auto group = std::make_unique<PropertyItem>("Shadow and Line");
        for (const QString& name : names)
            group->addSubItem(std::make_unique<PropertyItem>(name, 1, "", 0));
        grid->addProperty(std::move(group));
        dialog.resize(200, 300);
        dialog.show();
        // The rows have their final rectangles only after the dialog has been shown and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

        auto* tree = grid->findChild<QTreeWidget*>();
        ASSERT_NE(tree, nullptr);
        // The group is the top row and the names are its children, so they are indexed under it.
        const QModelIndex groupRow = tree->model()->index(0, 0);
        // Item views keep the focus frame margin plus one pixel free on each side of the text: a
        // metric of 2 gives 2 * (2 + 1) = 6.
        const int margin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
        for (int r = 0; r < names.size(); ++r) {
            const QModelIndex name = tree->model()->index(r, 0, groupRow);
            SCOPED_TRACE(name.data().toString().toStdString());
            const QRect cell = tree->visualRect(name);
            // visualRect() leaves out the indentation, so this is the width the text really has.
            EXPECT_GE(cell.width(), tree->fontMetrics().horizontalAdvance(name.data().toString()) + margin);
            EXPECT_LE(cell.right(), tree->viewport()->width());
        }
    }
}
