/*
 * Tests the My Work settings dialog on its own and then, through it, the move of a loaded store to
 * another folder. The first fixture builds dialogs straight from options, pane colours and
 * settings and reads back what accepting them leaves. The second writes a real store into a
 * temporary folder, loads it, and drives the dialog by callbacks instead of a user: one picks the
 * folder, another may replace the copying. Moves are judged by the files in both folders, the
 * saved folder setting, the store's own paths and the recorded messages.
 */
#include "shell/mywork/MyWorkSettingsCommand.h"
#include "shell/mywork/MyWorkStoreMove.h"
#include "shell/mywork/XDialogMyWorkDataFolder.h"
#include "shell/mywork/XMyWorkStore.h"

#include "common/FolderCopier.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ColorButton.h"
#include "settings/ApplicationGlobals.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Three different values, so that a colour landing in the wrong option shows up.
const XDialogSettingsMyWork::PaneColors kPane{0x112233, 0x445566, 0x778899};

class MyWorkSettingsDialog : public ::testing::Test {
protected:
    std::unique_ptr<platform::SettingsStore> settings = platform::SettingsStore::inMemory();
    MyWorkOptions options;
};

TEST_F(MyWorkSettingsDialog, WithoutCustomHeaderColoursOkStoresThePanesThemeColours)
{
    // With 0 here the colour buttons are hidden, and accepting puts the pane's colours into the
    // options. The test asks isVisibleTo() because the dialog itself is not shown, so isVisible()
    // would be false in either state.
    options.customizeHeader = 0;
    XDialogSettingsMyWork dialog(options, "/nowhere", kPane, true, *settings);
    EXPECT_FALSE(dialog.ui().headerColor1->isVisibleTo(&dialog));
    dialog.accept();
    EXPECT_EQ(dialog.Options().headerColor1, kPane.colorA);
    EXPECT_EQ(dialog.Options().headerColor2, kPane.colorB);
    EXPECT_EQ(dialog.Options().textColor, kPane.text);
}

TEST_F(MyWorkSettingsDialog, UntickingAutoSaveUnticksMoveToTopButTickingDoesNotTickIt)
{
    XDialogSettingsMyWork dialog(options, "/nowhere", kPane, true, *settings);
    ASSERT_TRUE(dialog.ui().moveChangeToTop->isChecked());
    // click() also emits clicked(), as a user's click does, which setChecked() would not. The
    // first click takes the second box down with it; the next one brings back only the box
    // clicked.
    dialog.ui().autoSaveChanges->click();
    EXPECT_FALSE(dialog.ui().moveChangeToTop->isChecked());
    dialog.ui().autoSaveChanges->click();
    EXPECT_TRUE(dialog.ui().autoSaveChanges->isChecked());
    EXPECT_FALSE(dialog.ui().moveChangeToTop->isChecked());
}

TEST_F(MyWorkSettingsDialog, ResetGivesTheDefaultsAndThePanesColours)
{
    // The values are positional, so a field added to MyWorkOptions in between shifts the rest.
    // None equals the value expected after the reset at the same position (900 against 500, 150
    // against 100), so a control that the reset forgets is noticed.
    options = {0, 0, 1, 0, 0, 0, 0, 0, 900, 150, 2, 2, 0, 1, 0x10, 0x20, 0x30, 0x40};
    XDialogSettingsMyWork dialog(options, "/nowhere", kPane, true, *settings);
    ASSERT_TRUE(dialog.ui().headerColor1->isVisibleTo(&dialog));
    dialog.OnReset();
    EXPECT_FALSE(dialog.ui().headerColor1->isVisibleTo(&dialog));
    dialog.accept();
    MyWorkOptions expected;
    expected.headerColor1 = kPane.colorA;
    expected.headerColor2 = kPane.colorB;
    expected.textColor = kPane.text;
    const MyWorkOptions& got = dialog.Options();
    // The defaults are spelled out as numbers, so a default changed in MyWorkOptions fails here
    // too. Colours are cast so that all fit one table, and a failure gives the position: "value 8"
    // is warningPoint.
    const std::pair<int32_t, int32_t> values[] = {
        {got.autoSaveCapture, 1},
        {got.autoSavePaste, 1},
        {got.autoSaveOpen, 0},
        {got.autoSaveChanges, 1},
        {got.confirmDelete, 1},
        {got.moveChangeToTop, 1},
        {got.showImageIndex, 1},
        {got.displayWarning, 1},
        {got.warningPoint, 500},
        {got.imageHeight, 100},
        {got.imageAlign, 0},
        {got.exitOption, 0},
        {got.gradient, 1},
        {got.customizeHeader, 0},
        {int32_t(got.activeColor), 255},
        {int32_t(got.headerColor1), int32_t(kPane.colorA)},
        {int32_t(got.headerColor2), int32_t(kPane.colorB)},
        {int32_t(got.textColor), int32_t(kPane.text)},
    };
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(values[i].first, values[i].second) << "value " << i;
}

TEST_F(MyWorkSettingsDialog, DataFolderIsHiddenUntilTheStoreHasLoaded)
{
    // The fourth argument says whether the store has loaded; it is the only difference between the
    // two dialogs.
    XDialogSettingsMyWork loading(options, "/nowhere", kPane, false, *settings);
    EXPECT_FALSE(loading.ui().dataFolder->isVisibleTo(&loading));
    XDialogSettingsMyWork loaded(options, "/nowhere", kPane, true, *settings);
    EXPECT_TRUE(loaded.ui().dataFolder->isVisibleTo(&loaded));
}

// A loaded store of three records in "<temp>/old/ImageDB", with a hidden
// file of the user beside them.
class MyWorkStoreMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store's folder sits one level below "old" because a move takes a parent folder and
        // puts "ImageDB" under it.
        storeFolder = dir.filePath("old/ImageDB");
        ASSERT_TRUE(QDir().mkpath(storeFolder));
        QByteArray records;
        for (int id = 3; id >= 1; --id) {
            const QString stem = storeFolder + u'/' + QString::number(id);
            QImage(40, 30, QImage::Format_RGB32).save(stem + ".jpg", "JPEG");
            QFile document(stem + ".qvd");
            ASSERT_TRUE(document.open(QIODevice::WriteOnly));
            document.write("qvd " + QByteArray::number(id));
            // arg() replaces every occurrence of the lowest marker left, so the id fills all the
            // %1 places at once and the time then fills both %2 places.
            records += QStringLiteral("<RE><a>%1</a><b>%2</b><c>%1.qvd</c><d>%1.jpg</d><e>Shot %1</e><f>%2</f></RE>")
                           .arg(id)
                           .arg(qint64(now - 60 * id))
                           .toUtf8();
        }
        QFile index(storeFolder + "/ImageDB.XML");
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("<DB><a>0</a><c>3</c>" + records + "</DB>");
        index.close();
        QFile hidden(storeFolder + "/.notes");
        ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
        hidden.write("mine");
        hidden.close();
        // Taken before the store loads and later compared with the folder after a refused or
        // failed move, so loading must not add or remove a file either. It holds eight names:
        // three pairs, the index and ".notes".
        storeFiles = Files(storeFolder);
        store = std::make_unique<XMyWorkStore>(*settings, options, nullptr, [this] { return now; });
        store->LoadMyWork(storeFolder);
    }

    // Paths are relative so that lists from two folders can be compared, and sorted because
    // QDirIterator promises no order. Hidden files are asked for explicitly, or ".notes" would be
    // missing.
    static QStringList Files(const QString& folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    // Runs the settings dialog, whose "Data Folder" chooses dataFolder, and
    // cancels it.
    void MoveThroughTheDialog(const QString& dataFolder, XDialogSettingsMyWork::FolderCopy copy = {})
    {
        // The callback takes the place of showing the dialog. It returns Rejected, so a move that
        // the tests see has taken effect although the dialog was cancelled.
        RunMyWorkSettings(*store, options, *settings, kPane, nullptr, [&](XDialogSettingsMyWork& dialog) {
            dialog.SetDataFolderPrompt([&](QWidget*, const QString& folder) -> std::optional<QString> {
                EXPECT_EQ(folder, storeFolder);
                return dataFolder;
            });
            // With the default empty function the real copying runs; a test that passes its own
            // decides what is copied and whether that counts as success.
            dialog.SetFolderCopy(std::move(copy));
            dialog.OnDataFolder();
            return int(QDialog::Rejected);
        });
    }

    QTemporaryDir dir;
    QString storeFolder;
    QStringList storeFiles;
    time_t now = 1780000000;
    std::unique_ptr<platform::SettingsStore> settings = platform::SettingsStore::inMemory();
    MyWorkOptions options;
    platform::MessageRecorder messages;
    // Declared last and so destroyed first, while the settings and options it was given still
    // exist.
    std::unique_ptr<XMyWorkStore> store;
};

TEST_F(MyWorkStoreMoveTest, AMoveTakesExactlyTheStoresFilesAndLeavesTheUsersHiddenFile)
{
    // The user picks "new", and both the files and the saved setting are expected at
    // "new/ImageDB".
    const QString target = dir.filePath("new/ImageDB");
    MoveThroughTheDialog(dir.filePath("new"));
    QStringList moved = storeFiles;
    moved.removeAll(".notes");
    EXPECT_EQ(Files(target), moved);
    EXPECT_EQ(Files(storeFolder), QStringList{".notes"});
    EXPECT_EQ(LoadMyWorkFolder(*settings), target);
    EXPECT_EQ(store->GetMyWorkFolder(), target);
    // The loaded records must follow the move: a path still pointing into the old folder would
    // name a file that is gone.
    for (int i = 0; i < store->GetGroupCount(XMyWorkStore::Today); ++i)
        EXPECT_TRUE(QFile::exists(store->group(XMyWorkStore::Today).GetAt(i)->GetDocumentPath())) << i;
    // The user hears what stayed behind.
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.requests()[0].text.contains(storeFolder));
}

TEST_F(MyWorkStoreMoveTest, ChoosingTheStoresParentMovesNothing)
{
    // "old" plus "ImageDB" is where the store already is, so this is no move: no setting is
    // written and nothing is said.
    MoveThroughTheDialog(dir.filePath("old"));
    EXPECT_EQ(Files(storeFolder), storeFiles);
    EXPECT_FALSE(HasMyWorkFolder(*settings));
    EXPECT_EQ(store->GetMyWorkFolder(), storeFolder);
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(MyWorkStoreMoveTest, AFailedCopyChangesNothingRemovesThePartialCopyAndTellsTheUser)
{
    bool movingFlagged = false;
    // Copies one file and then reports failure, which leaves a partial target to be cleared away.
    // It also notes the moving flag, which has to be up during the copy and down again afterwards.
    MoveThroughTheDialog(dir.filePath("new"), [&](const QString& source, const QString& target) {
        movingFlagged = g_bMovingMyWork;
        QFile::copy(source + "/1.qvd", target + "/1.qvd");
        return false;
    });
    EXPECT_TRUE(movingFlagged);
    EXPECT_FALSE(g_bMovingMyWork);
    EXPECT_EQ(Files(storeFolder), storeFiles);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("new/ImageDB")));
    EXPECT_FALSE(HasMyWorkFolder(*settings));
    EXPECT_EQ(store->GetMyWorkFolder(), storeFolder);
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.requests()[0].text.contains(storeFolder));
}

TEST_F(MyWorkStoreMoveTest, RefusedFoldersAreNamedAndTheDialogKeepsItsChoice)
{
    const QString install = dir.filePath("program");
    const QString occupied = dir.filePath("occupied");
    const QString sibling = storeFolder + "2";
    ASSERT_TRUE(QDir().mkpath(install + "/lib"));
    ASSERT_TRUE(QDir().mkpath(occupied + "/ImageDB"));
    ASSERT_TRUE(QDir().mkpath(sibling));
    QFile other(occupied + "/ImageDB/ImageDB.XML");
    // An empty file of this name is enough to make the folder count as taken by another store.
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    struct Case {
        QString chosen;
        QString named;
    };
    // Each case pairs the folder picked with the text the message must contain. For "program/lib"
    // that is the program folder above it, and for "occupied" the "ImageDB" inside it.
    const Case refused[] = {
        {storeFolder, "current data folder"},
        {storeFolder + "/sub", "current data folder"},
        {install, install},
        {install + "/lib", install},
        {"/proc", "/proc"},
        {occupied, occupied + "/ImageDB"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.chosen.toStdString());
        QDir().mkpath(c.chosen);
        // The browser is set for the class, not for one dialog, and the lambda refers to this
        // round's case. It is therefore cleared at the end, before the cases go out of scope.
        XDialogMyWorkDataFolder::SetFolderBrowser([&](QWidget*, const QString&) { return c.chosen; });
        // After an earlier change, so that the store itself is a new choice.
        XDialogMyWorkDataFolder dialog(sibling, storeFolder, install);
        messages.clear();
        dialog.OnChangeFolder();
        EXPECT_EQ(dialog.NewFolder(), sibling);
        ASSERT_EQ(messages.requests().size(), 1);
        EXPECT_TRUE(messages.requests()[0].text.contains(c.named));
    }
    // A folder whose name merely begins like the store's is another folder.
    EXPECT_EQ(RefuseDataFolder(sibling, storeFolder, install), QString());
    // The store's parent is allowed, since choosing it merely leaves the store where it is.
    EXPECT_EQ(RefuseDataFolder(dir.filePath("old"), storeFolder, install), QString());
    XDialogMyWorkDataFolder::SetFolderBrowser({});
}

TEST_F(MyWorkStoreMoveTest, DefaultFolderMovesTheStoreToTheUsersDataFolder)
{
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    // Set before the dialog is asked for its default, so that the default lies in the temporary
    // folder and not in the real data folder of whoever runs the test.
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    XDialogMyWorkDataFolder dialog(storeFolder, storeFolder, QString());
    dialog.OnDefaultFolder();
    EXPECT_EQ(dialog.NewFolder(), dir.filePath("data/Zelmo/Quorvane"));
    MoveThroughTheDialog(dialog.NewFolder());
    EXPECT_EQ(store->GetMyWorkFolder(), dir.filePath("data/Zelmo/Quorvane/ImageDB"));
    EXPECT_TRUE(QFile::exists(dir.filePath("data/Zelmo/Quorvane/ImageDB/ImageDB.XML")));
    qputenv("XDG_DATA_HOME", oldDataHome);
}

TEST_F(MyWorkStoreMoveTest, OkTakesTheOptionsAndHoldsTheHeightToItsRange)
{
    // accept() gathers the controls into the dialog's options, and the returned Accepted makes
    // them count. The 500 typed for the height is expected back as 100.
    RunMyWorkSettings(*store, options, *settings, kPane, nullptr, [](XDialogSettingsMyWork& dialog) {
        dialog.ui().imageHeight->setText("500");
        dialog.ui().confirmDelete->setChecked(false);
        dialog.accept();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(options.imageHeight, 100);
    EXPECT_EQ(options.confirmDelete, 0);
    // Read into a fresh object, to show that the choice reached the settings and not just the
    // options in memory.
    MyWorkOptions stored;
    stored.load(*settings);
    EXPECT_EQ(stored.confirmDelete, 0);
}

}  // namespace
