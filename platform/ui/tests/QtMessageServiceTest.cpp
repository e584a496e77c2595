#include "platform/ui/QtMessageService.h"

#include <QApplication>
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
        {0, "Save changes?", "Caption", MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, nullptr},
        [](QMessageBox* box) {
            EXPECT_EQ(box->text(), "Save changes?");
            EXPECT_EQ(box->windowTitle(), "Caption");
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->buttons().size(), 3);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            box->button(QMessageBox::Yes)->click();
        });
    EXPECT_EQ(answer, IDYES);
}

TEST(QtMessageService, EscapeAnswersCancelOrTheLoneOk)
{
    const auto escape = [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); };
    EXPECT_EQ(showAndAct({0, "t", {}, MB_OKCANCEL, nullptr}, escape), IDCANCEL);
    EXPECT_EQ(showAndAct({0, "t", {}, MB_OK | MB_ICONERROR, nullptr}, escape), IDOK);
}
