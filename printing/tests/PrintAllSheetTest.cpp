/*
 * Drives the print-all sheet through its own widgets and checks what comes out: the preview
 * painted on a recording target, the window's geometry, the settings and store after OK, and the
 * globals once it is gone. A test fills the print list and any settings it needs first and then
 * opens the sheet, which takes its starting values from them; later changes go through child
 * widgets found by object name. The last test calls RunPrintAllSheet with a replaced dialog
 * runner, so no modal loop waits for a user.
 */
#include "imaging/XImage.h"
#include "platform/core/MessageRecorder.h"
#include "printing/PrintDialogRunner.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XPropertyPageFooter.h"
#include "printing/XPropertyPageHeader.h"
#include "printing/XPropertyPagePrintAll.h"
#include "printing/XPropertySheetPrintAll.h"
#include "printing/XWndPrintAllPreview.h"
#include "printing/XWndPrintPageNum.h"
#include "printing/tests/PrintAllSheetFixture.h"
#include "printing/tests/support/RecordingPrintTarget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using platform::Rect;

// Both helpers paint into a target of their own and return lists by value, so a result stays valid
// after the target is gone and a later paint starts from an empty record.
class PrintAllSheetTest : public PrintAllSheetFixture {
protected:
    // The preview painted on the recording target: the images it drew, in
    // the order drawn.
    QList<RecordingPrintTarget::Image> paintPreview(XPropertySheetPrintAll& sheet)
    {
        RecordingPrintTarget target;
        EXPECT_TRUE(target.Begin(QStringLiteral("preview")));
        sheet.Preview().Paint(target.Painter());
        target.End();
        return target.images();
    }

    QStringList previewTexts(XPropertySheetPrintAll& sheet)
    {
        RecordingPrintTarget target;
        EXPECT_TRUE(target.Begin(QStringLiteral("preview")));
        sheet.Preview().Paint(target.Painter());
        target.End();
        QStringList texts;
        for (const RecordingPrintTarget::Text& text : target.texts())
            texts << text.text;
        return texts;
    }
};

// Five images at 2 x 2: two pages, and the preview draws the first four,
// each into its own cell.
TEST_F(PrintAllSheetTest, PreviewShowsTheFirstPageOfTheList)
{
    offerImages(5);
    const auto sheet = openSheet();
    const QList<RecordingPrintTarget::Image> drawn = paintPreview(*sheet);

    // Five images in four cells round up to two pages, and the counter's text has to agree with
    // the global.
    EXPECT_EQ(g_nPrintAllPages, 2);
    EXPECT_EQ(sheet->PageCounter().Text(), QStringLiteral("Page(s): 2"));
    ASSERT_EQ(drawn.size(), 4);
    const std::vector<Rect>& cells = sheet->Preview().CellRects();
    ASSERT_EQ(cells.size(), 4u);
    for (int n = 0; n < 4; ++n) {
        // The drawn rectangle must equal the one the preview reports in ImageRects(), since other
        // code, such as the drag test, finds an image on screen through that list.
        const Rect image = Rect::fromQRect(drawn[n].target.toRect());
        EXPECT_EQ(image, sheet->Preview().ImageRects()[size_t(n)]);
        EXPECT_TRUE(cells[size_t(n)].contains(image.center())) << "image " << n;
    }
    EXPECT_EQ(g_PrintState.printList.size(), 5);
}

// The bands follow the Header and Footer pages' texts and "with image"
// flags as they are edited, as the printout will once OK takes them over.
TEST_F(PrintAllSheetTest, BandsFollowTheHeaderAndFooterPages)
{
    offerImages(1);
    // Default texts replace the stored ones, so the typed words are the sole texts expected in the
    // preview.
    g_PrintSettings.headerFooter = HeaderFooterTexts{};
    const auto sheet = openSheet();
    // The tabs are addressed by position: index 1 is the header page and index 2 the footer page,
    // so reordering the tabs breaks this test.
    auto* header = sheet->Pages().widget(1);
    auto* footer = sheet->Pages().widget(2);
    QTest::keyClicks(header->findChild<QLineEdit*>(QStringLiteral("left")), QStringLiteral("Top"));
    QTest::keyClicks(footer->findChild<QLineEdit*>(QStringLiteral("right")), QStringLiteral("Bottom"));
    EXPECT_EQ(previewTexts(*sheet), (QStringList{"Top", "Bottom"}));
    EXPECT_FALSE(sheet->Preview().HeaderBand().isEmpty());

    // A single click switches the flag off, as it starts switched on. The footer then loses its
    // text and its band, while the header keeps its own.
    footer->findChild<QCheckBox*>(QStringLiteral("withImage"))->click();
    EXPECT_EQ(previewTexts(*sheet), QStringList{"Top"});
    EXPECT_TRUE(sheet->Preview().FooterBand().isEmpty());
}

// Columns and rows start at no more than the images offered, never below 1.
TEST_F(PrintAllSheetTest, GridStartsAtMostAtTheImagesOffered)
{
    struct Case {
        int images, storedColumns, storedRows, columns, rows;
    };
    // Columns and rows are capped separately, not by their product: five images with a stored 20 x
    // 20 open as 5 x 5, which is 25 cells. With 40 images the stored 3 x 4 is below the cap and
    // stays.
    for (const Case& c : {Case{3, 4, 2, 3, 2}, Case{1, 2, 2, 1, 1}, Case{5, 20, 20, 5, 5}, Case{40, 3, 4, 3, 4}}) {
        // offerImages() appends, so without this reset the list would still hold the images of the
        // cases before.
        g_PrintState = PrintState{};
        offerImages(c.images);
        g_PrintSettings.printAll.column = c.storedColumns;
        g_PrintSettings.printAll.rows = c.storedRows;
        const auto sheet = openSheet();
        EXPECT_EQ(sheet->PrintAllPage().Values().column, c.columns) << c.images << " images";
        EXPECT_EQ(sheet->PrintAllPage().Values().rows, c.rows) << c.images << " images";
        // The edit field is compared as well as Values(), so the number shown cannot drift from
        // the number used.
        EXPECT_EQ(sheet->PrintAllPage().findChild<QLineEdit*>(QStringLiteral("columns"))->text(),
                  QString::number(c.columns));
    }
}

// 40 images at 20 x 20: every one of the 400 cells is laid out, and the
// 40 images land in the first 40.
TEST_F(PrintAllSheetTest, TheLargestGridLaysOutEveryCell)
{
    // At least 20 images are needed here, because the sheet caps a stored grid at the number
    // offered and would otherwise open with fewer columns and rows.
    offerImages(40);
    g_PrintSettings.printAll.column = 20;
    g_PrintSettings.printAll.rows = 20;
    const auto sheet = openSheet();
    const QList<RecordingPrintTarget::Image> drawn = paintPreview(*sheet);

    EXPECT_EQ(sheet->Preview().CellRects().size(), 400u);
    EXPECT_EQ(drawn.size(), 40);
    EXPECT_EQ(g_nPrintAllPages, 1);
    // Just the top left corner is tested: an image larger than its cell starts at the cell's
    // corner and may run past its far edges.
    for (int n = 0; n < 40; ++n)
        EXPECT_TRUE(
            sheet->Preview().CellRects()[size_t(n)].contains(sheet->Preview().ImageRects()[size_t(n)].topLeft()));
}

// The sheet's width and the preview's and counter's places for each size;
// the height never changes.
TEST_F(PrintAllSheetTest, ArrangePreviewFollowsTheSizeTable)
{
    offerImages(2);
    const auto sheet = openSheet();
    // Widths are measured against the sheet's own base width, so the expected numbers don't depend
    // on how wide the tabs come out.
    const int base = sheet->BaseWidth();
    const int height = sheet->height();
    struct Case {
        int size, extra;
        QRect preview, counter;
    };
    // The extra width is a gap of 4, the preview and 10 more: 4 + 146 + 10 = 160 and 4 + 268 + 10
    // = 282. The counter sits 10 below the preview, as in 90 + 146 + 10 = 246. Size 0 leaves both
    // without any width.
    const Case cases[] = {
        {0, 14, QRect(base, 0, 0, 0), QRect(base, 10, 0, 25)},
        {1, 160, QRect(base + 4, 90, 146, 146), QRect(base + 4, 246, 146, 25)},
        {2, 282, QRect(base + 4, 6, 268, 268), QRect(base + 4, 284, 268, 25)},
    };
    for (const Case& c : cases) {
        // The sizes are applied one after another to the same sheet. Each result counts from the
        // base width, so the extras must not add up.
        sheet->ArrangePreview(c.size);
        EXPECT_EQ(sheet->width(), base + c.extra) << "size " << c.size;
        EXPECT_EQ(sheet->height(), height);
        EXPECT_EQ(sheet->Preview().geometry(), c.preview) << "size " << c.size;
        EXPECT_EQ(sheet->PageCounter().geometry(), c.counter) << "size " << c.size;
    }
    sheet->findChild<QRadioButton*>(QStringLiteral("previewLarge"))->click();
    EXPECT_EQ(sheet->width(), base + 282);
}

// OK stores group "PrintAllPage" only; the header and footer texts and their
// "with image" flags are taken over in memory.
TEST_F(PrintAllSheetTest, OkStoresThePrintAllGroupAndTakesTheBandsOver)
{
    offerImages(3);
    // A remembered page of the single-image settings must not decide which tab this sheet opens
    // on; index 0 is expected below.
    g_PrintSettings.printOne.currentPage = 7;
    const QStringList groupsBefore = m_store->groups();
    const auto sheet = openSheet();
    EXPECT_EQ(sheet->Pages().currentIndex(), 0);
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Quorvane Print"));
    EXPECT_EQ(sheet->Pages().count(), 4);

    auto* scaling = sheet->PrintAllPage().findChild<QLineEdit*>(QStringLiteral("scaling"));
    // Typing inserts at the cursor, so the old number is selected first and the keys replace it.
    scaling->selectAll();
    QTest::keyClicks(scaling, QStringLiteral("150"));
    sheet->findChild<QCheckBox*>(QStringLiteral("showGrid"))->click();
    sheet->PrintAllPage().findChild<QRadioButton*>(QStringLiteral("portrait"))->click();
    auto* header = qobject_cast<QWidget*>(sheet->Pages().widget(1));
    auto* footer = qobject_cast<QWidget*>(sheet->Pages().widget(2));
    const QList<QLineEdit*> headerEdits{header->findChild<QLineEdit*>(QStringLiteral("left")),
                                        header->findChild<QLineEdit*>(QStringLiteral("center")),
                                        header->findChild<QLineEdit*>(QStringLiteral("right"))};
    const QList<QLineEdit*> footerEdits{footer->findChild<QLineEdit*>(QStringLiteral("left")),
                                        footer->findChild<QLineEdit*>(QStringLiteral("center")),
                                        footer->findChild<QLineEdit*>(QStringLiteral("right"))};
    const QStringList texts{"h1", "h2", "h3", "f1", "f2", "f3"};
    for (int i = 0; i < 6; ++i) {
        // Indices 0 to 2 go to the header and 3 to 5 to the footer; i = 4 picks footerEdits[1] and
        // types "f2".
        QLineEdit* edit = (i < 3 ? headerEdits : footerEdits)[i % 3];
        edit->selectAll();
        QTest::keyClicks(edit, texts[i]);
    }
    header->findChild<QCheckBox*>(QStringLiteral("withImage"))->click();
    footer->findChild<QCheckBox*>(QStringLiteral("withImage"))->click();
    sheet->accept();

    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    QStringList groupsAfter = m_store->groups();
    // With the sheet's own group taken out, the group lists must match, which shows that OK wrote
    // no group for the header and footer.
    groupsAfter.removeOne(QStringLiteral("PrintAllPage"));
    EXPECT_EQ(groupsAfter, groupsBefore);
    EXPECT_TRUE(m_store->hasGroup(QStringLiteral("PrintAllPage")));
    const PrintAllSettings& stored = g_PrintSettings.printAll;
    EXPECT_EQ(stored.scale, 150);
    EXPECT_EQ(stored.showGrid, 1);
    EXPECT_EQ(stored.orient, 0);
    EXPECT_EQ(stored.column, 2);
    // The fallback is 0, so 150 can come only from the store and not from a missing key.
    EXPECT_EQ(m_store->readInt(QStringLiteral("PrintAllPage"), QStringLiteral("Scale"), 0), 150);
    const HeaderFooterTexts& bands = g_PrintSettings.headerFooter;
    EXPECT_EQ((QStringList{bands.headerLeft, bands.headerCenter, bands.headerRight, bands.footerLeft,
                           bands.footerCenter, bands.footerRight}),
              texts);
    // The flags live in the single-image settings, and one click each has turned them from on to
    // off.
    EXPECT_EQ(g_PrintSettings.printOne.headerWithImage, 0);
    EXPECT_EQ(g_PrintSettings.printOne.footerWithImage, 0);
}

// A number outside its range keeps the sheet open and changes nothing.
TEST_F(PrintAllSheetTest, OkRefusesANumberOutOfRange)
{
    offerImages(2);
    platform::MessageRecorder messages;
    const QStringList groupsBefore = m_store->groups();
    const auto sheet = openSheet();
    auto* rows = sheet->PrintAllPage().findChild<QLineEdit*>(QStringLiteral("rows"));
    rows->selectAll();
    // 21 is the first value above the range of 1 to 20.
    QTest::keyClicks(rows, QStringLiteral("21"));
    sheet->accept();

    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(messages.ids(), QList<uint32_t>{61714});
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests()[0].text, QStringLiteral("Please enter an integer between 1 and 20."));
    EXPECT_EQ(m_store->groups(), groupsBefore);
    // The typed 21 stays in the edit field; the settings keep the 2 they had before.
    EXPECT_EQ(g_PrintSettings.printAll.rows, 2);
}

// The list's images stay the caller's whatever the sheet does.
TEST_F(PrintAllSheetTest, ClosingTheSheetLeavesTheImagesAlone)
{
    offerImages(2);
    {
        // The inner scope destroys the sheet before the checks that follow, so they see the state
        // after both the rejection and the destructor.
        const auto sheet = openSheet();
        EXPECT_EQ(g_PrintState.printAllSheet, sheet.get());
        sheet->reject();
    }
    EXPECT_EQ(g_PrintState.printAllSheet, nullptr);
    ASSERT_EQ(g_PrintState.printList.size(), 2);
    EXPECT_EQ(g_PrintState.printList[0], m_images[0].get());
    // Reading a width through the fixture's pointer needs the image to be alive still.
    EXPECT_EQ(m_images[1]->GetWidth(), 600);
}

// The runner never opens the sheet on an empty list, nor without a printer
// page; otherwise the sheet runs and its answer comes back.
TEST_F(PrintAllSheetTest, RunnerOpensTheSheetOnlyOverImages)
{
    int shown = 0;
    // The replacement answers at once in place of a modal loop. While it runs, the global must
    // already point to the dialog it is given.
    const PrintDialogRunner previous = SetPrintDialogRunner([&](QDialog& dialog) {
        ++shown;
        EXPECT_EQ(g_PrintState.printAllSheet, &dialog);
        EXPECT_NE(g_PrintState.printSheetKind, 1);
        return int(QDialog::Accepted);
    });
    // An empty list counts as a cancel, and the runner is not called.
    EXPECT_EQ(RunPrintAllSheet(*m_printers, *m_store, nullptr), PrintSheetAnswer::Cancel);
    EXPECT_EQ(shown, 0);

    offerImages(2);
    EXPECT_EQ(RunPrintAllSheet(*m_printers, *m_store, nullptr), PrintSheetAnswer::Ok);
    EXPECT_EQ(shown, 1);

    // The images stay on offer and only the printers go, so the answer changes to NoPrinter and
    // the count of shown dialogs stays at 1.
    m_printers->Clear();
    EXPECT_EQ(RunPrintAllSheet(*m_printers, *m_store, nullptr), PrintSheetAnswer::NoPrinter);
    EXPECT_EQ(shown, 1);
    // The runner is global and the lambda refers to local variables, so it must be put back before
    // they go out of scope.
    SetPrintDialogRunner(previous);
}

}  // namespace
