/*
 * Checks how a list of stored pictures keeps its order, recency stamps and files on disk, and how
 * a single record loads its thumbnail. The list tests start from records built in memory with
 * known recencies, so a wrong position and a wrong stamp show up separately. Tests that write
 * pictures use a temporary folder and give each record its id, file names and folder before asking
 * for its path.
 */
#include "shell/mywork/XStoredImageList.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records with ids 1..count, recency 1000, 900, 800, ... in list order.
XStoredImageList listOf(int count)
{
    XStoredImageList list;
    for (int i = 1; i <= count; ++i) {
        auto r = std::make_unique<XStoredImage>(0);
        r->setId(i);
        r->setRecency(1100 - 100 * i);
        list.AddTail(std::move(r));
    }
    return list;
}

std::vector<int> idsOf(const XStoredImageList& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.GetAt(i)->id());
    return ids;
}

}  // namespace

TEST(StoredImageList, MoveWithinPlacesBeforeTheTargetOneSecondOlder)
{
    struct Case {
        int from;
        int to;
        std::vector<int> order;
        time_t recency;  // of the moved record
    };
    // The target index counts rows as they stand before the move: 0 to 2 puts record 1 in front of
    // record 3, so it ends at row 1 with 800 - 1 = 799.
    const Case cases[] = {
        {2, 0, {3, 1, 2, 4}, 999}, {0, 2, {2, 1, 3, 4}, 799},
        {1, 1, {1, 2, 3, 4}, 899},  // equal positions: only the recency drops
        {0, 4, {2, 3, 4, 1}, 699},  // dropped below the last row: appended
        {3, 4, {1, 2, 3, 4}, 699},
    };
    for (const Case& c : cases) {
        XStoredImageList list = listOf(4);
        XStoredImage* moved = list.GetAt(c.from);
        list.MoveWithin(c.from, c.to);
        EXPECT_EQ(idsOf(list), c.order) << c.from << "->" << c.to;
        EXPECT_EQ(moved->recency(), c.recency) << c.from << "->" << c.to;
    }
}

TEST(StoredImageList, InsertAtAppendsPastTheLastRow)
{
    XStoredImageList list = listOf(2);
    auto first = std::make_unique<XStoredImage>(0);
    first->setId(7);
    list.InsertAt(std::move(first), 1);
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 7, 2}));
    // The stamp comes from the displaced row, record 2 at 900. Position does not follow from it: 7
    // stands ahead of 2 with the lower stamp.
    EXPECT_EQ(list.GetAt(1)->recency(), 899);

    auto last = std::make_unique<XStoredImage>(0);
    last->setId(8);
    list.InsertAt(std::move(last), 3);
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 7, 2, 8}));
    // With no row to displace, the last row's 900 sets the stamp, so two records may share 899.
    EXPECT_EQ(list.GetAt(3)->recency(), 899);
}

TEST(StoredImageList, DocumentPathsCompareExactly)
{
    XStoredImageList list = listOf(2);
    // Record 1 stays nameless, so the bare folder path below would find it if an empty name were
    // simply joined to the folder.
    list.GetAt(1)->SetFileNames();
    list.SetFolderOfAll("/home/u/MyWork");
    EXPECT_EQ(list.FindByDocumentPath("/home/u/MyWork/2.qvd"), list.GetAt(1));
    EXPECT_EQ(list.FindByDocumentPath("/home/u/mywork/2.qvd"), nullptr);
    EXPECT_EQ(list.FindByDocumentPath("/home/u/MyWork/"), nullptr) << "a record without names has no path";
}

TEST(StoredImageList, RemoveHandsTheRecordOverAndDeleteByIdRemovesFiles)
{
    QTemporaryDir dir;
    XStoredImageList list = listOf(3);
    list.SetFolderOfAll(dir.path());
    for (int i = 0; i < 3; ++i) {
        list.GetAt(i)->SetFileNames();
        QImage(4, 4, QImage::Format_RGB32).save(list.GetAt(i)->GetImagePath(), "JPEG");
    }
    std::unique_ptr<XStoredImage> taken = list.Remove(list.GetAt(0));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->id(), 1);
    // The pointer is still valid because taken owns the record; one that is no longer listed gives
    // null.
    EXPECT_EQ(list.Remove(taken.get()), nullptr);

    list.DeleteById(2);
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(idsOf(list), (std::vector<int>{3}));
    EXPECT_FALSE(QFile::exists(dir.filePath("2.jpg")));
    // Remove only handed record 1 over, so its picture stays on disk.
    EXPECT_TRUE(QFile::exists(dir.filePath("1.jpg")));
}

// The pane never draws taller than its highest hot row, so a large picture
// is not kept at full size; its full size stays known for placement.
TEST(StoredImage, ThumbnailIsKeptAtDrawnSizeWithTheFullSizeRecorded)
{
    QTemporaryDir dir;
    struct Case {
        QSize picture;
        QSize kept;
    };
    // A height of 196 is the limit: 1920 * 196 / 1080 = 348.4, kept as 348. Lower pictures are not
    // enlarged.
    const Case cases[] = {{{1920, 1080}, {348, 196}}, {{40, 30}, {40, 30}}, {{300, 196}, {300, 196}}};
    for (const Case& c : cases) {
        XStoredImage r(0);
        r.setId(5);
        r.SetFileNames();
        r.SetFolder(dir.path());
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(r.GetImagePath(), "JPEG"));
        ASSERT_TRUE(r.LoadThumbnail());
        EXPECT_EQ(r.thumbnail().size(), c.kept);
        EXPECT_EQ(QSize(r.thumbnailWidth(), r.thumbnailHeight()), c.picture);
    }
}

TEST(StoredImage, UndecodableCopyLeavesNoThumbnail)
{
    QTemporaryDir dir;
    XStoredImage r(0);
    r.setId(1);
    r.SetFileNames();
    r.SetFolder(dir.path());
    EXPECT_FALSE(r.LoadThumbnail()) << "missing file";
    QFile file(r.GetImagePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xD8\xFF\xE0 not really a picture");
    // Closing writes out the buffered bytes, so the load below meets the bogus picture and not an
    // empty file.
    file.close();
    EXPECT_FALSE(r.LoadThumbnail());
    EXPECT_TRUE(r.thumbnail().isNull());
    EXPECT_EQ(r.thumbnailWidth(), 0);
}
