/*
 * A MessageRecorder takes the place of the user here: it answers each message from a script and
 * keeps the request for checking. The second test checks that pumping runs work already queued.
 */
#include "common/Messages.h"

#include "platform/core/MessageRecorder.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

TEST(Messages, FormattedAndReplaceMessagesGoThroughTheService)
{
    MessageRecorder recorder;
    // Answers are used up in order: IDOK goes to the formatted message, IDNO and IDYES to the two
    // questions.
    recorder.scriptAnswers({IDOK, IDNO, IDYES});

    ShowFormattedMessage(3223, "/x/a.xyz");
    EXPECT_EQ(ConfirmReplaceFile("/x/a.png"), IDNO);
    EXPECT_EQ(ConfirmReplaceFile("/x/a.png"), IDYES);

    ASSERT_EQ(recorder.requests().size(), 3);
    EXPECT_EQ(recorder.requests()[0].text, "/x/a.xyz: unsupported image file.");
    EXPECT_EQ(recorder.requests()[0].type & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(recorder.requests()[1].text, "/x/a.png\n\nThis file already exists.\n\n Replace existing file?");
    EXPECT_EQ(recorder.requests()[1].type & MB_TYPEMASK, MB_YESNO);
}

TEST(Messages, PumpingHandlesWhatIsWaiting)
{
    int handled = 0;
    QTimer::singleShot(0, [&] { ++handled; });
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ++handled; }, Qt::QueuedConnection);
    // One call must run both the expired timer and the queued call before it returns.
    PumpMessages();
    EXPECT_EQ(handled, 2);
}
