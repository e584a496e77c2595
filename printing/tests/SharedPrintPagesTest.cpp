#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "printing/PrintDialogRunner.h"
#include "printing/PrintPreviewLink.h"
#include "printing/PrintSettings.h"
#include "printing/XPropertyPageFooter.h"
#include "printing/XPropertyPageHeader.h"
#include "printing/XPropertyPageMacro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct RecordingPreview final : PrintPreviewLink {
    int invalidated = 0;
    int headers = 0;
    int footers = 0;
    void InvalidatePreview() override { ++invalidated; }
    void RedrawHeaderBand() override { ++headers; }
    void RedrawFooterBand() override { ++footers; }
};

class SharedPrintPages : public ::testing::Test {
protected:
    void SetUp() override { g_PrintSettings = PrintSettings{}; }
    void TearDown() override { g_PrintSettings = PrintSettings{}; }

    std::unique_ptr<platform::SettingsStore> m_store = platform::SettingsStore::inMemory();
};

// Typing into a band's text redraws that band in the preview of the sheet
// the page was built for, and only there.
TEST_F(SharedPrintPages, EditRedrawsItsBandInItsOwnSheetsPreview)
{
    RecordingPreview printOne;
    RecordingPreview printAll;
    const OpenPrintPreviewRegistration one(false, printOne);
    const OpenPrintPreviewRegistration all(true, printAll);

    XPropertyPageHeader headerOne(false, *m_store);
    XPropertyPageFooter footerAll(true, *m_store);
    QTest::keyClicks(headerOne.findChild<QLineEdit*>(QStringLiteral("center")), QStringLiteral("ab"));
    QTest::keyClicks(footerAll.findChild<QLineEdit*>(QStringLiteral("right")), QStringLiteral("$res"));

    EXPECT_EQ(printOne.headers, 2);
    EXPECT_EQ(printOne.footers, 0);
    EXPECT_EQ(printAll.headers, 0);
    EXPECT_EQ(printAll.footers, 4);
    EXPECT_EQ(headerOne.CenterText(), QStringLiteral("ab"));
    EXPECT_EQ(footerAll.RightText(), QStringLiteral("$res"));
    EXPECT_TRUE(footerAll.IsPrintAll());
}

// The pages start from the stored texts and flags and change none of them
// themselves; the Font button follows "with image".
TEST_F(SharedPrintPages, PagesEditCopiesOfTheStoredValues)
{
    g_PrintSettings.printOne.footerWithImage = 0;
    g_PrintSettings.headerFooter.headerLeft = QStringLiteral("left $pdate");
    XPropertyPageHeader header(false, *m_store);
    XPropertyPageFooter footer(false, *m_store);
    EXPECT_TRUE(header.WithImage());
    EXPECT_EQ(header.LeftText(), QStringLiteral("left $pdate"));
    EXPECT_FALSE(footer.WithImage());
    EXPECT_FALSE(footer.findChild<QPushButton*>(QStringLiteral("font"))->isEnabled());

    header.findChild<QCheckBox*>(QStringLiteral("withImage"))->setChecked(false);
    header.findChild<QLineEdit*>(QStringLiteral("left"))->setText(QStringLiteral("changed"));
    QTest::keyClick(header.findChild<QLineEdit*>(QStringLiteral("left")), Qt::Key_X);
    EXPECT_FALSE(header.WithImage());
    EXPECT_FALSE(header.findChild<QPushButton*>(QStringLiteral("font"))->isEnabled());
    EXPECT_EQ(header.LeftText(), QStringLiteral("changedx"));
    EXPECT_EQ(g_PrintSettings.printOne.headerWithImage, 1);
    EXPECT_EQ(g_PrintSettings.headerFooter.headerLeft, QStringLiteral("left $pdate"));
}

// The Font button stores the font and colour at once, so a sheet cancelled
// afterwards keeps them; a cancelled font dialog stores nothing.
TEST_F(SharedPrintPages, FooterFontIsStoredAtOnce)
{
    for (const bool accept : {false, true}) {
        const PrintDialogRunner previous = SetPrintDialogRunner([accept](QDialog& dialog) {
            dialog.findChild<QComboBox*>(QStringLiteral("style"))->setCurrentIndex(2);
            auto* color = dialog.findChild<QComboBox*>(QStringLiteral("color"));
            color->setCurrentIndex(color->findText(QStringLiteral("Navy")));
            return accept ? QDialog::Accepted : QDialog::Rejected;
        });
        XPropertyPageFooter footer(false, *m_store);
        footer.findChild<QPushButton*>(QStringLiteral("font"))->click();
        SetPrintDialogRunner(previous);

        EXPECT_EQ(m_store->readInt(QStringLiteral("FooterFont"), QStringLiteral("Weight"), -1), accept ? 700 : -1);
        EXPECT_EQ(m_store->readInt(QStringLiteral("FontColor"), QStringLiteral("FooterColor"), -1),
                  accept ? 0x800000 : -1);
        EXPECT_EQ(m_store->readInt(QStringLiteral("HeaderFont"), QStringLiteral("Weight"), -1), -1);
        EXPECT_EQ(g_PrintSettings.colors.footerColor, accept ? 0x800000u : 0u);
    }
}

TEST_F(SharedPrintPages, MacroButtonRunsTheFramesDateTimeCommandWhenThereIsOne)
{
    platform::CommandRegistry commands;
    int ran = 0;
    XPropertyPageMacro unregistered(&commands);
    unregistered.findChild<QPushButton*>(QStringLiteral("dateTimeFormat"))->click();
    XPropertyPageMacro withoutFrame(nullptr);
    withoutFrame.findChild<QPushButton*>(QStringLiteral("dateTimeFormat"))->click();
    EXPECT_EQ(ran, 0);

    commands.add(ID_SETTINGS_CLOCK, [&ran] { ++ran; });
    unregistered.findChild<QPushButton*>(QStringLiteral("dateTimeFormat"))->click();
    EXPECT_EQ(ran, 1);
}

}  // namespace
