/*
 * Tests the print sheet as a user works it: widgets are found by object name, clicked or typed
 * into, and the results read from the preview, the page counter, the global settings and the
 * store. The fixture sets up a fake spooler with three printers, an in-memory store and targets
 * that record what is painted. A test fills g_PrintState and g_PrintSettings before it opens the
 * sheet, since the sheet takes its image and starting values from there. Expected rectangles and
 * page counts follow from the paper size at 600 dpi and images at 96 dpi.
 */
#include "imaging/XImage.h"
#include "platform/settings/SettingsStore.h"
#include "printing/HeaderFooterMacros.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XPrinterSettings.h"
#include "printing/XPropertyPageFooter.h"
#include "printing/XPropertyPageHeader.h"
#include "printing/XPropertyPageNotepad.h"
#include "printing/XPropertyPagePrintOne.h"
#include "printing/XPropertySheetPrintOne.h"
#include "printing/XWndPrintOnePreview.h"
#include "printing/XWndPrintPageNum.h"
#include "printing/tests/FakeSpooler.h"
#include "printing/tests/support/RecordingPrintTarget.h"
#include "settings/CaptureSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::DevMode;

// Letter and A4 at 600 dpi, in printer pixels.
constexpr QSize kLetter(5100, 6600);

platform::PrinterRecord record(const QString& name)
{
    return {name, name + " driver", "ipp://localhost/printers/" + name};
}

// At 96 dpi and 100% on a 600 dpi printer, each image pixel takes 600 / 96 = 6.25 printer pixels,
// the factor behind the expected sizes below.
std::unique_ptr<XImage> makeImage(int width, int height, const QString& note = {})
{
    auto image = std::make_unique<XImage>();
    QImage pixels(width, height, QImage::Format_RGB32);
    pixels.fill(Qt::gray);
    image->SetFromDDB(pixels);
    image->m_nXResolution = 96;
    image->m_nYResolution = 96;
    image->m_strNote = note;
    return image;
}

// Gives each test fresh global state, an empty store and the Letter printer selected. The images
// stay with the test body and must outlive the sheet, as g_PrintState holds bare pointers to them.
class PrintOneSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These globals are shared by the whole process, so values set by an earlier test would
        // otherwise decide how the sheet opens.
        g_PrintSettings = PrintSettings{};
        g_PrintState = PrintState{};
        g_CaptureSettings = CaptureSettings{};
        m_spooler.addPrinter({record("Letter"), FakeSpooler::defaultsFor("Letter")});
        DevMode a4 = FakeSpooler::defaultsFor("A4", 21000);
        a4.paperLength = 29700;
        m_spooler.addPrinter({record("A4"), a4});
        m_spooler.addPrinter({record("Gone"), FakeSpooler::defaultsFor("Gone")});
        m_spooler.setInstalled({record("Letter"), record("A4"), record("Gone")});
        m_printers = std::make_unique<XPrinterSettings>(m_spooler, *m_store);
        // The page of the device mode at 600 dpi, turned for landscape.
        m_printers->SetTargetFactory([](const DevMode& mode) {
            // Paper sizes are in hundredths of a millimetre, 2540 to the inch. The A4 length gives
            // 29700 * 600 / 2540 = 7015, with the fraction dropped.
            QSize page(int(int64_t(mode.paperWidth) * 600 / 2540), int(int64_t(mode.paperLength) * 600 / 2540));
            if (mode.orientation == platform::DMORIENT_LANDSCAPE)
                page.transpose();
            return std::make_unique<RecordingPrintTarget>(page, 600);
        });
        m_printers->Refresh();
        m_printers->SelectPrinter(indexOf("Letter"));
    }

    void TearDown() override
    {
        // The images of the test body are gone by now, so the pointers to them are dropped too.
        g_PrintState = PrintState{};
        g_PrintSettings = PrintSettings{};
    }

    // Looks a printer up by name so that the tests don't depend on the order of the list; -1 means
    // it is not listed.
    int indexOf(const QString& name) const
    {
        for (int i = 0; i < m_printers->GetPrinterCount(); ++i) {
            if (m_printers->GetPrinterNameAt(i) == name)
                return i;
        }
        return -1;
    }

    void printOne(XImage* image)
    {
        g_PrintState.printContext = kPrintContextImage;
        g_PrintState.printImage = image;
    }

    // Starts from an empty state, because the images are appended to the list and would otherwise
    // follow those of an earlier call. The vector must not be empty, and printImage has to match
    // printIndex, here the first entry.
    void printList(const std::vector<std::unique_ptr<XImage>>& images)
    {
        g_PrintState = PrintState{};
        g_PrintState.printContext = kPrintContextImage;
        for (const auto& image : images)
            g_PrintState.printList.append(image.get());
        g_PrintState.printCount = int(images.size());
        g_PrintState.printIndex = 0;
        g_PrintState.printImage = images.front().get();
    }

    // Creates the printer DC before showing the sheet. The call to open() returns at once, so the
    // test goes on to drive the widgets itself. EXPECT is used because the fatal ASSERT macros
    // can't stand in a function that returns a value.
    std::unique_ptr<XPropertySheetPrintOne> open(bool allImages = false)
    {
        auto sheet = std::make_unique<XPropertySheetPrintOne>(*m_printers, *m_store, nullptr, allImages);
        EXPECT_TRUE(sheet->CreatePrinterDC());
        sheet->open();
        return sheet;
    }

    // Searches the whole tree below the parent, so passing a single page keeps the search to that
    // page's own widgets.
    template <typename T>
    static T* child(const QWidget& parent, const char* name)
    {
        T* found = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static QStringList tabTitles(const XPropertySheetPrintOne& sheet)
    {
        QStringList titles;
        for (int i = 0; i < sheet.Pages().count(); ++i)
            titles << sheet.Pages().tabText(i);
        return titles;
    }

    // "name=value" of every value of a group, sorted.
    QStringList group(const QString& name) const
    {
        QStringList lines;
        // The integer reading serves as the default of the string reading, so a numeric value
        // shows as its number and a text value as its text.
        for (const QString& value : m_store->valueNames(name))
            lines << value + "=" + m_store->readString(name, value, QString::number(m_store->readInt(name, value, 0)));
        lines.sort();
        return lines;
    }

    // Members are destroyed in reverse order, so the printer settings go before the store and the
    // spooler they were built on.
    FakeSpooler m_spooler;
    std::unique_ptr<platform::SettingsStore> m_store = platform::SettingsStore::inMemory();
    std::unique_ptr<XPrinterSettings> m_printers;
};

TEST_F(PrintOneSheetTest, PagesCaptionAndFirstPage)
{
    struct Case {
        int context;
        int currentPage;
        QStringList titles;
        int shown;
    };
    const QStringList five{"Print", "Notepad", "Header", "Footer", "Macros"};
    const QStringList four{"Print", "Header", "Footer", "Macros"};
    // The stored page is an index, not a title: 3 opens Footer with five pages but Macros with
    // four, as Notepad is left out when there are only settings. An index outside the pages, such
    // as 4 of four or -1, opens the first page.
    const Case cases[] = {
        {kPrintContextImage, 3, five, 3},
        {kPrintContextSettingsOnly, 3, four, 3},
        {kPrintContextSettingsOnly, 4, four, 0},
        {kPrintContextImage, -1, five, 0},
    };
    const auto image = makeImage(64, 48);
    for (const Case& c : cases) {
        g_PrintState.printContext = c.context;
        g_PrintState.printImage = c.context == kPrintContextImage ? image.get() : nullptr;
        g_PrintSettings.printOne.currentPage = c.currentPage;
        const auto sheet = open();
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Quorvane Print"));
        EXPECT_EQ(tabTitles(*sheet), c.titles);
        EXPECT_EQ(sheet->Pages().currentIndex(), c.shown);
    }
}

// The preview and its page count sit beside the pages at fixed places; the
// sheet widens for them and keeps its height.
TEST_F(PrintOneSheetTest, ArrangePreviewPlacesPreviewAndCounter)
{
    struct Case {
        int size;
        int extra;
        QRect preview;  // left from the base width
        QRect counter;
    };
    // The extra width is the side of the preview plus 14, so 268 gives 282 and no preview still
    // gives 14. The counter is as wide as the preview and starts 10 below it: 35 + 268 + 10 = 313.
    const Case cases[] = {
        {2, 282, {4, 35, 268, 268}, {4, 313, 268, 25}},
        {1, 160, {4, 130, 146, 146}, {4, 286, 146, 25}},
        {0, 14, {0, 0, 0, 0}, {0, 10, 0, 25}},
    };
    const auto image = makeImage(64, 48);
    printOne(image.get());
    const auto sheet = open();
    const int height = sheet->height();
    // The width without the preview column, to which the left edges in the table are added.
    const int base = sheet->BaseWidth();
    for (const Case& c : cases) {
        child<QRadioButton>(*sheet, c.size == 0 ? "preview0" : c.size == 1 ? "preview1" : "preview2")->click();
        EXPECT_EQ(sheet->width(), base + c.extra) << c.size;
        EXPECT_EQ(sheet->height(), height);
        EXPECT_EQ(sheet->Preview().geometry(), c.preview.translated(base, 0)) << c.size;
        EXPECT_EQ(sheet->PageCounter().geometry(), c.counter.translated(base, 0)) << c.size;
        EXPECT_EQ(sheet->Preview().isVisible(), c.size != 0);
    }
}

TEST_F(PrintOneSheetTest, OkStoresThePagesAndCancelOnlyWhatTookEffectAtOnce)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // Each pass gets an empty store, so nothing that OK wrote in the first pass can show up in
        // the check for Cancel.
        m_store = platform::SettingsStore::inMemory();
        m_printers = std::make_unique<XPrinterSettings>(m_spooler, *m_store);
        m_printers->Refresh();
        m_printers->SelectPrinter(indexOf("Letter"));
        g_PrintSettings = PrintSettings{};
        const auto image = makeImage(64, 48);
        printOne(image.get());
        const auto sheet = open();
        child<QSpinBox>(*sheet, "copies")->setValue(3);
        child<QSpinBox>(*sheet, "scale")->setValue(150);
        // Portrait is chosen before the placement box because the codes of the landscape boxes
        // start at 9, while the test clicks box 2.
        child<QRadioButton>(*sheet, "portrait")->click();
        child<QRadioButton>(*sheet, "preview2")->click();
        child<QCheckBox>(*sheet, "pixelPerfect")->click();
        child<QCheckBox>(*sheet, "fitToPage")->click();
        auto* printer = child<QComboBox>(*sheet, "printer");
        printer->setCurrentIndex(printer->findText("A4"));
        // Setting the index from code doesn't emit activated, which Qt sends only for a choice by
        // the user, so the test emits it to act as one.
        emit printer->activated(printer->currentIndex());
        QTest::mouseClick(sheet->PrintOnePage().Alignment().Box(2), Qt::LeftButton);
        // The Header page is brought to the front for typing, and its index is what OK stores as
        // CurrentPage=2.
        sheet->Pages().setCurrentIndex(2);
        QTest::keyClicks(child<QLineEdit>(sheet->HeaderPage(), "left"), "top $res");
        child<QRadioButton>(*sheet->NotepadPage(), "noteAlign2")->click();
        // The box starts ticked, so this click clears it: the footer is stored as 0 while the
        // header and the note keep 1.
        child<QCheckBox>(sheet->FooterPage(), "withImage")->click();
        if (ok)
            sheet->accept();
        else
            sheet->reject();

        // Listed in the sorted order that group() returns. After Cancel the whole group must be
        // absent, not merely hold defaults.
        const QStringList stored{
            "Align=2",           "Color=0",           "Copy=3",         "CurrentPage=2", "FitToPage=1",
            "FooterWithImage=0", "HeaderWithImage=1", "NoteAlign=2",    "NoteLoc=0",     "NoteStyle=0",
            "NoteWithImage=1",   "Orient=0",          "PixelPerfect=1", "Preview=2",     "Scale=150"};
        EXPECT_EQ(group("PrintOnePage"), ok ? stored : QStringList());
        EXPECT_EQ(g_PrintSettings.headerFooter.headerLeft, ok ? "top $res" : "");
        // The default "none" tells a value that was never written from one written as empty text.
        EXPECT_EQ(m_store->readString("HeaderFooter", "HeaderLeft", "none"), ok ? "top $res" : "none");
        EXPECT_EQ(g_PrintSettings.printOne.copy, ok ? 3 : 1);
        // What takes effect at once stays after Cancel.
        EXPECT_EQ(g_PrintSettings.printOne.orient, 0);
        EXPECT_EQ(g_PrintSettings.printOne.pixelPerfect, 1);
        EXPECT_EQ(g_PrintSettings.printOne.fitToPage, 1);
        EXPECT_EQ(m_printers->GetPrinterName(), QStringLiteral("A4"));
    }
}

// Each image keeps its edited note in the sheet until OK writes it; Cancel
// writes none, and coming back to an image shows its edit.
TEST_F(PrintOneSheetTest, NotesReachTheirImagesOnOkOnly)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        std::vector<std::unique_ptr<XImage>> images;
        images.push_back(makeImage(64, 48, "first"));
        images.push_back(makeImage(64, 48, "second"));
        printList(images);
        const auto sheet = open(true);
        sheet->Pages().setCurrentIndex(1);
        // One editor serves every image, so this pointer stays valid while stepping and shows the
        // text of whichever image is current.
        auto* note = child<QPlainTextEdit>(*sheet->NotepadPage(), "note");
        EXPECT_EQ(note->toPlainText(), "first");
        note->setPlainText("first edited");
        sheet->Pages().setCurrentIndex(0);
        child<QPushButton>(*sheet, "next")->click();
        sheet->Pages().setCurrentIndex(1);
        EXPECT_EQ(note->toPlainText(), "second");
        sheet->Pages().setCurrentIndex(0);
        child<QPushButton>(*sheet, "prev")->click();
        sheet->Pages().setCurrentIndex(1);
        EXPECT_EQ(note->toPlainText(), "first edited");
        // The edit has survived a trip to the second image and back, yet the image itself must
        // still hold its old note at this point.
        EXPECT_EQ(images[0]->m_strNote, "first");
        if (ok)
            sheet->accept();
        else
            sheet->reject();
        EXPECT_EQ(images[0]->m_strNote, ok ? "first edited" : "first");
        EXPECT_EQ(images[1]->m_strNote, "second");
        // The images of this pass are destroyed at the end of the loop body, so the state must not
        // keep pointing at them.
        g_PrintState = PrintState{};
    }
}

// The steps of a case build on one another within a single sheet. A click on a disabled button
// does nothing, so with one image "next" leaves the position at 1 of 1.
TEST_F(PrintOneSheetTest, PrevAndNextStepThroughTheList)
{
    struct Step {
        const char* press;  // nothing at the start
        bool prev;
        bool next;
        const char* position;
    };
    struct Case {
        int count;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {1, {{nullptr, false, false, "Preview Image 1 of 1"}, {"next", false, false, "Preview Image 1 of 1"}}},
        {3,
         {{nullptr, false, true, "Preview Image 1 of 3"},
          {"next", true, true, "Preview Image 2 of 3"},
          {"next", true, false, "Preview Image 3 of 3"},
          {"prev", true, true, "Preview Image 2 of 3"},
          {"prev", false, true, "Preview Image 1 of 3"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<XImage>> images;
        for (int i = 0; i < c.count; ++i)
            images.push_back(makeImage(10 + i, 10));
        printList(images);
        const auto sheet = open(true);
        for (const Step& step : c.steps) {
            if (step.press)
                child<QPushButton>(*sheet, step.press)->click();
            EXPECT_EQ(child<QPushButton>(*sheet, "prev")->isEnabled(), step.prev) << step.position;
            EXPECT_EQ(child<QPushButton>(*sheet, "next")->isEnabled(), step.next) << step.position;
            EXPECT_EQ(child<QLabel>(*sheet, "previewNumber")->text(), step.position);
            // The image to print has to move together with the index, which counts from 0 while
            // the label counts from 1.
            EXPECT_EQ(g_PrintState.printImage, images[size_t(g_PrintState.printIndex)].get());
        }
    }
}

// On Letter at 600 dpi the small preview is 146 pixels: drawable 142, margin
// 32, 46 printer pixels to a preview pixel; a 640 x 480 image at 96 dpi
// prints 6.25 printer pixels to one of its own.
TEST_F(PrintOneSheetTest, PreviewPlacesTheImageAndNote)
{
    struct Case {
        int orient;
        int scale;
        bool fit;
        QRect image;
    };
    // Sizes are cut to whole preview pixels: 640 * 6.25 / 46 = 86 and 480 * 6.25 / 46 = 65.
    // Portrait is 5100 / 46 = 110 wide, so the image starts (110 - 86) / 2 = 12 to the right of
    // the page edge at 18, where the fitted image begins. Fitting prints 5100 wide and 3825 high,
    // which gives 110 x 83. At 250% the image is larger than the page and keeps its full size of
    // 217 x 163.
    const Case cases[] = {
        {0, 100, false, {30, 40, 86, 65}},
        {0, 250, false, {17, 0, 217, 163}},
        {1, 100, false, {30, 56, 86, 65}},
        {0, 100, true, {18, 31, 110, 83}},
    };
    const auto image = makeImage(640, 480);
    printOne(image.get());
    for (const Case& c : cases) {
        // The sheet reads these when it opens, so they are set first; the scale goes through its
        // spin box afterwards.
        g_PrintSettings.printOne.orient = c.orient;
        g_PrintSettings.printOne.fitToPage = c.fit ? 1 : 0;
        g_PrintSettings.printOne.preview = 1;
        const auto sheet = open();
        child<QSpinBox>(*sheet, "scale")->setValue(c.scale);
        EXPECT_EQ(sheet->Preview().ComputeImageRect(), c.image) << c.orient << " " << c.scale << " " << c.fit;
    }

    // The note under or above the centred image, as wide as it or the page,
    // in printer pixels (5100 / 110 across, 6600 / 142 down).
    g_PrintSettings.printOne = PrintOneSettings{};
    g_PrintSettings.printOne.orient = 0;
    const auto sheet = open();
    // Below the image: left 30 * 5100 / 110 = 1390 and top (40 + 65) * 6600 / 142 = 4880. A QRect
    // built from two points includes both corners, so the right edge is 116 * 5100 / 110 = 5378
    // less 1.
    EXPECT_EQ(sheet->Preview().ComputeNoteRect(), QRect(QPoint(1390, 4880), QPoint(5377, 6784)));
    child<QRadioButton>(*sheet->NotepadPage(), "noteLoc1")->click();
    child<QRadioButton>(*sheet->NotepadPage(), "noteStyle1")->click();
    // Above the image the note runs from 0 down to the image top, 40 * 6600 / 142 = 1859 less 1.
    // It now starts at preview pixel 17 instead of 30, since 17 * 5100 / 110 = 788.
    EXPECT_EQ(sheet->Preview().ComputeNoteRect(), QRect(QPoint(788, 0), QPoint(5979, 1858)));
}

// Without an image the preview stands in a placeholder as large as the
// screen at the capture resolution; the header shows the file macros as
// written and the print date filled in.
TEST_F(PrintOneSheetTest, SettingsOnlyPreviewShowsThePlaceholder)
{
    g_PrintState.printContext = kPrintContextSettingsOnly;
    // At 192 dpi a screen pixel prints as 600 / 192 = 3.125 printer pixels, the factor in the size
    // expected below.
    g_CaptureSettings.captureRes = 192;
    g_PrintState.printTime = 1700000000;
    g_PrintSettings.printOne.orient = 0;
    const auto sheet = open();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QRect place = sheet->Preview().ComputeImageRect();
    EXPECT_EQ(place.size(), QSize(int(screen.width() * 3.125 / 46), int(screen.height() * 3.125 / 46)));

    auto* right = child<QLineEdit>(sheet->HeaderPage(), "right");
    // Emptied first because typed keys are added to the text already in the field.
    right->clear();
    QTest::keyClicks(right, "$filename $pdate");
    RecordingPrintTarget target(QSize(400, 400), 96);
    // Painting is only possible between Begin and End; the recorded texts are read afterwards.
    ASSERT_TRUE(target.Begin("preview"));
    sheet->Preview().Paint(target.Painter());
    target.End();
    QStringList texts;
    for (const RecordingPrintTarget::Text& text : target.texts())
        texts << text.text;
    EXPECT_TRUE(texts.contains("Full Screen Printing")) << texts.join('|').toStdString();
    // The expected header comes from the same expansion the preview should use, so the test
    // needn't know how the date is written. The next check makes sure that the date really was
    // filled in and the file macro left alone.
    const QString header = ExpandHeaderFooterMacros("$filename $pdate");
    EXPECT_TRUE(header.startsWith("$filename ") && !header.contains("$pdate"));
    EXPECT_TRUE(texts.contains(header)) << texts.join('|').toStdString();
}

// Another printer gets its own defaults and page; a printer that cannot be
// had leaves the preview with the last page, and nothing reads a printer
// that is not there.
TEST_F(PrintOneSheetTest, PrinterChangesReshapeThePageOrKeepIt)
{
    const auto image = makeImage(640, 480);
    printOne(image.get());
    g_PrintSettings.printOne.orient = 0;
    const auto sheet = open();
    auto* printer = child<QComboBox>(*sheet, "printer");
    // Picks a printer as a user would, sending the activated signal that a change of index from
    // code leaves out.
    const auto choose = [printer](const char* name) {
        printer->setCurrentIndex(printer->findText(name));
        emit printer->activated(printer->currentIndex());
    };
    const QRect letterPage = sheet->Preview().PageRect();
    // Copied by value, so it still describes Letter after the printer changes. The sides are named
    // by length, so they don't depend on the orientation.
    const auto letter = *sheet->Preview().Metrics();
    EXPECT_EQ(QSize(letter.shortSide, letter.longSide), kLetter);

    choose("A4");
    ASSERT_TRUE(sheet->Preview().HasPrinter());
    EXPECT_EQ(sheet->Preview().Metrics()->longSide, 7015);
    EXPECT_NE(sheet->Preview().PageRect(), letterPage);
    const QRect a4Image = sheet->Preview().ComputeImageRect();

    // The printer stays in the list but can no longer be opened, so choosing it leaves the sheet
    // without one.
    m_spooler.setFailing({"Gone"});
    choose("Gone");
    EXPECT_FALSE(sheet->Preview().HasPrinter());
    child<QRadioButton>(*sheet, "landscape")->click();
    // Turning the page without a printer must work from the last metrics, those of A4, and turning
    // it back must give exactly the A4 image rectangle again.
    EXPECT_EQ(sheet->Preview().Metrics()->longSide, 7015);
    child<QRadioButton>(*sheet, "portrait")->click();
    EXPECT_EQ(sheet->Preview().ComputeImageRect(), a4Image);
    EXPECT_GT(sheet->Preview().CountPages(), 0);
    RecordingPrintTarget target(QSize(400, 400), 96);
    ASSERT_TRUE(target.Begin("preview"));
    sheet->Preview().Paint(target.Painter());
    target.End();
    // The image is still painted, once, from the page that was kept.
    EXPECT_EQ(target.images().size(), 1);
}

// The counter shows the pages the print job makes: Letter portrait at 600
// dpi takes 816 x 1056 pixels of a 96-dpi image on a page.
TEST_F(PrintOneSheetTest, CounterShowsThePagesThatPrint)
{
    struct Case {
        QSize image;
        int scale;
        const char* text;
    };
    // One pixel more than 816 starts a second column, while 1632 is exactly two. For 1700 x 2200
    // each side runs a little past two pages, so it takes 3 * 3 = 9. At 50% a page holds 1632 x
    // 2112, which still leaves a remainder both ways: 2 * 2 = 4.
    const Case cases[] = {
        {{816, 1056}, 100, "Page(s): 1"}, {{817, 1056}, 100, "Page(s): 2"},  {{1700, 2200}, 100, "Page(s): 9"},
        {{1700, 2200}, 50, "Page(s): 4"}, {{1632, 1056}, 100, "Page(s): 2"},
    };
    g_PrintSettings.printOne.orient = 0;
    for (const Case& c : cases) {
        const auto image = makeImage(c.image.width(), c.image.height());
        printOne(image.get());
        const auto sheet = open();
        child<QSpinBox>(*sheet, "scale")->setValue(c.scale);
        EXPECT_EQ(sheet->PageCounter().Text(), c.text) << c.image.width() << "x" << c.image.height();
    }
}

// Typing into the header repaints the header band only, from a paint event.
TEST_F(PrintOneSheetTest, HeaderEditRepaintsOnlyItsBand)
{
    // Gathers the area of every paint event into one region and passes the event on, so the
    // preview still paints.
    struct PaintedRegion : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    };
    const auto image = makeImage(640, 480);
    printOne(image.get());
    g_PrintSettings.printOne.orient = 0;
    g_PrintSettings.printOne.preview = 2;
    const auto sheet = open();
    sheet->Pages().setCurrentIndex(2);
    // Paints still waiting from opening the sheet and changing the page are handled before the
    // filter goes on; otherwise they would count as part of the edit.
    QApplication::processEvents();
    PaintedRegion painted;
    sheet->Preview().installEventFilter(&painted);
    QTest::keyClicks(child<QLineEdit>(sheet->HeaderPage(), "left"), "x");
    // The edit only schedules a repaint, so the events must run before the region is read.
    QApplication::processEvents();
    const QRect band = painted.region.boundingRect();
    EXPECT_FALSE(band.isEmpty());
    // A repaint of the whole preview would fail here. The band must stay under an eighth of the
    // height and begin no lower than the top of the page.
    EXPECT_LT(band.height(), sheet->Preview().height() / 8);
    EXPECT_LE(band.top(), sheet->Preview().PageRect().top());
}

}  // namespace
