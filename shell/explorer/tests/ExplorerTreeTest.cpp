/*
 * Checks what the explorer tree lists, how deep it reads, what it saves and how it finds paths,
 * using real folders in the fixture's home. A test makes its files first, then the tree, then runs
 * a fill to its end, because the items exist only after that. Expanding an item reads further
 * levels, which several tests use to bring deeper items in. The last test overlaps refreshes and
 * expansions and compares the outcome with one undisturbed fill.
 */
#include "shell/explorer/tests/ExplorerFixture.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString kGroup = QStringLiteral("Explorer");

class ExplorerTree : public ExplorerFixture {};

TEST_F(ExplorerTree, TheDefaultRootsShowTheUserFoldersAndTheVolumes)
{
    makeTree({{"/", true}, {home("vol"), true}});
    fill();
    QTreeWidgetItem* root = m_tree->RootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(m_tree->topLevelItemCount(), 1);
    EXPECT_EQ(root->text(0), m_settings.folders.computerName) << "the loading mark is gone";
    // The fixture also makes a Downloads folder, which has no place among the default roots.
    EXPECT_EQ(texts(root), (QStringList{"Desktop", "Documents", "Pictures", "/", home("vol")}));
    EXPECT_EQ(m_tree->GetItemPath(child(root, "Documents")), home("Documents"));
    EXPECT_EQ(m_tree->GetItemPath(child(root, "/")), "/");
}

// Folders before files, case ignored; only the switched-on formats; hidden
// folders and links to folders are folders too.
TEST_F(ExplorerTree, AFolderListsItsSubfoldersThenItsPicturesOfTheListedFormats)
{
    for (const char* path : {"Documents/Beta", "Documents/alpha", "Documents/.hidden", "Documents/c.png",
                             "Documents/A.bmp", "Documents/notes.txt", "Documents/d.jpeg", "Documents/e.qvd"})
        makeFile(QString::fromLatin1(path));
    ASSERT_TRUE(QFile::link(home("Pictures"), home("Documents/Linked")));

    struct Case {
        std::vector<int> off;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {{}, {".hidden", "alpha", "Beta", "Linked", "A.bmp", "c.png", "d.jpeg", "e.qvd"}},
        {{0, 4, 18}, {".hidden", "alpha", "Beta", "Linked", "c.png"}},
    };
    for (const Case& c : cases) {
        FileDialogState::Formats formats;
        // Starts from all formats on, so nothing switched off by the previous case carries over.
        formats.fill(1);
        for (int format : c.off)
            formats[size_t(format)] = 0;
        m_formats.setTreeViewFormats(formats);
        makeTree();
        fill();
        QTreeWidgetItem* documents = child(m_tree->RootItem(), "Documents");
        EXPECT_EQ(texts(documents), c.expected);
        EXPECT_EQ(m_tree->GetItemKind(child(documents, "c.png")), XExplorerCtrl::kImageFileKind);
        EXPECT_EQ(m_tree->GetItemKind(child(documents, "Linked")), XExplorerCtrl::kFolderKind);
    }
}

TEST_F(ExplorerTree, AFolderExpandedAtExitStartsExpandedAndIsReadTwoLevelsDeep)
{
    makeFile("Documents/alpha/deep/pic.png");
    makeFile("Pictures/beta/deep/pic.png");
    makeTree();
    fill();
    QTreeWidgetItem* documents = child(m_tree->RootItem(), "Documents");
    EXPECT_EQ(texts(child(documents, "alpha")), QStringList{}) << "a closed folder is read one level deep";
    // alpha was listed by the fill, but its own subfolder appears only now that its parent is
    // opened.
    documents->setExpanded(true);
    EXPECT_EQ(texts(child(documents, "alpha")), QStringList{"deep"}) << "opening reads two levels";
    m_tree->SaveExpandState(*m_store);
    // Saving also empties the tree, so the item pointers taken before are gone and documents is
    // looked up again below.
    EXPECT_EQ(m_tree->topLevelItemCount(), 0);
    // The default differs from the expected value in both reads, so each passes only if the value
    // was really written: 32 for expanded, 0 for closed.
    EXPECT_EQ(m_store->readInt(kGroup, "DocumentsState", 0), 32);
    EXPECT_EQ(m_store->readInt(kGroup, "PicturesState", -1), 0);

    makeTree();
    fill();
    documents = child(m_tree->RootItem(), "Documents");
    EXPECT_TRUE(documents->isExpanded());
    EXPECT_EQ(texts(child(documents, "alpha")), QStringList{"deep"});
    EXPECT_FALSE(child(m_tree->RootItem(), "Pictures")->isExpanded());
    EXPECT_EQ(texts(child(child(m_tree->RootItem(), "Pictures"), "beta")), QStringList{});
}

TEST_F(ExplorerTree, ARemovableVolumeSavedExpandedStartsClosedButIsReadTwoLevelsDeep)
{
    makeFile("media/STICK/shots/day1/a.png");
    makeFile("vol/work/day1/a.png");
    m_store->writeInt(kGroup, "FirstLoad", 0);
    const QStringList roots{home("media/STICK"), home("vol")};
    // Both volumes get the same saved records, such as DrivePath01, Drive01 and State01 for the
    // second. Any difference in the result comes from the removable flag that volumes() gives
    // them.
    for (int i = 0; i < 2; ++i) {
        m_store->writeString(kGroup, QString::asprintf("DrivePath%02d", i), roots[i]);
        m_store->writeInt(kGroup, QString::asprintf("Drive%02d", i), 1);
        m_store->writeInt(kGroup, QString::asprintf("State%02d", i), 32);
    }
    makeTree();
    fill();
    QTreeWidgetItem* stick = child(m_tree->RootItem(), home("media/STICK"));
    QTreeWidgetItem* vol = child(m_tree->RootItem(), home("vol"));
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(vol, nullptr);
    EXPECT_FALSE(stick->isExpanded());
    EXPECT_TRUE(vol->isExpanded());
    // A closed volume would normally show shots without its contents; day1 proves the deeper read
    // took place although the item starts closed.
    EXPECT_EQ(texts(child(stick, "shots")), QStringList{"day1"});
    EXPECT_EQ(texts(child(vol, "work")), QStringList{"day1"});
}

TEST_F(ExplorerTree, APseudoFileSystemIsListedButNeverRead)
{
    m_store->writeInt(kGroup, "FirstLoad", 0);
    m_store->writeString(kGroup, "DrivePath00", "/");
    // Saved as expanded, so that the folders below / are read as well. Otherwise an empty proc
    // would prove nothing; etc is the counterpart that must have children.
    m_store->writeInt(kGroup, "State00", 32);
    makeTree({{"/", true}});
    fill();
    QTreeWidgetItem* slash = child(m_tree->RootItem(), "/");
    ASSERT_NE(slash, nullptr);
    ASSERT_NE(child(slash, "proc"), nullptr);
    EXPECT_EQ(child(slash, "proc")->childCount(), 0);
    EXPECT_GT(child(slash, "etc")->childCount(), 0) << "a real folder below / is read";
}

// The walks enter the volume with the longest leading mount point, on whole
// components, and compare names exactly.
TEST_F(ExplorerTree, PathsAreFoundThroughTheVolumeThatHoldsThem)
{
    makeFile("vol/Shots/a.png");
    makeFile("vol/shots/b.png");
    makeFile("volume/x.png");
    // One volume lies inside the other, so a path below vol matches both mount points and the
    // longer one has to win.
    makeTree({{home(""), true}, {home("vol"), true}});
    fill();
    QTreeWidgetItem* b = m_tree->FindItemForPath(home("vol/shots/b.png"));
    ASSERT_NE(b, nullptr);
    // Two steps up from the file is the volume: b.png, then shots, then vol. Through the outer
    // volume the same steps would end at a plain folder.
    EXPECT_EQ(b->parent()->parent(), child(m_tree->RootItem(), home("vol")));
    // Shots exists but holds only a.png, so ignoring case would wrongly find the file in shots.
    EXPECT_EQ(m_tree->FindItemForPath(home("vol/Shots/b.png")), nullptr);
    QTreeWidgetItem* x = m_tree->FindItemForPath(home("volume/x.png"));
    ASSERT_NE(x, nullptr) << "\"vol\" does not lead \"volume\"";
    EXPECT_EQ(x->parent()->parent(), child(m_tree->RootItem(), home("")));
    EXPECT_EQ(m_tree->GetItemPath(x), home("volume/x.png"));
}

TEST_F(ExplorerTree, ASavedCaptureIsShownAndASavedDocumentAlsoSelected)
{
    makeFile("vol/shots/b.png");
    makeTree();
    fill();
    // Opening the volume reads what is in shots, so b.png is there to show where new names are
    // sorted in.
    child(m_tree->RootItem(), home("vol"))->setExpanded(true);
    QTreeWidgetItem* shots = child(child(m_tree->RootItem(), home("vol")), "shots");
    ASSERT_NE(shots, nullptr);
    QTreeWidgetItem* before = m_tree->currentItem();

    // Neither c.png nor a.png is on disk: the item is made from the path alone and put in its
    // sorted place. With false, the selection and the closed folder stay as they are.
    m_tree->SelectPath(home("vol/shots/c.png"), false);
    EXPECT_EQ(texts(shots), (QStringList{"b.png", "c.png"}));
    EXPECT_EQ(m_tree->currentItem(), before);
    EXPECT_FALSE(shots->isExpanded());

    m_tree->SelectPath(home("vol/shots/a.png"), true);
    EXPECT_EQ(texts(shots), (QStringList{"a.png", "b.png", "c.png"}));
    EXPECT_TRUE(shots->isExpanded());
    EXPECT_EQ(m_tree->currentItem(), child(shots, "a.png"));

    // The folder elsewhere has no item, so nothing is added and the earlier selection stays.
    m_tree->SelectPath(home("vol/elsewhere/d.png"), true);
    EXPECT_EQ(m_tree->currentItem(), child(shots, "a.png")) << "a folder not shown gets nothing";
}

TEST_F(ExplorerTree, ClickingAPictureOpensIt)
{
    makeFile("Documents/a.png");
    makeFile("Documents/sub");
    makeTree();
    fill();
    QTreeWidgetItem* documents = child(m_tree->RootItem(), "Documents");
    // The signal is emitted directly, so no mouse event or visible window is needed. A folder must
    // not reach the open link, which records its paths in m_opened.
    emit m_tree->itemClicked(child(documents, "sub"), 0);
    EXPECT_TRUE(m_opened.isEmpty());
    emit m_tree->itemClicked(child(documents, "a.png"), 0);
    EXPECT_EQ(m_opened, QStringList{home("Documents/a.png")});
}

// Refreshes and expansions while fills run: nothing of an earlier fill may
// land in the tree a later one builds.
TEST_F(ExplorerTree, RefreshesAndExpansionsDuringFillsEndWithTheTreeOfOneFill)
{
    for (int i = 0; i < 12; ++i) {
        // 12 folders of 12 subfolders make 144 pictures, to keep a fill busy while the rounds
        // below disturb it.
        for (int j = 0; j < 12; ++j)
            makeFile(QStringLiteral("vol/f%1/g%2/p.png").arg(i).arg(j));
    }
    makeFile("Documents/a/b/c.png");
    makeTree();
    fill();
    const QString once = dump(m_tree->RootItem());

    for (int round = 0; round < 25; ++round) {
        m_tree->Refresh();
        // Waits 0, 1 or 2 ms in turn, so the next refresh or expansion meets the fill at different
        // stages.
        QCoreApplication::processEvents(QEventLoop::AllEvents, round % 3);
        QTreeWidgetItem* vol = child(m_tree->RootItem(), home("vol"));
        // The items may not exist yet at this stage; child() returns null for a missing volume or
        // folder, and the round goes on without the expansion.
        if (QTreeWidgetItem* f = child(vol, QStringLiteral("f%1").arg(round % 12)))
            f->setExpanded(true);
        if (round % 4 == 0 && vol)
            vol->setExpanded(true);
    }
    // A last refresh without expansions also drops the extra levels read above, so the dump can
    // match the first one exactly.
    m_tree->Refresh();
    waitForFill();
    EXPECT_EQ(dump(m_tree->RootItem()), once);
}

}  // namespace
