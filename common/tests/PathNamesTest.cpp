/*
 * These tests cover the helpers that take paths apart, build names from them, ask the disk about
 * them and create folders. The first three tests work on text alone, while the last two use a
 * temporary folder, since the answers there depend on what exists.
 */
#include "common/PathNames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PathNames, TitlesAndFoldersOfPaths)
{
    struct Case {
        const char16_t* path;
        bool drop;
        const char* expected;
    };
    // Only the last extension is dropped, so a.b.png gives a.b. A leading dot starts a name, not
    // an extension, and a path that ends in a slash has an empty title.
    const Case cases[] = {
        {u"/home/u/a.b.png", true, "a.b"}, {u"/home/u/a.b.png", false, "a.b.png"}, {u"/home/u/.bmp", true, ".bmp"},
        {u"plain", true, "plain"},         {u"/home/u.d/file", true, "file"},      {u"/home/u/", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFileTitleFromPath(QStringView(c.path), c.drop), c.expected)
            << QString::fromUtf16(c.path).toStdString();

    EXPECT_EQ(GetFolderOfPath(u"/home/u/a.png"), "/home/u/");
    // Without a slash there is nothing to cut, so the text comes back whole and is no folder.
    EXPECT_EQ(GetFolderOfPath(u"a.png"), "a.png");
    EXPECT_EQ(GetLastFolderName(u"/a/ImageDB/"), "ImageDB");
    EXPECT_EQ(GetLastFolderName(u"/a/ImageDB"), "ImageDB");
    EXPECT_EQ(GetLastFolderName(u"ImageDB/"), "");

    QString folder = "/a";
    EnsureTrailingSlash(folder);
    // The second call must change nothing, which makes it harmless to call on a path that already
    // ends in a slash.
    EnsureTrailingSlash(folder);
    EXPECT_EQ(folder, "/a/");
}

TEST(PathNames, DocumentAndPdfPathsIgnoreCase)
{
    EXPECT_TRUE(IsQvdPath(u"/x/Shot.QVD"));
    EXPECT_FALSE(IsQvdPath(u"/x/Shot.qvd.png"));
    EXPECT_FALSE(IsQvdPath(u"/x/.qvd"));
    EXPECT_TRUE(IsPdfPath(u"a.Pdf"));
    EXPECT_FALSE(IsPdfPath(u"/x.pdf/a"));

    EXPECT_TRUE(ContainsText(u"abcdef", "cd"));
    EXPECT_FALSE(ContainsText(u"abcdef", "CD"));
    EXPECT_FALSE(ContainsText(u"abcdef", QString()));
}

TEST(PathNames, ImageFileNamesGetATimeStampWithoutAnExtension)
{
    // Built as local time, as the expected name is, so the result is the same in each time zone.
    // Single digits are padded: 8:04:03 becomes 080403.
    const QDateTime when(QDate(2009, 3, 5), QTime(8, 4, 3));
    EXPECT_EQ(BuildImageFileName(u"Shot", time_t(when.toSecsSinceEpoch())), "Shot 20090305 080403.jpg");
    EXPECT_EQ(BuildImageFileName(u"/home/u/pic.png"), "pic.png");
}

TEST(PathNames, KindsOfPathsAndTheirTimes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("f.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Setting the time needs an open file, so the close comes after it.
    ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(1234567890), QFileDevice::FileModificationTime));
    f.close();

    EXPECT_EQ(GetPathKind(dir.path()), PATH_FOLDER);
    EXPECT_EQ(GetPathKind(file), PATH_FILE);
    EXPECT_EQ(GetPathKind(dir.filePath("missing")), PATH_MISSING);
    EXPECT_EQ(GetPathKind(file + "/below"), PATH_MISSING) << "a file in the way";
    EXPECT_EQ(GetFileModificationTime(file), 1234567890);
    // Zero means that no time could be read, so it cannot be told from a file dated at the epoch.
    EXPECT_EQ(GetFileModificationTime(dir.filePath("missing")), 0);
}

TEST(PathNames, CreatingFoldersLeavesTheCurrentFolderAlone)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();

    EXPECT_TRUE(CreateFolderPath(dir.filePath("a/b/c")));
    EXPECT_EQ(GetPathKind(dir.filePath("a/b/c")), PATH_FOLDER);
    EXPECT_TRUE(CreateFolderPath(dir.filePath("a/b/c/")));
    // An empty path asks for no folder and so counts as done.
    EXPECT_TRUE(CreateFolderPath(QString()));

    QFile blocker(dir.filePath("a/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A file in the middle of the path cannot become a folder, so creation must report failure.
    EXPECT_FALSE(CreateFolderPath(dir.filePath("a/file/d")));

    EXPECT_EQ(QDir::currentPath(), before);
}
