/*
 * Drives the canvas properties, new image and background notice dialogs from code: a test fills in
 * the controls, calls accept() or reject(), then reads the dialog's members and the global
 * settings. Accepted values outlive a dialog in g_NewImageDefaults and g_RunSettings, so the tests
 * reset or restore these globals around their work. Messages that a new image dialog asks for are
 * collected by a MessageRecorder and compared by id and text.
 */
#include "annotation/AnnotationProperty.h"
#include "annotation/BackgroundNoticeDlg.h"
#include "annotation/FileNewDlg.h"
#include "platform/core/MessageRecorder.h"
#include "platform/ui/ColorButton.h"
#include "settings/CaptureSettings.h"
#include "settings/RunSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using platform::MessageRecorder;

namespace {

class CanvasPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The members are set before show(), because the tests expect the controls to present
        // these values once the dialog is shown.
        m_dialog.m_width = 640;
        m_dialog.m_height = 480;
        m_dialog.m_color = 0x0000FF;
    }

    CAnnotationProperty m_dialog;
};

class NewImageDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_NewImageDefaults = NewImageDefaults{};
        // The reset defaults hold resolution 0, which stands for nothing remembered, so a first
        // dialog falls back to this capture resolution and shows 150.
        g_CaptureSettings.captureRes = 150;
        // A picture on the clipboard would replace the default 800 x 600, so each test starts with
        // an empty one.
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // These are process-wide globals; without the reset, a size accepted here would show up in
        // later tests.
        g_NewImageDefaults = NewImageDefaults{};
        g_CaptureSettings = CaptureSettings{};
    }

    MessageRecorder m_messages;
};

}  // namespace

TEST_F(CanvasPropertiesTest, ShowsTheFieldsWithSpinsThatNeverReachZero)
{
    m_dialog.show();
    EXPECT_EQ(m_dialog.WidthSpin().value(), 640);
    EXPECT_EQ(m_dialog.HeightSpin().value(), 480);
    EXPECT_EQ(m_dialog.ColorButton().color(), 0x0000FFu);
    for (QSpinBox* spin : {&m_dialog.WidthSpin(), &m_dialog.HeightSpin()}) {
        EXPECT_EQ(spin->minimum(), 1) << "the command passes 0 as the lower end";
        EXPECT_EQ(spin->maximum(), CAnnotationProperty::kMaxSize);
        EXPECT_FALSE(spin->isGroupSeparatorShown());
        EXPECT_TRUE(spin->isEnabled());
        // QSpinBox clamps a value below its minimum instead of refusing it, so 0 becomes 1.
        spin->setValue(0);
        EXPECT_EQ(spin->value(), 1);
    }
}

TEST_F(CanvasPropertiesTest, OkTakesTheSpinPositionsNotATextBeyondTheRange)
{
    m_dialog.show();
    // Writing into the spin box's inner line edit puts in a text that setValue() would have
    // clamped. 40000 is out of range, so the spin position stays at 640, and that position is what
    // OK stores. The height, set in the normal way, does change to 300.
    QLineEdit* widthText = m_dialog.WidthSpin().findChild<QLineEdit*>();
    ASSERT_NE(widthText, nullptr);
    widthText->setText(QStringLiteral("40000"));
    m_dialog.HeightSpin().setValue(300);
    m_dialog.accept();
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.m_width, 640);
    EXPECT_EQ(m_dialog.m_height, 300);
    EXPECT_EQ(m_dialog.m_autoStretch, 0);
}

TEST_F(CanvasPropertiesTest, AutoStretchDisablesTheSizeControls)
{
    m_dialog.m_autoStretch = 1;
    m_dialog.show();
    EXPECT_TRUE(m_dialog.AutoStretchBox().isChecked());
    EXPECT_FALSE(m_dialog.WidthSpin().isEnabled());
    EXPECT_FALSE(m_dialog.HeightSpin().isEnabled());

    // The first click clears the box and frees the size controls, the second sets it and locks
    // them again, so accept() still stores 1.
    m_dialog.AutoStretchBox().click();
    EXPECT_TRUE(m_dialog.WidthSpin().isEnabled());
    EXPECT_TRUE(m_dialog.HeightSpin().isEnabled());
    m_dialog.AutoStretchBox().click();
    EXPECT_FALSE(m_dialog.WidthSpin().isEnabled());
    EXPECT_FALSE(m_dialog.HeightSpin().isEnabled());
    m_dialog.accept();
    EXPECT_EQ(m_dialog.m_autoStretch, 1);
}

TEST_F(CanvasPropertiesTest, AutomaticColourIsWhite)
{
    m_dialog.show();
    QMenu* palette = m_dialog.ColorButton().popupMenu();
    auto* automatic = palette->findChild<QPushButton*>(QStringLiteral("automatic"));
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(automatic->text(), "Automatic");
    automatic->click();
    // The colour reaches m_color as soon as the palette button is clicked; no accept() comes
    // before this check.
    EXPECT_EQ(m_dialog.m_color, 0xFFFFFFu);
}

TEST_F(NewImageDialogTest, OffersTheLastSizeAndTheCaptureResolutionFirst)
{
    {
        CFileNewDlg dialog;
        dialog.show();
        EXPECT_EQ(dialog.TitleEdit().text(), "Untitled");
        EXPECT_EQ(dialog.WidthEdit().text(), "800");
        EXPECT_EQ(dialog.HeightEdit().text(), "600");
        EXPECT_EQ(dialog.ResolutionEdit().text(), "150");
        dialog.TitleEdit().setText(QStringLiteral("Plan"));
        dialog.WidthEdit().setText(QStringLiteral("1024"));
        dialog.ResolutionEdit().setText(QStringLiteral("300"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.m_title, "Plan");
        EXPECT_EQ(dialog.m_width, 1024);
        EXPECT_EQ(dialog.m_height, 600);
        EXPECT_EQ(dialog.m_resolution, 300);
    }
    EXPECT_TRUE(m_messages.requests().isEmpty());

    // A second dialog shows what the first one stored on accept(). The capture resolution is still
    // 150, so the 300 can only come from the remembered value.
    CFileNewDlg again;
    again.show();
    EXPECT_EQ(again.WidthEdit().text(), "1024");
    EXPECT_EQ(again.ResolutionEdit().text(), "300") << "an accepted resolution wins over the capture resolution";
}

TEST_F(NewImageDialogTest, ClipboardPictureGivesTheSize)
{
    QImage picture(123, 45, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QApplication::clipboard()->setImage(picture);
    CFileNewDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.WidthEdit().text(), "123");
    EXPECT_EQ(dialog.HeightEdit().text(), "45");
    // TearDown resets the settings but not the clipboard, so the picture is removed here.
    QApplication::clipboard()->clear();
}

TEST_F(NewImageDialogTest, BadValueIsReportedOnceAndKeepsTheDialogOpen)
{
    // Each row has a single bad field. Width and height share the limit 10000, while resolution
    // stops at 1000, so 1001 fails there but would pass as a width. An empty text is not a number
    // at all and gets its own message, 61712, instead of the range message 61714.
    const struct {
        const char* width;
        const char* height;
        const char* resolution;
        uint32_t message;
        const char* text;
    } cases[] = {
        {"0", "600", "96", 61714, "Please enter an integer between 1 and 10000."},
        {"800", "10001", "96", 61714, "Please enter an integer between 1 and 10000."},
        {"800", "600", "1001", 61714, "Please enter an integer between 1 and 1000."},
        {"800", "600", "0", 61714, "Please enter an integer between 1 and 1000."},
        {"", "600", "96", 61712, "Please enter an integer."},
    };
    for (const auto& c : cases) {
        // Without this, requests of earlier rows would add up and the count of exactly one would
        // fail from the second row on.
        m_messages.clear();
        CFileNewDlg dialog;
        dialog.show();
        dialog.WidthEdit().setText(QString::fromLatin1(c.width));
        dialog.HeightEdit().setText(QString::fromLatin1(c.height));
        dialog.ResolutionEdit().setText(QString::fromLatin1(c.resolution));
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << c.width << "x" << c.height << " at " << c.resolution;
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(m_messages.requests().size(), 1);
        EXPECT_EQ(m_messages.requests()[0].id, c.message);
        EXPECT_EQ(m_messages.requests()[0].text, QString::fromLatin1(c.text));
        // A refused accept() must leave the defaults untouched, including the fields that were
        // valid in this row.
        EXPECT_EQ(g_NewImageDefaults.width, 800);
        EXPECT_EQ(g_NewImageDefaults.height, 600);
        EXPECT_EQ(g_NewImageDefaults.resolution, 0) << "nothing is remembered";
    }
}

TEST_F(NewImageDialogTest, SizeEditsTakeDigitsOnly)
{
    CFileNewDlg dialog;
    dialog.show();
    dialog.WidthEdit().clear();
    // Simulated key presses pass through the edit's input filtering, which setText() can bypass;
    // the letter and the minus sign are dropped and 123 remains.
    QTest::keyClicks(&dialog.WidthEdit(), QStringLiteral("1a2-3"));
    EXPECT_EQ(dialog.WidthEdit().text(), "123");
}

TEST(BackgroundNotice, OkStoresTheCheckBoxInTheRunSetting)
{
    // This test has no fixture, so it saves the global setting itself and puts it back at the end.
    const int32_t saved = g_RunSettings.showRunInBgMsg;
    g_RunSettings.showRunInBgMsg = 1;
    {
        CBackgroundNoticeDlg notice;
        EXPECT_TRUE(notice.ShowAgainBox().isChecked());
        notice.ShowAgainBox().setChecked(false);
        notice.reject();
        EXPECT_EQ(g_RunSettings.showRunInBgMsg, 1) << "only OK stores it";
    }
    CBackgroundNoticeDlg notice;
    notice.ShowAgainBox().setChecked(false);
    notice.accept();
    EXPECT_EQ(g_RunSettings.showRunInBgMsg, 0);
    g_RunSettings.showRunInBgMsg = saved;
}
