/*
 * Types texts into a line edit and reads them with the two number readers, the unsigned one for 0
 * to 100 and the signed one for -20 to 100. Each row is checked for the answer, the value and the
 * message together.
 */
#include "capture/options/PageNumbers.h"
#include "platform/core/MessageRecorder.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A refusal names the rule that was broken and leaves the value alone.
TEST(PageNumbers, TypedNumbersAreRefusedWithTheRuleTheyBreak)
{
    // A number too large for int32_t, such as 99999999999, still counts as a number and gets the
    // range message.
    const struct {
        bool isUnsigned;
        const char* typed;
        int32_t taken;  // -7: refused
        const char* message;
    } cases[] = {
        {false, "-12", -12, ""},
        {false, " 30 ", 30, ""},
        {false, "abc", -7, "61712 Please enter an integer."},
        {false, "", -7, "61712 Please enter an integer."},
        {false, "-21", -7, "61714 Please enter an integer between -20 and 100."},
        {false, "101", -7, "61714 Please enter an integer between -20 and 100."},
        {false, "99999999999", -7, "61714 Please enter an integer between -20 and 100."},
        {true, "0", 0, ""},
        {true, "+5", 5, ""},
        {true, "-1", -7, "61719 Please enter a positive integer."},
        {true, "1.5", -7, "61719 Please enter a positive integer."},
        {true, "101", -7, "61714 Please enter an integer between 0 and 100."},
    };
    for (const auto& c : cases) {
        platform::MessageRecorder messages;
        QLineEdit edit(QString::fromUtf8(c.typed));
        // No row types -7, so finding it afterwards proves that a refusal did not write to the
        // value.
        int32_t value = -7;
        // The two readers take their arguments in different orders: value comes before the range
        // in the first and after it in the second.
        const bool taken =
            c.isUnsigned ? ReadPageUnsigned(edit, value, 0, 100) : ReadPageInteger(edit, -20, 100, value);
        EXPECT_EQ(taken, c.taken != -7) << c.typed;
        EXPECT_EQ(value, c.taken) << c.typed;
        // All requests are joined, so a second message would spoil the comparison, and an accepted
        // text must leave this empty.
        QString shown;
        for (const platform::MessageRequest& r : messages.requests())
            shown += QString::number(r.id) + u' ' + r.text;
        EXPECT_EQ(shown.toStdString(), c.message) << c.typed;
    }
}

}  // namespace
