#include "platform/print/CupsSpooler.h"
#include "platform/settings/SettingsStore.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XPrinterSettings.h"
#include "printing/XPropertySheetPrintOne.h"
#include "printing/XWndPrintOnePreview.h"
#include "printing/tests/CupsFixture.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// The long side over the short one of the preview's page, in hundredths.
int shape(const XPropertySheetPrintOne& sheet)
{
    const auto& metrics = sheet.Preview().Metrics();
    return metrics ? metrics->longSide * 100 / metrics->shortSide : 0;
}

// Choosing the other queue starts from its own defaults, so the preview's
// page takes that queue's paper: Letter (11 x 8.5 in) and the longer A4
// (297 x 210 mm).
TEST(CupsPrintOneSheet, AnotherQueueBringsItsOwnPage)
{
    if (const QString reason = cupsfixture::server().skipReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    ASSERT_TRUE(cupsfixture::server().use()) << "the private CUPS server did not start (scripts/cups/start)";
    platform::CupsSpooler spooler;
    const auto store = platform::SettingsStore::inMemory();
    XPrinterSettings printers(spooler, *store);
    printers.Refresh();
    g_PrintSettings = PrintSettings{};
    g_PrintState = PrintState{};
    g_PrintState.printContext = kPrintContextSettingsOnly;

    XPropertySheetPrintOne sheet(printers, *store, nullptr, false);
    auto* combo = sheet.findChild<QComboBox*>(QStringLiteral("printer"));
    ASSERT_NE(combo, nullptr);
    const auto choose = [&](const char* name) {
        combo->setCurrentIndex(combo->findText(name));
        ASSERT_GE(combo->currentIndex(), 0) << name;
        emit combo->activated(combo->currentIndex());
    };
    choose("QvIpp");
    ASSERT_TRUE(sheet.CreatePrinterDC());
    sheet.open();
    const int letterShape = shape(sheet);
    const QRect letterPage = sheet.Preview().PageRect();

    choose("QvA4");
    ASSERT_TRUE(sheet.Preview().HasPrinter());
    EXPECT_EQ(printers.GetDevMode()->paperWidth, 21000);
    // A4 is the longer of the two, margins or not.
    EXPECT_GT(shape(sheet), letterShape + 5);
    EXPECT_NE(sheet.Preview().PageRect(), letterPage);

    choose("QvIpp");
    EXPECT_EQ(shape(sheet), letterShape);
    EXPECT_EQ(sheet.Preview().PageRect(), letterPage);
}

}  // namespace
