#include "common/XEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <gtest/gtest.h>

namespace {

void sendFocus(QWidget& widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::TabFocusReason);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

TEST(XEdit, LightYellowOnlyWhileFocusedAndEditable)
{
    const QColor yellow(255, 255, 220);
    const QColor white(255, 255, 255);
    XEdit edit;
    EXPECT_FALSE(edit.HasFocus());
    EXPECT_EQ(edit.BackgroundColor(), white);

    sendFocus(edit, QEvent::FocusIn);
    EXPECT_TRUE(edit.HasFocus());
    EXPECT_EQ(edit.BackgroundColor(), yellow);

    edit.setReadOnly(true);
    EXPECT_EQ(edit.BackgroundColor(), white) << "nothing can be typed";
    edit.setReadOnly(false);
    EXPECT_EQ(edit.BackgroundColor(), yellow);

    sendFocus(edit, QEvent::FocusOut);
    EXPECT_FALSE(edit.HasFocus());
    EXPECT_EQ(edit.BackgroundColor(), white);
}
