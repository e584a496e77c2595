/*
 * Checks how Win32 style message flags become a Qt message box and how its outcome becomes an ID
 * answer. Each test passes a request and a callback to showAndAct(), which shows the box and lets
 * the callback inspect and close it from inside the modal loop. The value that show() returns is
 * then compared.
 */
#include "platform/ui/QtMessageService.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Shows a box through the Qt service and lets `act` answer it once it is up.
int showAndAct(const MessageRequest& request, std::function<void(QMessageBox*)> act)
{
    // Must be scheduled before show(), which blocks until the box closes; the timer fires in the
    // box's own event loop. The callback has to close the box, or show() does not return.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(box);
    });
    QtMessageService service;
    return service.show(request);
}

}  // namespace

TEST(QtMessageService, MapsButtonsDefaultAndAnswers)
{
    const int answer = showAndAct(
        {.text = "Save changes?", .caption = "Caption", .type = MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION},
        [](QMessageBox* box) {
            EXPECT_EQ(box->text(), "Save changes?");
            EXPECT_EQ(box->windowTitle(), "Caption");
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->buttons().size(), 3);
            // MB_DEFBUTTON2 means the second button of Yes, No, Cancel, which is No.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            // Yes is not the default, so the answer must come from the click.
            box->button(QMessageBox::Yes)->click();
        });
    EXPECT_EQ(answer, IDYES);
}

TEST(QtMessageService, EscapeAnswersCancelOrTheLoneOk)
{
    const auto escape = [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); };
    EXPECT_EQ(showAndAct({.text = "t", .type = MB_OKCANCEL}, escape), IDCANCEL);
    // With OK as the only button, Escape counts as OK.
    EXPECT_EQ(showAndAct({.text = "t", .type = MB_OK | MB_ICONERROR}, escape), IDOK);
}

TEST(QtMessageService, HandsBackTheCheckBoxState)
{
    // Passed by address: it sets the box's first state and receives the last one, so it must live
    // until show() returns.
    bool dontAsk = false;
    const int answer = showAndAct({.text = "Delete this image?",
                                   .type = MB_YESNO | MB_ICONWARNING,
                                   .checkBoxText = "Don't ask me this again.",
                                   .checkBoxChecked = &dontAsk},
                                  [](QMessageBox* box) {
                                      ASSERT_NE(box->checkBox(), nullptr);
                                      EXPECT_EQ(box->checkBox()->text(), "Don't ask me this again.");
                                      EXPECT_FALSE(box->checkBox()->isChecked());
                                      box->checkBox()->setChecked(true);
                                      box->button(QMessageBox::No)->click();
                                  });
    EXPECT_EQ(answer, IDNO);
    // The state comes back even though the answer was No.
    EXPECT_TRUE(dontAsk);
}
