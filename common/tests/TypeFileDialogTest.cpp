/*
 * These tests drive the save dialog that remembers the chosen file type. The starting type comes
 * from the extension of the proposed name, or failing that from g_FileDialogState.lastSave;
 * picking a type in the list writes that value back and sets the suffix for names typed without
 * one. Types are counted from 1, while the combo box counts from 0. The dialog's child widgets are
 * found by object name, so those names are part of what the tests rely on.
 */
#include "common/TypeFileDialog.h"

#include "common/FileDialogs.h"
#include "settings/FileDialogState.h"
#include "settings/RunSettings.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Pairs of description and patterns, each part ended by a bar. The order gives the type numbers
// the tests expect: 1 for qvd, 2 for png and 3 for jpg.
const QString kFilter = QStringLiteral(
    "Quorvane Doc (*.qvd)|*.qvd|PNG Format (*.png)|*.png|"
    "JPG Format (*.jpg;*.jpeg)|*.jpg;*.jpeg|");

// The remembered type is global, so it is saved before each test and put back after it, even when
// an ASSERT ends the test early.
class TypeFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override { m_savedLastSave = g_FileDialogState.lastSave; }
    void TearDown() override { g_FileDialogState.lastSave = m_savedLastSave; }

    int32_t m_savedLastSave = 0;
};

// As the user picks a type in the list.
void chooseType(QFileDialog& dialog, int index)
{
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(index);
    // Setting the index from code does not emit the activated signals, which Qt reserves for a
    // choice by the user, so they are sent by hand.
    emit types->activated(index);
    emit types->textActivated(types->itemText(index));
}

}  // namespace

TEST(TypeFileDialogStart, ExtensionPicksTheFirstMatchingPairElseTheRememberedType)
{
    // The number 7 is the remembered type and comes back whenever no pair matches. A dot in a
    // folder name is no extension. In the last two rows the PNG pair is not reached or not whole:
    // an empty description ends the list, and a description without patterns does not count.
    const struct {
        const char* name;
        const char* filter;
        int expected;
    } cases[] = {
        {"Shot.PNG", "BMP Format (*.bmp)|*.bmp|PNG Format (*.png)|*.png|", 2},
        {"photo.jpeg", "Quorvane Doc (*.qvd)|*.qvd|PNG Format (*.png)|*.png|JPG Format (*.jpg;*.jpeg)|*.jpg;*.jpeg|",
         3},
        {"/home/u/a.b/Shot", "BMP Format (*.bmp)|*.bmp|", 7},
        {"Shot", "BMP Format (*.bmp)|*.bmp|", 7},
        {"Shot.xyz", "BMP Format (*.bmp)|*.bmp|", 7},
        {"Shot.png", "BMP Format (*.bmp)|*.bmp||*.png|PNG Format (*.png)|*.png|", 7},
        {"Shot.png", "BMP Format (*.bmp)|*.bmp|PNG Format (*.png)|", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTypeFileDialog::StartType(QString::fromUtf8(c.name), QString::fromUtf8(c.filter), 7), c.expected)
            << c.name << " with " << c.filter;
}

TEST_F(TypeFileDialogTest, OpensWithTheNamesTypeOrTheOneChosenLast)
{
    // Type 3 is remembered, but the first dialog must still start with 2, because the extension in
    // Shot.PNG wins.
    g_FileDialogState.lastSave = 3;
    {
        CTypeFileDialog dialog(false, QStringLiteral(".qvd"), QStringLiteral("Shot.PNG"), kFilter);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog)) << "type changes must be seen";
        EXPECT_EQ(dialog.GetStartType(), 2);
        EXPECT_EQ(dialog.selectedNameFilter(), "PNG Format (*.png)");
        EXPECT_EQ(dialog.GetFilterString(), kFilter);
    }
    CTypeFileDialog dialog(false, QStringLiteral(".qvd"), QStringLiteral("Shot"), kFilter);
    EXPECT_EQ(dialog.selectedNameFilter(), "JPG Format (*.jpg *.jpeg)");
    // The suffix is the first pattern of the chosen type, not the .qvd passed to the constructor.
    EXPECT_EQ(dialog.defaultSuffix(), "jpg");
}

TEST_F(TypeFileDialogTest, ChosenTypeIsRememberedAndGivesTheSuffix)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    g_FileDialogState.lastSave = 0;
    CTypeFileDialog dialog(false, QStringLiteral(".qvd"), dir.filePath(QStringLiteral("Shot.qvd")), kFilter);
    EXPECT_EQ(dialog.selectedNameFilter(), "Quorvane Doc (*.qvd)");
    dialog.show();
    // Index 1 in the combo box is type 2, the PNG pair.
    chooseType(dialog, 1);
    EXPECT_EQ(g_FileDialogState.lastSave, 2) << "1-based, as stored";

    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameBox, nullptr);
    nameBox->setText(dir.filePath(QStringLiteral("fresh")));
    // QFileDialog makes accept protected, while it is public in QDialog, so the call goes through
    // the base class.
    static_cast<QDialog&>(dialog).accept();
    ASSERT_EQ(dialog.selectedFiles().size(), 1);
    // The typed name had no extension; the suffix of the newly chosen type was added, not that of
    // the proposed Shot.qvd.
    EXPECT_EQ(dialog.selectedFiles().constFirst(), dir.filePath(QStringLiteral("fresh.png")));
}

TEST_F(TypeFileDialogTest, SaveDialogStartsWithTheTypeOfTheProposedName)
{
    g_FileDialogState.lastSave = 0;
    const int32_t savedLowerCase = g_RunSettings.lowerCase;
    // Held at 0 only while the filter and the dialog are built, then restored before the check, so
    // a failure there cannot leave it changed.
    g_RunSettings.lowerCase = 0;
    CTypeFileDialog dialog(false, QStringLiteral(".qvd"), QStringLiteral("Shot.PNG"), BuildSaveFileFilter());
    g_RunSettings.lowerCase = savedLowerCase;
    EXPECT_EQ(dialog.selectedNameFilter(), "PNG Format (*.png)");
}

// A proposed name in a folder that does not exist yet (a fresh Documents
// folder): the dialog shows the nearest folder that exists with the rest of
// the path as the name, Return saves to the whole path, and the folder is
// made once the user has chosen it.
TEST_F(TypeFileDialogTest, ANameInAMissingFolderIsSavedThereAndTheFolderIsMade)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString proposed = dir.filePath(QStringLiteral("Documents/Shots/SHOT0000.JPG"));
    CTypeFileDialog dialog(false, QStringLiteral(".qvd"), proposed, kFilter);
    EXPECT_EQ(dialog.directory().absolutePath(), dir.path());
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameBox, nullptr);
    EXPECT_EQ(nameBox->text(), QStringLiteral("Documents/Shots/SHOT0000.JPG"));

    // DoModal does not return until the dialog closes, so the key press is queued beforehand and
    // arrives once its event loop runs.
    QTimer::singleShot(0, [nameBox] { QTest::keyClick(nameBox, Qt::Key_Return); });
    QString chosen;
    ASSERT_TRUE(dialog.DoModal(chosen));
    EXPECT_EQ(chosen, proposed);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Documents/Shots"))).isDir());
}
