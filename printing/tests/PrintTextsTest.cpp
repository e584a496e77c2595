/*
 * Checks the header, footer and note texts: their size, place and content, and when a print
 * carries them. Drawing goes to a recording target that keeps the texts and filled boxes, which
 * the tests compare with positions on a page of 5100 x 6600 pixels. Most tests call the drawing
 * functions directly through onPage; the last goes through the whole print job. The functions take
 * their texts and fonts from g_PrintSettings, so a test changes that before it draws.
 */
#include "imaging/XImage.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/PrintTexts.h"
#include "printing/tests/support/PrintJobFixture.h"
#include "printing/tests/support/TestImages.h"

#include <gtest/gtest.h>

namespace {

// The texts drawn on a Letter page at 600 dpi; no main window, so the
// screen counts 96 dpi.
class PrintTextsTest : public PrintJobFixture {
protected:
    PrintTextsTest()
    {
        HeaderFooterTexts& t = g_PrintSettings.headerFooter;
        t = HeaderFooterTexts{"Smith & Sons", "$res", "right", "", "", "page foot"};
        g_PrintSettings.headerFont.lfHeight = -8;
        g_PrintSettings.footerFont.lfHeight = -8;
        g_PrintSettings.noteFont.lfHeight = -8;
        m_image->m_strNote = QStringLiteral("A note");
        // PrintHeader and PrintFooter receive only the target, so the image whose size replaces
        // $res is supplied through the global state. The fixture keeps ownership.
        g_PrintState.printImage = m_image.get();
    }

    // Draws on a started page of the recording target.
    void onPage(const std::function<void(platform::PrintTarget&)>& draw)
    {
        // A failed ASSERT leaves this helper but not the calling test, which then goes on with
        // nothing drawn.
        ASSERT_TRUE(m_target->Begin(QStringLiteral("t")));
        draw(*m_target);
        m_target->End();
    }

    QStringList texts() const
    {
        QStringList all;
        for (const auto& t : m_target->texts())
            all << t.text;
        return all;
    }

    std::unique_ptr<XImage> m_image = MakeSolidImage(640, 480, 96, 0x00FF00);
};

// Heights scale by printer dpi over screen dpi and lose their fraction: 13 * 300 / 96 = 40.6 gives
// 40. The sign survives scaling, but the line height is positive: 50 * 1.25 = 62.5 gives 62.
TEST_F(PrintTextsTest, FontsScaleToThePrinterAndLinesAreAQuarterTaller)
{
    EXPECT_EQ(ScalePrintFontHeight(-8, 600, 96), -50);
    EXPECT_EQ(PrintLineHeight(-50), 62);
    EXPECT_EQ(ScalePrintFontHeight(13, 300, 96), 40);
    EXPECT_EQ(PrintLineHeight(40), 50);
}

TEST_F(PrintTextsTest, HeaderAndFooterBandsSitAtTheEdgesWithTheirTextsAsWritten)
{
    onPage([](platform::PrintTarget& t) {
        PrintHeader(t);
        PrintFooter(t);
    });
    EXPECT_EQ(texts(), (QStringList{"Smith & Sons", "640w x 480h", "right", "page foot"}));
    for (const auto& t : m_target->texts())
        EXPECT_EQ(t.pixelSize, 50) << t.text.toStdString();
    // Each text has its own white box, three for the header and one for the footer, in drawing
    // order.
    const auto& fills = m_target->fills();
    ASSERT_EQ(fills.size(), 4);
    EXPECT_EQ(fills[0].rect.left(), 0);
    EXPECT_EQ(fills[0].rect.top(), 0);
    EXPECT_NEAR(fills[1].rect.center().x(), 5100 / 2.0, 1);
    EXPECT_EQ(fills[2].rect.right(), 5100);
    EXPECT_EQ(fills[3].rect.top(), 6600 - 62) << "the footer band is 62 pixels high";
    for (const auto& f : fills)
        EXPECT_EQ(f.color, QColor(Qt::white));
}

// An empty text must leave out its white box as well, or it would blank part of the image beneath.
TEST_F(PrintTextsTest, EmptyHeaderTextsDrawNothing)
{
    g_PrintSettings.headerFooter = HeaderFooterTexts{"", "", "", "", "", ""};
    onPage([](platform::PrintTarget& t) {
        PrintHeader(t);
        PrintFooter(t);
    });
    EXPECT_TRUE(m_target->texts().isEmpty());
    EXPECT_TRUE(m_target->fills().isEmpty());
}

TEST_F(PrintTextsTest, TheNoteFollowsItsPlaceWidthAndAlignment)
{
    struct Case {
        const char* name;
        int loc;
        int style;
        int align;
        QRect printed;
        int top;     // of the note's first line; 0 when nothing is drawn, -1 unchecked
        int bottom;  // of its last line; -1 unchecked
        int left;
        int right;
    };
    // The image ends at y 2100 and the note starts one line of 62 pixels lower, at 2162; above the
    // image the same gap applies. With the image at the top edge there is no room, so the note is
    // dropped. Style 0 aligns to the image, whose right edge is 300 + 1000 = 1300, and style 1 to
    // the page, 0 to 5100.
    const Case cases[] = {
        {"under the image", 0, 0, 0, {300, 100, 1000, 2000}, 2162, -1, 300, -1},
        {"above the image", 1, 0, 0, {300, 1000, 1000, 2000}, -1, 1000 - 62, 300, -1},
        {"above an image at the top", 1, 0, 0, {300, 0, 1000, 2000}, 0, -1, -1, -1},
        {"right on the page", 0, 1, 2, {300, 100, 1000, 2000}, 2162, -1, -1, 5100},
        {"right of the image", 0, 0, 2, {300, 100, 1000, 2000}, 2162, -1, -1, 1300},
        {"an unknown alignment is left", 0, 1, 7, {300, 100, 1000, 2000}, 2162, -1, 0, -1},
    };
    for (const Case& c : cases) {
        // The target keeps recording across cases, so the previous note has to go first.
        m_target->clear();
        g_PrintSettings.printOne.noteLoc = c.loc;
        g_PrintSettings.printOne.noteStyle = c.style;
        g_PrintSettings.printOne.noteAlign = c.align;
        onPage([&](platform::PrintTarget& t) { PrintNote(t, QSize(5100, 6600), c.printed); });
        if (c.top == 0) {
            EXPECT_TRUE(m_target->texts().isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(texts(), QStringList{"A note"}) << c.name;
        ASSERT_EQ(m_target->fills().size(), 1) << c.name;
        const QRectF fill = m_target->fills()[0].rect;
        if (c.top > 0) {
            EXPECT_EQ(int(fill.top()), c.top) << c.name;
        }
        if (c.bottom >= 0) {
            EXPECT_EQ(int(fill.bottom()), c.bottom) << c.name;
        }
        if (c.left >= 0) {
            EXPECT_EQ(int(fill.left()), c.left) << c.name;
        }
        if (c.right >= 0) {
            EXPECT_EQ(int(fill.right()), c.right) << c.name;
        }
    }
}

// At 100 % the image prints 4000 x 3000 pixels and fits one page; at 1000 % it needs several, and
// then no texts appear even though the header is switched on again. The first print also fixes the
// drawing order: header, footer, note.
TEST_F(PrintTextsTest, HeaderFooterAndNoteGoOnlyOnAOnePagePrint)
{
    g_PrintSettings.printOne.align = 0;
    m_job.PrintImage(m_image.get(), 2, 0);
    EXPECT_EQ(texts(), (QStringList{"Smith & Sons", "640w x 480h", "right", "page foot", "A note"}));
    EXPECT_EQ(m_target->texts().last().page, 1);

    m_target->clear();
    g_PrintSettings.printOne.headerWithImage = 0;
    g_PrintSettings.printOne.noteWithImage = 0;
    m_job.PrintImage(m_image.get(), 2, 0);
    EXPECT_EQ(texts(), QStringList{"page foot"});

    m_target->clear();
    g_PrintSettings.printOne.headerWithImage = 1;
    g_PrintSettings.printOne.scale = 1000;
    m_job.PrintImage(m_image.get(), 2, 0);
    EXPECT_GT(m_target->page(), 1);
    EXPECT_TRUE(m_target->texts().isEmpty());
}

}  // namespace
