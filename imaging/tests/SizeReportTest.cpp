/*
 * Checks the dialog that lists how large a picture would be in each file format, and the writer
 * behind its numbers. The sizes and the colour count come from work on other threads, so most
 * tests build a picture, open the dialog, wait in measured() until the sizes are known, and then
 * read the table or click in it. Other tests close the dialog early or compare its numbers with
 * files written by WriteFormatSample. The fixture points the data folder at a temporary directory
 * and records messages, so a test can also check that no file stays behind and nothing was shown.
 */
#include "imaging/GifPalette.h"
#include "imaging/XDialogSizeReport.h"
#include "imaging/XImage.h"

#include "ImageFileTestSupport.h"
#include "common/ImageFormats.h"
#include "platform/core/MessageRecorder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

using image_file_test::makeImage;

namespace {

class SizeReport : public testing::Test {
protected:
    static void SetUpTestSuite() { image_file_test::initializeImageLibrary(); }

    void SetUp() override
    {
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        // Must happen before a dialog is made, so that its temporary files land under m_dataHome,
        // where tempFolder() looks for them.
        qputenv("XDG_DATA_HOME", m_dataHome.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", m_oldDataHome); }

    QString tempFolder() const { return m_dataHome.filePath(QStringLiteral("Zelmo/Quorvane/Temp")); }

    static QTableWidget* list(QDialog& dialog) { return dialog.findChild<QTableWidget*>(QStringLiteral("sizes")); }

    // The sizes come in from other threads; the table once all are shown.
    static QTableWidget* measured(XDialogSizeReport& dialog)
    {
        // qWaitFor runs the event loop, which lets results from the other threads reach the
        // dialog. After 60 seconds the test is marked failed, but the table is still returned.
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return dialog.SizesKnown(); }, 60000));
        return list(dialog);
    }

    static QList<qint64> shownSizes(QTableWidget* table)
    {
        QList<qint64> sizes;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString text = table->item(row, 1)->text();
            // A dash stands for a format without a size and becomes -1, the value SmallestRow
            // skips; "1,234" becomes 1234. Call it after measured(), because the waiting text
            // "..." would read as 0.
            sizes.append(text == u"-" ? -1 : QString(text).remove(u',').toLongLong());
        }
        return sizes;
    }

    static int selectedRow(QTableWidget* table)
    {
        const QList<QTableWidgetItem*> selected = table->selectedItems();
        return selected.isEmpty() ? -1 : selected.first()->row();
    }

    QTemporaryDir m_dataHome;
    QByteArray m_oldDataHome;
    platform::MessageRecorder m_messages;
};

// Position of GIF in the alphabetical list before any sorting; the first dialog test below checks
// it.
constexpr int kGifRow = 2;

}  // namespace

TEST(SizeReportChoice, TheSmallestEligibleRowWinsAndATieKeepsTheEarlierOne)
{
    struct Case {
        QList<qint64> sizes;
        int excluded;
        int expected;
    };
    // Covers the plain minimum, the minimum left out (200 in row 1 wins), a tie (row 1 before 2
    // and 3), a tie whose first row is left out, and rows without a size. With no row to choose
    // the answer is -1.
    const Case cases[] = {
        {{300, 200, 100, 400}, -1, 2},
        {{300, 200, 100, 400}, 2, 1},
        {{300, 100, 100, 100}, -1, 1},
        {{100, 300, 100}, 0, 2},
        {{-1, 500, -1, 400}, -1, 3},
        {{-1, -1}, -1, -1},
        {{}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "excluded " << c.excluded << " expected " << c.expected);
        EXPECT_EQ(XDialogSizeReport::SmallestRow(c.sizes, c.excluded), c.expected);
    }
}

TEST_F(SizeReport, ListsEveryFormatAndPreselectsTheSmallest)
{
    // 200 colours: GIF may be chosen and no warning is needed.
    auto image = makeImage(64, 48, 24, 200, IFT_PNG);
    XDialogSizeReport dialog(image.get());
    QTableWidget* table = measured(dialog);
    ASSERT_EQ(table->rowCount(), 13);
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names.append(table->item(row, 0)->text());
    EXPECT_EQ(names,
              QStringList({"BMP", "DIB", "GIF", "JPG", "PCT", "PCX", "PNG", "PSD", "RAS", "TGA", "TIF", "WMF", "WPG"}));
    // The format type is stored with the name cell, so it moves with the row when the table is
    // sorted.
    EXPECT_EQ(table->item(kGifRow, 0)->data(Qt::UserRole).toInt(), int(IFT_GIF));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("colorCount"))->text(), "200");
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("gifWarning"))->isHidden());

    const QList<qint64> sizes = shownSizes(table);
    for (int row = 0; row < sizes.size(); ++row)
        EXPECT_GT(sizes[row], 0) << names[row].toStdString();
    // No row is left out here because 200 colours fit in a GIF; the dialog must reach the same
    // answer as the plain function.
    EXPECT_EQ(dialog.m_nSmallest, XDialogSizeReport::SmallestRow(sizes, -1));
    EXPECT_EQ(selectedRow(table), dialog.m_nSmallest);
    // Each size is the file the format writes, not one format under many names.
    EXPECT_NE(sizes[0], sizes[3]);
    EXPECT_NE(sizes[6], sizes[10]);

    // Nothing is left behind in the temporary folder.
    EXPECT_TRUE(QDir(tempFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(m_messages.requests().isEmpty());
}

TEST_F(SizeReport, MoreThan256ColoursWarnsAndNeverPreselectsGif)
{
    auto image = makeImage(300, 40, 24, 300, IFT_PNG);
    XDialogSizeReport dialog(image.get());
    QTableWidget* table = measured(dialog);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("colorCount"))->text(), "300");
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("gifWarning"))->isHidden());
    const QList<qint64> sizes = shownSizes(table);
    EXPECT_GT(sizes[kGifRow], 0) << "the GIF row is still listed with its size";
    // GIF holds at most 256 colours, so its row is passed over even if it is the smallest. The
    // next check recomputes the choice without that row.
    EXPECT_NE(dialog.m_nSmallest, kGifRow);
    EXPECT_EQ(dialog.m_nSmallest, XDialogSizeReport::SmallestRow(sizes, kGifRow));
}

TEST_F(SizeReport, EachSampleIsItsFormatUnderItsOwnExtension)
{
    struct Sample {
        int type;
        const char* identifyFormat;  // named only where the format has no signature
        const char* reported;
    };
    const Sample samples[] = {
        {IFT_BMP, "", "BMP3"},     {IFT_DIB, "", "BMP3"},   {IFT_GIF, "", "GIF"},  {IFT_JPG, "", "JPEG"},
        {IFT_PCT, "PICT", "PICT"}, {IFT_PCX, "", "PCX"},    {IFT_PNG, "", "PNG"},  {IFT_PSD, "", "PSD"},
        {IFT_RAS, "", "SUN"},      {IFT_TGA, "TGA", "TGA"}, {IFT_TIF, "", "TIFF"}, {IFT_WMF, "", "WMF"},
        {IFT_WPG, "", "WPG"},
    };
    auto image = makeImage(21, 13, 24, 40, IFT_PNG);
    QTemporaryDir folder;
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.reported);
        const QString path = WriteFormatSample(*image, sample.type, folder.path());
        // Stops here on an empty path, which is how WriteFormatSample reports a failure; the
        // checks below need a real file.
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(GetFormatIndexFromExtension(path), sample.type);
        // The extension alone would prove little, so the contents are identified too. An empty
        // format name leaves the recognition to the tool.
        EXPECT_EQ(image_file_test::identify(path, sample.identifyFormat, "%m"), sample.reported);
        // Deleted before the next round, so each sample is written into an empty folder.
        QFile::remove(path);
    }
    EXPECT_TRUE(m_messages.requests().isEmpty());
}

TEST_F(SizeReport, AnExistingFileInTheFolderIsNeverReplaced)
{
    auto image = makeImage(8, 8, 24, 4, IFT_PNG);
    QTemporaryDir folder;
    // Takes the name temp.jpg in advance, so the writer has to find another one and leave these
    // contents alone.
    ASSERT_TRUE(image_file_test::writeFile(folder.filePath("temp.jpg"), "keep"));
    const QString path = WriteFormatSample(*image, IFT_JPG, folder.path());
    ASSERT_FALSE(path.isEmpty());
    EXPECT_NE(QFileInfo(path).fileName(), "temp.jpg");
    EXPECT_EQ(image_file_test::readFile(folder.filePath("temp.jpg")), "keep");
}

TEST_F(SizeReport, ClicksBesideTheRowsKeepTheChoiceAndSaveGivesItsType)
{
    auto image = makeImage(32, 32, 24, 100, IFT_PNG);
    XDialogSizeReport dialog(image.get());
    // Tall enough to leave empty space under the last row, where the second click must land.
    dialog.resize(400, 600);
    dialog.show();
    QTableWidget* table = measured(dialog);
    const QRect pngRow = table->visualItemRect(table->item(6, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, pngRow.center());
    // Despite its name, the field follows the user's choice: after a click it holds the clicked
    // row.
    EXPECT_EQ(dialog.m_nSmallest, 6);
    const QRect lastRow = table->visualItemRect(table->item(table->rowCount() - 1, 1));
    // 20 pixels below the last row no item is hit. The choice and the visible selection must both
    // stay on row 6.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(lastRow.center().x(), lastRow.bottom() + 20));
    EXPECT_EQ(dialog.m_nSmallest, 6);
    EXPECT_EQ(selectedRow(table), 6);

    // Sorting moves the chosen row; it stays the chosen format.
    table->horizontalHeader()->sectionClicked(1);
    // The row number may have changed with the sorting, so the format name is compared and not the
    // index.
    EXPECT_EQ(table->item(dialog.m_nSmallest, 0)->text(), "PNG");

    dialog.findChild<QPushButton*>(QStringLiteral("save"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The type comes from the chosen row as it stands after sorting, not from its old position.
    EXPECT_EQ(dialog.m_nChosenType, int(IFT_PNG));
}

TEST_F(SizeReport, DoubleClickingARowSavesInItsFormat)
{
    auto image = makeImage(32, 32, 24, 100, IFT_PNG);
    XDialogSizeReport dialog(image.get());
    dialog.show();
    QTableWidget* table = measured(dialog);
    const QRect tgaRow = table->visualItemRect(table->item(9, 0));
    // A real double click begins with a press and release, so a single click is sent first.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, tgaRow.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, tgaRow.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nChosenType, int(IFT_TGA));
}

TEST_F(SizeReport, EveryRowIsTheSizeOfTheFileThatFormatWrites)
{
    // Under 256 colours GIF keeps them; over, it quantises.
    struct Fixture {
        int width, height, colours;
    };
    const Fixture fixtures[] = {{37, 23, 60}, {300, 40, 300}};
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(testing::Message() << fixture.colours << " colours");
        auto image = makeImage(fixture.width, fixture.height, 24, fixture.colours, IFT_PNG);
        QList<qint64> written;
        QStringList names;
        {
            XDialogSizeReport dialog(image.get());
            QTableWidget* table = measured(dialog);
            QTemporaryDir folder;
            for (int row = 0; row < table->rowCount(); ++row) {
                // Takes the type from the row itself, so the written sizes line up with the table
                // whatever its order.
                const int type = table->item(row, 0)->data(Qt::UserRole).toInt();
                names.append(table->item(row, 0)->text());
                const QString path = WriteFormatSample(*image, type, folder.path());
                // A failed sample counts as -1, the same value that shownSizes gives for a dash,
                // so the two lists can be compared whole.
                written.append(path.isEmpty() ? -1 : QFileInfo(path).size());
            }
            EXPECT_EQ(shownSizes(table), written) << names.join(u' ').toStdString();
        }
        // Encoding every format left the image as it was: the same files again.
        XDialogSizeReport again(image.get());
        EXPECT_EQ(shownSizes(measured(again)), written);
    }
}

TEST_F(SizeReport, ClosingBeforeTheSizesAreKnownIsSafe)
{
    auto image = makeImage(400, 300, 24, 300, IFT_PNG);
    {
        XDialogSizeReport dialog(image.get());
        // Nothing can be saved before the smallest is chosen.
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("save"))->isEnabled(), dialog.SizesKnown());
    }
    // The picture goes right after the dialog, possibly while sizes are still being worked out.
    // Work that still used either of them would show up here.
    image.reset();
    EXPECT_TRUE(m_messages.requests().isEmpty());
}

TEST_F(SizeReport, ChoosingGifSavesTheReportsFileWithoutQuantisingAgain)
{
    // Under 256 colours GIF keeps them; over, it quantises.
    struct Fixture {
        int width, height, colours;
    };
    for (const Fixture& fixture : {Fixture{37, 23, 60}, Fixture{300, 40, 300}}) {
        SCOPED_TRACE(testing::Message() << fixture.colours << " colours");
        auto image = makeImage(fixture.width, fixture.height, 24, fixture.colours, IFT_PNG);
        XDialogSizeReport dialog(image.get());
        // The larger window keeps the GIF row in view for the click.
        dialog.resize(400, 600);
        dialog.show();
        QTableWidget* table = measured(dialog);
        const QRect gifRow = table->visualItemRect(table->item(kGifRow, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, gifRow.center());
        dialog.findChild<QPushButton*>(QStringLiteral("save"))->click();
        ASSERT_EQ(dialog.m_nChosenType, int(IFT_GIF));
        // Without a kept GIF the saves below would test nothing, so the test stops here.
        ASSERT_TRUE(dialog.KeptFile().isFor(IFT_GIF));

        QTemporaryDir folder;
        // Read after the dialog has finished its own GIF, so a later rise can come only from the
        // calls in this test.
        const uint64_t quantized = GifQuantizationCount();
        ASSERT_TRUE(image->SaveFile(folder.filePath("chosen.gif"), dialog.KeptFile()));
        EXPECT_EQ(GifQuantizationCount(), quantized) << "the picture was quantised again";
        // Another type chosen in the save dialog is made from the picture.
        ASSERT_TRUE(image->SaveFile(folder.filePath("chosen.png"), dialog.KeptFile()));
        EXPECT_EQ(image_file_test::identify(folder.filePath("chosen.png"), "", "%m"), "PNG");

        const QString written = WriteFormatSample(*image, IFT_GIF, folder.path());
        // The count goes up by one for the 60-colour picture as well, so it counts GIF palettes
        // made and not only those that lose colours. That makes the unchanged count above
        // meaningful for both fixtures.
        EXPECT_EQ(GifQuantizationCount(), quantized + 1);
        const QByteArray fromWriter = image_file_test::readFile(written);
        // The kept file and a freshly written one must agree byte for byte, and the table must
        // show that same size.
        EXPECT_EQ(image_file_test::readFile(folder.filePath("chosen.gif")), fromWriter);
        EXPECT_EQ(shownSizes(table)[kGifRow], fromWriter.size());
    }
    EXPECT_TRUE(m_messages.requests().isEmpty());
}

TEST_F(SizeReport, TheColourCountFillsInBesideTheRows)
{
    auto image = makeImage(300, 40, 24, 300, IFT_PNG);
    {
        XDialogSizeReport dialog(image.get());
        auto* count = dialog.findChild<QLabel*>(QStringLiteral("colorCount"));
        // Opening counted nothing: the count comes in as the sizes do.
        EXPECT_EQ(count->text(), "...");
        // Zero means not counted yet. The dialog fills the field in later, which the check after
        // the inner block relies on.
        EXPECT_EQ(image->m_nColorCount, 0);
        measured(dialog);
        EXPECT_EQ(count->text(), "300");
    }
    EXPECT_EQ(image->m_nColorCount, 300) << "the count is kept with the picture";
    XDialogSizeReport again(image.get());
    // Read without waiting: the second dialog takes the count and the GIF warning from the picture
    // as it opens.
    EXPECT_EQ(again.findChild<QLabel*>(QStringLiteral("colorCount"))->text(), "300") << "a known count at once";
    EXPECT_FALSE(again.findChild<QLabel*>(QStringLiteral("gifWarning"))->isHidden());
    // Lets the second dialog finish its sizes before it and the picture are destroyed.
    measured(again);
}

TEST_F(SizeReport, ResultsComingAfterTheDialogClosedChangeNothingInIt)
{
    auto image = makeImage(400, 300, 24, 300, IFT_PNG);
    // No inner block here: the closed dialog must stay alive so that its widgets can be examined
    // afterwards.
    XDialogSizeReport dialog(image.get());
    dialog.show();
    dialog.reject();
    // First the pool's tasks end, then the event loop delivers what they posted. The second round
    // takes events posted during the first. Without these steps the checks could pass just because
    // nothing had arrived yet.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    QTableWidget* table = list(dialog);
    // The cells keep their waiting text, so late sizes were dropped and not written into the
    // closed dialog.
    for (int row = 0; row < table->rowCount(); ++row)
        EXPECT_EQ(table->item(row, 1)->text(), "...") << row;
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("colorCount"))->text(), "...");
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("gifWarning"))->isHidden());
    // With no sizes taken in, no row is chosen or selected and no GIF is kept for saving.
    EXPECT_EQ(dialog.m_nSmallest, -1);
    EXPECT_TRUE(table->selectedItems().isEmpty());
    EXPECT_FALSE(dialog.KeptFile().isFor(IFT_GIF));
    EXPECT_TRUE(m_messages.requests().isEmpty());
}
