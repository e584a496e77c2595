/*
 * Checks message boxes without showing them, along with the string table that supplies their
 * texts. A MessageRecorder takes over the current message service while it lives, so plain
 * messageBox calls land in it and get scripted or default answers. Recorders nest and must end in
 * reverse order, which block scope ensures.
 */
#include "platform/core/MessageRecorder.h"
#include "platform/core/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

TEST(MessageRecorder, RecordsRequestsAndAnswersFromTheScriptThenDefaults)
{
    MessageRecorder recorder;
    // The single scripted answer goes to the first box; the later ones fall back to their default
    // button.
    recorder.scriptAnswers({IDNO});

    EXPECT_EQ(messageBox(3159, MB_YESNO | MB_ICONQUESTION), IDNO);
    // The third button of Yes, No, Cancel is Cancel.
    EXPECT_EQ(messageBox("Free text", MB_YESNOCANCEL | MB_DEFBUTTON3, "Caption"), IDCANCEL);
    EXPECT_EQ(messageBox("Retry?", MB_RETRYCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_EQ(messageBox("Done"), IDOK);
    // OK and Cancel offer no third button, so the default falls back to the first, OK.
    EXPECT_EQ(messageBox("Bad default", MB_OKCANCEL | MB_DEFBUTTON3), IDOK);

    ASSERT_EQ(recorder.requests().size(), 5);
    const MessageRequest& first = recorder.requests()[0];
    EXPECT_EQ(first.id, 3159u);
    EXPECT_EQ(first.text, LoadString(3159));
    EXPECT_EQ(first.type & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(first.type & MB_ICONMASK, MB_ICONQUESTION);
    EXPECT_EQ(recorder.requests()[1].id, 0u);
    EXPECT_EQ(recorder.requests()[1].caption, "Caption");
    // Boxes opened with free text carry the id 0.
    EXPECT_EQ(recorder.ids(), (QList<uint32_t>{3159, 0, 0, 0, 0}));
}

TEST(MessageRecorder, NestedRecordersRestoreWhatTheyReplaced)
{
    MessageRecorder outer;
    {
        // Takes over from `outer` until the closing brace, where its destructor puts `outer` back.
        MessageRecorder inner;
        messageBox("inner");
        EXPECT_EQ(inner.requests().size(), 1);
    }
    messageBox("outer");
    ASSERT_EQ(outer.requests().size(), 1);
    EXPECT_EQ(outer.requests()[0].text, "outer");
}

TEST(MessageService, AnswerCodesKeepTheSystemNumbers)
{
    EXPECT_EQ(IDOK, 1);
    EXPECT_EQ(IDCANCEL, 2);
    EXPECT_EQ(IDYES, 6);
    EXPECT_EQ(IDNO, 7);
    // The answers come in button order, the order that the default-button flags count in.
    EXPECT_EQ(messageAnswers(MB_ABORTRETRYIGNORE), (QList<int>{IDABORT, IDRETRY, IDIGNORE}));
}

TEST(StringTable, LooksUpTextsAndStaysSortedWithoutDuplicates)
{
    EXPECT_EQ(LoadString(3129), "Insufficient memory!");
    EXPECT_EQ(LoadString(3159), "\n\nThis file already exists.\n\n Replace existing file?");
    EXPECT_TRUE(LoadString(1).isEmpty());
    EXPECT_FALSE(HasString(1));

    const QList<uint32_t> ids = stringTableIds();
    // Looks for the first neighbours where the left id is greater than or equal to the right one,
    // which catches wrong order and duplicates in one pass: 5, 5 fails just like 6, 5.
    EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) == ids.end())
        << "string table rows must stay sorted by id, each id once";
    for (uint32_t id : ids)
        EXPECT_FALSE(LoadString(id).isEmpty()) << id;
}

TEST(MessageRecorder, ScriptsTheCheckBoxOfBoxesThatHaveOne)
{
    MessageRecorder recorder;
    recorder.scriptAnswers({IDYES, IDYES});
    // One state for two boxes, so the second finds the script used up.
    recorder.scriptCheckBoxes({true});

    bool dontAsk = false;
    // checkBoxChecked points at the caller's bool, which holds the first state and receives the
    // answer; it must outlive the call.
    MessageRequest request{.text = "Delete this image?",
                           .caption = "Please Confirm your action",
                           .type = MB_YESNO | MB_ICONWARNING,
                           .checkBoxText = "Don't ask me this again.",
                           .checkBoxChecked = &dontAsk};
    EXPECT_EQ(currentMessageService().show(request), IDYES);
    EXPECT_TRUE(dontAsk);

    bool again = false;
    request.checkBoxChecked = &again;
    EXPECT_EQ(currentMessageService().show(request), IDYES);
    EXPECT_FALSE(again) << "nothing scripted: the first state stays";
    EXPECT_EQ(recorder.requests()[0].checkBoxText, "Don't ask me this again.");
}
