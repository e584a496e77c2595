/*
 * Runs one table of typed line adjustments against both scrolling pages, the document page and the
 * interactive one. Each case builds a fresh record and page, puts a text into one edit, calls
 * OnKillActive and then WriteBack, and compares the message and the matching field of the record.
 * The upper bounds come from the virtual screen set at the start: its width for left and right,
 * its height for top and bottom.
 */
#include "capture/options/CaptureSheetRunners.h"
#include "capture/options/LineAdjustmentsGroup.h"
#include "capture/options/XPropertyPageDocument.h"
#include "capture/options/XPropertyPageInteract.h"
#include "platform/core/MessageRecorder.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Holds what differs between the two pages. The cast in adjustments is unchecked, so it may only
// be given a page built by make of the same row.
struct Page {
    std::function<std::unique_ptr<XPropertyPage>(CaptureSettings&, const CaptureSheetRunners&)> make;
    std::function<LineAdjustmentsGroup*(XPropertyPage&)> adjustments;
    // Names the part of the record that the page edits, so the test can reach it without knowing
    // the page.
    ScrollPageSettings CaptureSettings::*values;
};

// A negative adjustment would grow the scrolled area beyond the window, a
// larger one than the screen leaves nothing: both are refused with the range
// of their edge, text that is no number with its own message.
TEST(ScrollingPages, LineAdjustmentsOutsideTheScreenAreRefused)
{
    const DisplayMetrics saved = g_DisplayMetrics;
    // Width and height differ so that a mixed-up bound shows: 1025 is refused for the top edge
    // though it would pass as a left adjustment.
    g_DisplayMetrics.virtualScreen = {0, 0, 1280, 1024};
    const Page pages[] = {
        {[](CaptureSettings& r, const CaptureSheetRunners& s) { return std::make_unique<XPropertyPageDocument>(r, s); },
         [](XPropertyPage& p) { return static_cast<XPropertyPageDocument&>(p).adjustments(); },
         &CaptureSettings::document},
        {[](CaptureSettings& r, const CaptureSheetRunners& s) { return std::make_unique<XPropertyPageInteract>(r, s); },
         [](XPropertyPage& p) { return static_cast<XPropertyPageInteract&>(p).adjustments(); },
         &CaptureSettings::interact},
    };
    // The edit and the field of a row must belong to the same edge, since the test types into the
    // one and reads the other.
    const struct {
        QLineEdit* (LineAdjustmentsGroup::*edit)() const;
        int32_t ScrollPageSettings::*field;
        const char* text;
        const char* refusal;  // null: taken
    } cases[] = {
        {&LineAdjustmentsGroup::leftEdit, &ScrollPageSettings::leftAdjust, "-1",
         "Please enter an integer between 0 and 1280."},
        {&LineAdjustmentsGroup::leftEdit, &ScrollPageSettings::leftAdjust, "1281",
         "Please enter an integer between 0 and 1280."},
        {&LineAdjustmentsGroup::rightEdit, &ScrollPageSettings::rightAdjust, "-1",
         "Please enter an integer between 0 and 1280."},
        {&LineAdjustmentsGroup::topEdit, &ScrollPageSettings::topAdjust, "1025",
         "Please enter an integer between 0 and 1024."},
        {&LineAdjustmentsGroup::bottomEdit, &ScrollPageSettings::bottomAdjust, "-1",
         "Please enter an integer between 0 and 1024."},
        {&LineAdjustmentsGroup::bottomEdit, &ScrollPageSettings::bottomAdjust, "abc", "Please enter an integer."},
        {&LineAdjustmentsGroup::leftEdit, &ScrollPageSettings::leftAdjust, "1280", nullptr},
        {&LineAdjustmentsGroup::rightEdit, &ScrollPageSettings::rightAdjust, "0", nullptr},
        {&LineAdjustmentsGroup::topEdit, &ScrollPageSettings::topAdjust, "1024", nullptr},
        {&LineAdjustmentsGroup::bottomEdit, &ScrollPageSettings::bottomAdjust, "7", nullptr},
    };
    // Default runners are enough, because no case presses a button that would open a dialog.
    const CaptureSheetRunners runners;
    for (const Page& kind : pages) {
        for (const auto& c : cases) {
            CaptureSettings record;
            (record.*kind.values) = {1, 3, 4, 5, 6};
            // WriteBack changes the record, so the starting adjustments are kept here to compare
            // with after a refusal. None of them equals a number the table expects to be taken.
            const ScrollPageSettings built = record.*kind.values;
            const std::unique_ptr<XPropertyPage> page = kind.make(record, runners);
            (kind.adjustments(*page)->*c.edit)()->setText(QString::fromUtf8(c.text));
            platform::MessageRecorder messages;
            EXPECT_EQ(page->OnKillActive(), c.refusal == nullptr) << page->caption().toStdString() << " " << c.text;
            // The write back follows even a refusal, which a sheet would not do. It shows that the
            // page did not keep the refused number: after 1281 in the left edit, leftAdjust is
            // still the one in built.
            page->WriteBack();
            if (c.refusal) {
                // The message is read by index next, so the test must stop if there is none.
                ASSERT_EQ(messages.requests().size(), 1);
                EXPECT_EQ(messages.requests()[0].text.toStdString(), c.refusal);
                EXPECT_EQ((record.*kind.values).*c.field, built.*c.field);
            } else {
                EXPECT_TRUE(messages.requests().isEmpty());
                EXPECT_EQ((record.*kind.values).*c.field, QString::fromUtf8(c.text).toInt());
            }
        }
    }
    g_DisplayMetrics = saved;
}

}  // namespace
