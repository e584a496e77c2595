/*
 * Drives the scale, resolution, black-and-white, colour and image attribute dialogs through their
 * real widgets, found by object name, and checks the values they leave behind. Most dialogs are
 * never shown: a test sets text, clicks a button and reads the public members. Where the code
 * under test opens a modal dialog itself, whenModal has to be called first, because the opening
 * call does not return until that dialog closes. MessageRecorder collects the messages raised
 * meanwhile, so a refusal is recognised by its id.
 */
#include "common/ImageFormats.h"
#include "common/XFile.h"
#include "imaging/BWCell.h"
#include "imaging/XDialogBlackWhite.h"
#include "imaging/XDialogChangeResolution.h"
#include "imaging/XDialogCheckColor.h"
#include "imaging/XDialogImageAttributes.h"
#include "imaging/XDialogScale.h"
#include "imaging/XImage.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "settings/BlackWhiteTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using platform::MessageRecorder;

namespace {

// Message ids that the tests expect from MessageRecorder when a dialog refuses its input.
constexpr uint32_t kInvalidResolution = 3233;
constexpr uint32_t kEnterIntegerInRange = 61714;
constexpr uint32_t kNoResolutionSettings = 3235;

template <class T>
T* child(QWidget* parent, const QString& name)
{
    // A missing widget is reported by name and null is returned, so callers rely on the name being
    // right. EXPECT is used because ASSERT needs a function returning void.
    T* widget = parent->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

void clickOk(QDialog& dialog)
{
    // Pressing the real button sends the input through the dialog's own validation, which calling
    // accept() from here could bypass.
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// Acts on the modal dialog once its event loop runs.
void whenModal(std::function<void(QDialog&)> act)
{
    // A zero timer fires when an event loop next runs, which is the modal dialog's own loop if the
    // caller opens it right after this. The action must end by closing the dialog, or the opening
    // call keeps waiting.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

}  // namespace

TEST(ScaleDialog, PercentageWithProportionsMovesBothEdits)
{
    MessageRecorder messages;
    // Unit 1 means percentages and unit 0 pixels; the other two numbers are the present width and
    // height.
    XDialogScale dialog(nullptr, 1, 400, 300);
    auto* horizontal = child<QLineEdit>(&dialog, "horizontal");
    auto* vertical = child<QLineEdit>(&dialog, "vertical");
    EXPECT_EQ(horizontal->text(), "100");
    EXPECT_EQ(vertical->text(), "100");

    horizontal->setText("50");
    EXPECT_EQ(vertical->text(), "50");
    // While editing, the members hold pixels: 50 percent of 400 x 300 is 200 x 150.
    EXPECT_EQ(dialog.m_nNewWidth, 200);
    EXPECT_EQ(dialog.m_nNewHeight, 150);

    clickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nUnit, 1);
    // After OK in percentage mode the same members hold percentages, so the caller has to scale
    // them: 50 * 400 / 100 = 200. In pixel mode they are the final size.
    EXPECT_EQ(dialog.m_nNewWidth * 400 / 100, 200);
    EXPECT_EQ(dialog.m_nNewHeight * 300 / 100, 150);
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST(ScaleDialog, PixelsFollowTheRatioAndTheBoxTakesTheCurrentSize)
{
    MessageRecorder messages;
    XDialogScale dialog(nullptr, 0, 400, 300);
    auto* horizontal = child<QLineEdit>(&dialog, "horizontal");
    auto* vertical = child<QLineEdit>(&dialog, "vertical");
    auto* constrain = child<QCheckBox>(&dialog, "constrain");
    EXPECT_EQ(horizontal->text(), "400");

    // The ratio 400 / 300 works in both directions: width 200 gives height 150, and height 60
    // gives width 80.
    horizontal->setText("200");
    EXPECT_EQ(vertical->text(), "150");
    vertical->setText("60");
    EXPECT_EQ(horizontal->text(), "80");

    // The constraint is on at first, so this click releases it.
    constrain->click();
    horizontal->setText("100");
    EXPECT_EQ(vertical->text(), "60") << "without the constraint the other edit stays";
    // Switching the constraint on again takes the ratio from the edits as they stand, 100 to 60,
    // and not from the original image. Width 300 then gives 300 * 60 / 100 = 180.
    constrain->click();
    EXPECT_DOUBLE_EQ(dialog.m_dRatio, 100.0 / 60.0);
    horizontal->setText("300");
    EXPECT_EQ(vertical->text(), "180");

    clickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nUnit, 0);
    EXPECT_EQ(dialog.m_nNewWidth, 300);
    EXPECT_EQ(dialog.m_nNewHeight, 180);
    EXPECT_EQ(dialog.m_bConstrain, 1);
}

TEST(ScaleDialog, SwitchingUnitsShowsPixelsOrPercentages)
{
    XDialogScale dialog(nullptr, 0, 400, 300);
    auto* horizontal = child<QLineEdit>(&dialog, "horizontal");
    auto* vertical = child<QLineEdit>(&dialog, "vertical");
    // With proportions kept the size becomes 100 x 75, which is 25 percent of 400 x 300 on both
    // axes. Switching back must restore those pixels and not the original size.
    horizontal->setText("100");
    child<QRadioButton>(&dialog, "percentage")->click();
    EXPECT_EQ(horizontal->text(), "25");
    EXPECT_EQ(vertical->text(), "25");
    child<QRadioButton>(&dialog, "pixels")->click();
    EXPECT_EQ(horizontal->text(), "100");
    EXPECT_EQ(vertical->text(), "75");
}

TEST(ScaleDialog, AZeroWidthOrHeightIsRefused)
{
    struct Case {
        int unit;
        const char* edit;
        const char* text;
    };
    for (const Case& c :
         {Case{1, "horizontal", "0"}, Case{0, "horizontal", "0"}, Case{0, "vertical", "0"}, Case{1, "vertical", "0"},
          Case{0, "horizontal", "abc"}, Case{0, "vertical", ""}, Case{0, "horizontal", "70000"}}) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.edit << " " << c.text);
        MessageRecorder messages;
        XDialogScale dialog(nullptr, c.unit, 400, 300);
        // With the constraint released, the other edit keeps its valid starting value, so the one
        // bad edit is the sole cause of the refusal.
        child<QCheckBox>(&dialog, "constrain")->click();
        child<QLineEdit>(&dialog, c.edit)->setText(c.text);
        clickOk(dialog);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // This must stop the test on failure, since the next line reads the first request.
        ASSERT_EQ(messages.ids(), QList<uint32_t>{kEnterIntegerInRange});
        EXPECT_EQ(messages.requests()[0].text, "Please enter an integer between 1 and 65535.");
    }
}

TEST(ScaleDialog, AZeroSizeLeavesTheKeptRatioUsable)
{
    XDialogScale dialog(nullptr, 0, 400, 300);
    auto* horizontal = child<QLineEdit>(&dialog, "horizontal");
    auto* vertical = child<QLineEdit>(&dialog, "vertical");
    auto* constrain = child<QCheckBox>(&dialog, "constrain");
    horizontal->setText("0");
    EXPECT_EQ(vertical->text(), "0");
    // Off and on again would take a new ratio from 0 by 0, which has no usable value. The earlier
    // 400 / 300 has to stay, so that 200 still gives 150 and 30 gives 40.
    constrain->click();
    constrain->click();
    EXPECT_DOUBLE_EQ(dialog.m_dRatio, 400.0 / 300.0);
    horizontal->setText("200");
    EXPECT_EQ(vertical->text(), "150");
    vertical->setText("30");
    EXPECT_EQ(horizontal->text(), "40");
}

TEST(ScaleDialog, AnEmptyImageGivesARatioOfOne)
{
    // Both sizes are raised to 1, which keeps the ratio and later percentages free of division by
    // zero.
    XDialogScale dialog(nullptr, 0, 0, 0);
    EXPECT_EQ(dialog.m_nOrigWidth, 1);
    EXPECT_EQ(dialog.m_nOrigHeight, 1);
    EXPECT_DOUBLE_EQ(dialog.m_dRatio, 1.0);
}

TEST(ChangeResolutionDialog, OnlyAPositiveIntegerIsTaken)
{
    // "12x" is in the list because the whole text must be a number; reading just the leading 12
    // would be wrong.
    for (const char* text : {"0", "-5", "abc", "", "12x"}) {
        SCOPED_TRACE(text);
        MessageRecorder messages;
        XDialogChangeResolution dialog(96, 72);
        child<QLineEdit>(&dialog, "resolution")->setText(text);
        clickOk(dialog);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(messages.ids(), QList<uint32_t>{kInvalidResolution});
        // A refused entry leaves both resolutions as they were passed in. They differ on purpose,
        // so a mix-up of the axes would show.
        EXPECT_EQ(dialog.m_nHorzResolution, 96);
        EXPECT_EQ(dialog.m_nVertResolution, 72);
    }
    MessageRecorder messages;
    XDialogChangeResolution dialog(96, 72);
    auto* edit = child<QLineEdit>(&dialog, "resolution");
    // One edit serves both axes: it starts with the horizontal value, and OK writes the entered
    // number to both members.
    EXPECT_EQ(edit->text(), "96");
    edit->setText("300");
    clickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nHorzResolution, 300);
    EXPECT_EQ(dialog.m_nVertResolution, 300);
    EXPECT_TRUE(messages.requests().isEmpty());
}

// The table under test is a global and its saved form lives in the user settings, so the fixture
// resets both before a test and the table once more afterwards. Without that, one test's choices
// would become the next one's starting state.
class BlackWhiteDialog : public testing::Test {
protected:
    void SetUp() override
    {
        // An in-memory store starts without values, which the check for a missing "BW0" needs, and
        // keeps the tests away from real settings.
        platform::setUserSettings(platform::SettingsStore::inMemory());
        g_BlackWhiteTable = BlackWhiteTable{};
    }
    void TearDown() override { g_BlackWhiteTable = BlackWhiteTable{}; }

    static std::array<bool, 16> whites(QDialog& dialog)
    {
        std::array<bool, 16> white{};
        for (int i = 0; i < 16; ++i) {
            white[size_t(i)] = child<QRadioButton>(&dialog, QStringLiteral("white%1").arg(i))->isChecked();
            // Besides collecting the white buttons, this verifies that exactly one of the two
            // buttons in a row is checked.
            EXPECT_NE(white[size_t(i)], child<QRadioButton>(&dialog, QStringLiteral("black%1").arg(i))->isChecked());
        }
        return white;
    }
    // White by default are the entries 7, 8, 10, 11, 14 and 15. Light grey (8) therefore turns
    // white and pure red (9) black.
    static constexpr std::array<bool, 16> kDefaultWhites{false, false, false, false, false, false, false, true,
                                                         true,  false, true,  true,  false, false, true,  true};
};

TEST(BlackWhiteCell, FillsItsAreaWithItsColourInsideThePen)
{
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        BWCell cell(i);
        // The centre of a 28 x 14 cell is (14, 7) and its opposite corners are (0, 0) and (27,
        // 13). These coordinates assume one image pixel per widget unit.
        cell.resize(28, 14);
        const QImage picture = cell.grab().toImage();
        EXPECT_EQ(picture.pixel(14, 7), kBlackWhiteColors[size_t(i)]);
        EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(picture.pixel(27, 13), qRgb(0, 0, 0));
    }
    EXPECT_EQ(kBlackWhiteColors[9], qRgb(255, 0, 0));
    EXPECT_EQ(kBlackWhiteColors[8], qRgb(192, 192, 192));
}

TEST_F(BlackWhiteDialog, ResetShowsTheDefaultsWithoutStoringThem)
{
    // An all-white table differs from the defaults in ten places, so the effect of the reset is
    // visible.
    g_BlackWhiteTable.entries.fill(1);
    XDialogBlackWhite dialog;
    EXPECT_EQ(whites(dialog), (std::array<bool, 16>{true, true, true, true, true, true, true, true, true, true, true,
                                                    true, true, true, true, true}));
    child<QPushButton>(&dialog, "reset")->click();
    EXPECT_EQ(whites(dialog), kDefaultWhites);
    // Reset moves the buttons alone. The dialog's own copy and the global table keep the value 1,
    // because nothing has been confirmed by OK.
    EXPECT_EQ(dialog.m_nBlackWhite[0], 1);
    EXPECT_EQ(g_BlackWhiteTable.entries[0], 1);
}

TEST_F(BlackWhiteDialog, CancelLeavesTheTableAndOkSavesIt)
{
    // A change is made before cancelling, so the test shows that it is discarded and not merely
    // that nothing happened.
    whenModal([](QDialog& dialog) {
        EXPECT_EQ(whites(dialog), kDefaultWhites);
        child<QRadioButton>(&dialog, "white0")->click();
        dialog.reject();
    });
    EXPECT_FALSE(ChooseBlackWhiteTable());
    EXPECT_EQ(g_BlackWhiteTable.entries, BlackWhiteTable{}.entries);
    EXPECT_FALSE(platform::userSettings().hasValue("ColorTable", "BW0"));

    // Entry 0 goes from black to white and entry 15 from white to black, so both directions are
    // covered.
    whenModal([](QDialog& dialog) {
        child<QRadioButton>(&dialog, "white0")->click();
        child<QRadioButton>(&dialog, "black15")->click();
        clickOk(dialog);
    });
    EXPECT_TRUE(ChooseBlackWhiteTable());
    EXPECT_EQ(g_BlackWhiteTable.entries[0], 1);
    EXPECT_EQ(g_BlackWhiteTable.entries[15], 0);
    EXPECT_EQ(g_BlackWhiteTable.entries[7], 1);
    EXPECT_EQ(platform::userSettings().readInt("ColorTable", "BW0", -1), 1);
    EXPECT_EQ(platform::userSettings().readInt("ColorTable", "BW15", -1), 0);
    // Entry 9 was not touched, yet it reads 0 and not the fallback -1: saving writes unchanged
    // entries too.
    EXPECT_EQ(platform::userSettings().readInt("ColorTable", "BW9", -1), 0);
}

TEST(CheckColorDialog, ShowsThreeDigitBytesAndEndsWithTheChosenButton)
{
    // The value 5 needs padding to "005", while 128 and 255 already have three digits.
    XDialogCheckColor dialog(qRgb(5, 128, 255));
    EXPECT_EQ(child<QLabel>(&dialog, "red")->text(), "005");
    EXPECT_EQ(child<QLabel>(&dialog, "green")->text(), "128");
    EXPECT_EQ(child<QLabel>(&dialog, "blue")->text(), "255");
    EXPECT_EQ(dialog.m_wndSwatch->palette().color(QPalette::Window), QColor(5, 128, 255));

    child<QPushButton>(&dialog, "changeColor")->click();
    // The result code tells the caller which button ended the dialog. The second click works on
    // the same object and replaces that code.
    EXPECT_EQ(dialog.result(), XDialogCheckColor::kChangeColor);
    child<QPushButton>(&dialog, "close")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

namespace {

std::unique_ptr<XImage> attributesImage(int fileType)
{
    auto image = std::make_unique<XImage>();
    platform::LibraryBitmap bitmap(30, 20, 24);
    // Thirty different values in the first row give the colour count of 30 that the dialog is
    // expected to show.
    for (int x = 0; x < 30; ++x)
        bitmap.setPixelIndex(x, 0, uint32_t(x));
    image->m_pBitmap = std::make_unique<platform::LibraryBitmap>(std::move(bitmap));
    image->UpdateInfo();
    image->m_nXResolution = 96;
    image->m_nYResolution = 72;
    image->m_nFileType = fileType;
    // An attached source file lets the tests see whether a change of resolution detaches it.
    image->m_pAttachment = std::make_shared<XFile>();
    image->m_bHasAttachment = true;
    return image;
}

}  // namespace

TEST(ImageAttributesDialog, ShowsTheImageAndRefusesResolutionsWhereFormatsHaveNone)
{
    // For these types the button answers with a message and opens no dialog, so no whenModal
    // action is queued here.
    for (int type : {int(IFT_GIF), int(IFT_CUR), int(IFT_ICO)}) {
        SCOPED_TRACE(type);
        MessageRecorder messages;
        auto image = attributesImage(type);
        // The dialog works on the image through a plain pointer. The image is declared first and
        // so outlives it.
        XDialogImageAttributes dialog(image.get());
        EXPECT_EQ(child<QLabel>(&dialog, "width")->text(), "30");
        EXPECT_EQ(child<QLabel>(&dialog, "height")->text(), "20");
        EXPECT_EQ(child<QLabel>(&dialog, "colors")->text(), "30");
        child<QPushButton>(&dialog, "changeResolution")->click();
        EXPECT_EQ(messages.ids(), QList<uint32_t>{kNoResolutionSettings});
        EXPECT_EQ(image->m_nXResolution, 96);
        EXPECT_TRUE(image->m_bHasAttachment);
        EXPECT_FALSE(dialog.m_bResolutionChanged);
    }
}

TEST(ImageAttributesDialog, ANewResolutionReachesTheImageAndDropsItsSourceFile)
{
    MessageRecorder messages;
    auto image = attributesImage(IFT_BMP);
    XDialogImageAttributes dialog(image.get());
    EXPECT_EQ(child<QLabel>(&dialog, "horizontalResolution")->text(), "96");
    EXPECT_EQ(child<QLabel>(&dialog, "verticalResolution")->text(), "72");

    // Queued before the click, because the click runs the nested resolution dialog and returns
    // after it has closed.
    whenModal([](QDialog& resolution) {
        EXPECT_EQ(child<QLineEdit>(&resolution, "resolution")->text(), "96");
        child<QLineEdit>(&resolution, "resolution")->setText("300");
        clickOk(resolution);
    });
    child<QPushButton>(&dialog, "changeResolution")->click();
    EXPECT_TRUE(messages.requests().isEmpty());
    EXPECT_EQ(image->m_nXResolution, 300);
    EXPECT_EQ(image->m_nYResolution, 300);
    // The new value has to reach the bitmap as well as the image's own members, and the labels
    // must follow without reopening the dialog.
    EXPECT_EQ(image->m_pBitmap->xResolution(), 300);
    EXPECT_EQ(child<QLabel>(&dialog, "horizontalResolution")->text(), "300");
    EXPECT_EQ(child<QLabel>(&dialog, "verticalResolution")->text(), "300");
    // The attached file still describes the old resolution, so the image may no longer count as
    // identical to it.
    EXPECT_FALSE(image->m_bHasAttachment);
    EXPECT_TRUE(dialog.m_bResolutionChanged);
}

TEST(ImageAttributesDialog, TheSameResolutionChangesNothing)
{
    auto image = attributesImage(IFT_JPG);
    // Both axes must start at 96. OK hands one number to both, so a vertical value of 72 would
    // count as a change even with the edit untouched.
    image->m_nYResolution = 96;
    XDialogImageAttributes dialog(image.get());
    whenModal([](QDialog& resolution) { clickOk(resolution); });
    child<QPushButton>(&dialog, "changeResolution")->click();
    EXPECT_TRUE(image->m_bHasAttachment);
    EXPECT_FALSE(dialog.m_bResolutionChanged);
}
