/*
 * Sends stored fonts and colours through the print font dialog and checks what comes back, first
 * from the dialog's own Font() and Color(), then through ChoosePrintFont with a runner that edits
 * the widgets and answers OK or Cancel. Heights are negative pixels at 96 dpi while the dialog's
 * size is in points, so the two are converted both ways.
 */
#include "printing/PrintDialogRunner.h"
#include "printing/XDialogPrintFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>

#include <gtest/gtest.h>

namespace {

platform::LOGFONTW storedFont(int32_t height, int32_t weight, uint8_t italic, uint8_t underline, uint8_t strikeOut)
{
    platform::LOGFONTW font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    font.setFaceName(u"DejaVu Sans");
    return font;
}

// A stored font shown and taken back unchanged keeps its height at 96 dpi
// (points in between) and its effects.
TEST(PrintFontDialog, StoredFontComesBackAsItWasShown)
{
    struct Case {
        platform::LOGFONTW font;
        int32_t height;
        int32_t weight;
    };
    // A height of 13 pixels is 9.75 points and 27 is 20.25, so rounding to whole points would lose
    // them. Weights come back as just normal or bold: 0 turns into 400 and 800 into 700.
    const Case cases[] = {
        {storedFont(-8, 0, 255, 0, 0), -8, 400},
        {storedFont(-13, 700, 0, 1, 1), -13, 700},
        {storedFont(-27, 800, 1, 0, 1), -27, 700},
    };
    for (const Case& c : cases) {
        const XDialogPrintFont dialog(c.font, 0);
        const platform::LOGFONTW font = dialog.Font();
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWeight, c.weight);
        // Italic is compared as a yes or no, because a stored 255 need not come back as 255.
        EXPECT_EQ(font.lfItalic != 0, c.font.lfItalic != 0);
        EXPECT_EQ(font.lfUnderline, c.font.lfUnderline);
        EXPECT_EQ(font.lfStrikeOut, c.font.lfStrikeOut);
        EXPECT_EQ(font.faceName(), QStringLiteral("DejaVu Sans"));
    }
}

TEST(PrintFontDialog, ColourComesFromTheListAndAnUnlistedOneIsKept)
{
    // Colours hold blue in the high byte and red in the low one, so 0x0000FF is red and the Navy
    // chosen below is 0x800000.
    EXPECT_EQ(XDialogPrintFont(storedFont(-8, 0, 0, 0, 0), 0x0000FF).Color(), 0x0000FFu);
    EXPECT_EQ(XDialogPrintFont(storedFont(-8, 0, 0, 0, 0), 0x123456).Color(), 0x123456u);
}

TEST(PrintFontDialog, ChoiceReplacesTheStoredFontOnlyOnOk)
{
    for (const bool accept : {true, false}) {
        const PrintDialogRunner previous = SetPrintDialogRunner([accept](QDialog& dialog) {
            // 12 points at 96 dpi are 12 x 96 / 72 = 16 pixels, hence the -16 after OK.
            dialog.findChild<QComboBox*>(QStringLiteral("size"))->setEditText(QStringLiteral("12"));
            dialog.findChild<QCheckBox*>(QStringLiteral("underline"))->setChecked(true);
            auto* color = dialog.findChild<QComboBox*>(QStringLiteral("color"));
            color->setCurrentIndex(color->findText(QStringLiteral("Navy")));
            return accept ? QDialog::Accepted : QDialog::Rejected;
        });
        platform::LOGFONTW font = storedFont(-8, 0, 0, 0, 0);
        uint32_t color = 0;
        // The widgets are edited in both rounds, so a cancel has to leave the caller's font and
        // colour untouched in spite of the changes.
        EXPECT_EQ(ChoosePrintFont(nullptr, font, color), accept);
        EXPECT_EQ(font.lfHeight, accept ? -16 : -8);
        EXPECT_EQ(font.lfUnderline, accept ? 1 : 0);
        EXPECT_EQ(color, accept ? 0x800000u : 0u);
        SetPrintDialogRunner(previous);
    }
}

}  // namespace
