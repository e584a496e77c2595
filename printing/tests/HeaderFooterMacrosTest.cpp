/*
 * Checks how ExpandHeaderFooterMacros replaces macros in header and footer texts. The function is
 * given only the text; the image, the print time and the context come from g_PrintState, which the
 * fixture fills before each test and resets afterwards.
 */
#include "common/DateTimeText.h"
#include "imaging/XImage.h"
#include "printing/HeaderFooterMacros.h"
#include "printing/PrintState.h"

#include <gtest/gtest.h>

namespace {

class HeaderFooterMacros : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_image.m_nWidth = 640;
        m_image.m_nHeight = 480;
        // The folder name contains $res, so putting the path into a text brings in a macro that
        // must stay as it is.
        m_image.m_strTitle = QStringLiteral("/home/ann/shots/$res & co/shot.png");
        m_image.m_tTime = 1700000000;
        g_PrintState.printImage = &m_image;
        // Differs from the file's time by over three years, so mixing up the two dates shows.
        g_PrintState.printTime = 1800000000;
        g_PrintState.printContext = kPrintContextImage;
    }
    // The global state points at m_image, which dies with the fixture, so the pointer must not
    // outlive the test.
    void TearDown() override { g_PrintState = PrintState(); }

    XImage m_image;
};

TEST_F(HeaderFooterMacros, ReplacesEachMacroOnceLongFormFirstInAnyCase)
{
    const QString printDate = FormatDateTimeText(1800000000, true, false);
    const QString printTime = FormatDateTimeText(1800000000, false, true);
    const QString fileDate = FormatDateTimeText(1700000000, true, false);
    const QString fileTime = FormatDateTimeText(1700000000, false, true);
    struct Case {
        QString text;
        QString expected;
    };
    // Both spellings of a macro share one replacement: in "$printdate $pdate" the long form uses
    // it up and $pdate stays as text.
    const Case cases[] = {
        {"on $PDATE at $ptime", "on " + printDate + " at " + printTime},
        {"$printdate $pdate", printDate + " $pdate"},
        {"$PrintTime", printTime},
        {"$fdate $FILETIME", fileDate + " " + fileTime},
        {"$res", "640w x 480h"},
        {"$resolution!", "640w x 480h!"},
        {"$fname", "shot.png"},
        {"$pathname and $path", m_image.m_strTitle + " and $path"},
        {"no macro $", "no macro $"},
        // A lower-cased copy of "İ" is two characters long.
        {"\u0130\u0130 $res", "\u0130\u0130 640w x 480h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandHeaderFooterMacros(c.text), c.expected) << c.text.toStdString();
}

TEST_F(HeaderFooterMacros, NeverExpandsWhatAnEarlierMacroPutIn)
{
    // The path brings its own $res along, yet only the one in brackets, from the original text,
    // becomes 640w x 480h.
    EXPECT_EQ(ExpandHeaderFooterMacros(QStringLiteral("$path ($res)")), m_image.m_strTitle + " (640w x 480h)");
    m_image.m_strTitle = QStringLiteral("shot-$ptime.png");
    EXPECT_EQ(ExpandHeaderFooterMacros(QStringLiteral("$fname")), "shot-$ptime.png");
}

TEST_F(HeaderFooterMacros, ThePathWithoutSlashIsItsOwnFileName)
{
    m_image.m_strTitle = QStringLiteral("Clipboard image");
    EXPECT_EQ(ExpandHeaderFooterMacros(QStringLiteral("$filename")), "Clipboard image");
}

TEST_F(HeaderFooterMacros, SettingsOnlyLeavesTheImageMacrosButDatesThePrint)
{
    // The image is still set here, so it is the context alone that keeps its macros unexpanded.
    g_PrintState.printContext = kPrintContextSettingsOnly;
    EXPECT_EQ(ExpandHeaderFooterMacros(QStringLiteral("$filename $res $pdate")),
              "$filename $res " + FormatDateTimeText(1800000000, true, false));
}

}  // namespace
