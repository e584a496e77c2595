#include "platform/ui/ColorButton.h"

#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Gives null when the menu has no such child, which the last test relies on.
template <class T>
T* child(QMenu* menu, const QString& name)
{
    return menu->findChild<T*>(name);
}

}  // namespace

TEST(ColorButton, PaletteAutomaticAndOtherColours)
{
    ColorButton button;
    QSignalSpy chosen(&button, &ColorButton::colorChosen);
    button.enableAutomaticButton("Automatic", RGB(9, 9, 9));

    QMenu* menu = button.popupMenu();
    child<QToolButton>(menu, "swatch16")->click();
    EXPECT_EQ(button.color(), ColorButton::standardColors()[16]);
    EXPECT_FALSE(button.isAutomatic());

    menu = button.popupMenu();
    child<QPushButton>(menu, "automatic")->click();
    EXPECT_TRUE(button.isAutomatic());
    EXPECT_EQ(button.effectiveColor(), RGB(9, 9, 9));

    ColorButton::setColorDialogRunner([](const QColor&, QWidget*) { return std::optional<QColor>(QColor(1, 2, 3)); });
    menu = button.popupMenu();
    child<QPushButton>(menu, "other")->click();
    EXPECT_EQ(button.color(), RGB(1, 2, 3));
    // One signal for each click so far: swatch, automatic and other.
    EXPECT_EQ(chosen.size(), 3);

    // An empty optional plays the part of a cancelled dialog.
    ColorButton::setColorDialogRunner([](const QColor&, QWidget*) { return std::optional<QColor>(); });
    menu = button.popupMenu();
    child<QPushButton>(menu, "other")->click();
    EXPECT_EQ(chosen.size(), 3) << "a cancelled dialog chooses nothing";
    EXPECT_EQ(button.color(), RGB(1, 2, 3));
    // The runner is static and would outlive this button, so it is cleared for later tests.
    ColorButton::setColorDialogRunner({});
}

TEST(ColorButton, WithoutAutomaticLabelThereIsNoAutomaticChoice)
{
    ColorButton button;
    // The request has no effect, as enableAutomaticButton() was not called.
    button.setAutomatic(true);
    EXPECT_FALSE(button.isAutomatic());
    EXPECT_EQ(child<QPushButton>(button.popupMenu(), "automatic"), nullptr);
}
