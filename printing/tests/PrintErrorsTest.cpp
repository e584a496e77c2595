/*
 * Checks which message number each printing failure brings up and which results stay silent, with
 * a recorder in place of message boxes and a fake spooler in place of the system's.
 */
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "printing/PrintErrors.h"
#include "printing/PrinterCheck.h"
#include "printing/XPrinterSettings.h"
#include "printing/tests/FakeSpooler.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintErrors, EachSpoolerResultGetsItsMessageAndAbortsNone)
{
    struct Case {
        int result;
        QList<uint32_t> ids;
    };
    // The sign alone doesn't decide: -2 and -3 stay silent like 1, while the positive 0x4000
    // reports 3145 just as -1 does.
    const Case cases[] = {
        {-1, {3145}}, {-4, {3147}}, {-5, {3149}}, {-2, {}}, {-3, {}}, {0x4000, {3145}}, {1, {}},
    };
    for (const Case& c : cases) {
        platform::MessageRecorder messages;
        ReportPrintError(c.result);
        EXPECT_EQ(messages.ids(), c.ids) << c.result;
    }
}

TEST(PrintErrors, APrinterIsAvailableOnlyWhenTheSpoolerListsOne)
{
    FakeSpooler spooler;
    auto store = platform::SettingsStore::inMemory();
    XPrinterSettings printers(spooler, *store);
    platform::MessageRecorder messages;
    EXPECT_FALSE(CheckPrinterAvailable(printers));
    EXPECT_EQ(messages.ids(), QList<uint32_t>{3127});

    const platform::PrinterRecord alpha{"Alpha", "Alpha driver", "ipp://localhost/printers/Alpha"};
    spooler.addPrinter({alpha, FakeSpooler::defaultsFor("Alpha")});
    spooler.setInstalled({alpha});
    // The 3127 from the first check is dropped, so the empty list below speaks for the second
    // check alone. The same settings object has to notice the newly installed printer.
    messages.clear();
    EXPECT_TRUE(CheckPrinterAvailable(printers));
    EXPECT_TRUE(messages.ids().isEmpty());
}

}  // namespace
