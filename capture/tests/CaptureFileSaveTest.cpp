/*
 * Checks how capture paths are edited as plain strings: numbers stepped, extension case changed,
 * time stamps put in, free names searched for. IncrementFileNameNumber changes its argument, while
 * the other functions return a new path. The search asks the caller's predicate whether a name
 * exists, so a set in memory takes the place of the disk.
 */
#include "capture/CaptureFileSave.h"

#include <gtest/gtest.h>

#include <QSet>

#include <ctime>

TEST(CaptureFileNames, NumberCountsUpInTheFileNameOnly)
{
    // The digit count stays as it is: 0009 carries to 0010, while 9999 and 9 wrap to 0000 and 0. A
    // file name with no digits or no extension is left alone.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"/s/SHOT0009.JPG", "/s/SHOT0010.JPG"},
        {"/s/SHOT0000.jpg", "/s/SHOT0001.jpg"},
        {"/s/SHOT9999.JPG", "/s/SHOT0000.JPG"},
        {"/s/x9.png", "/s/x0.png"},
        {"/s/SHOT.JPG", "/s/SHOT.JPG"},
        {"/s/SHOT0001", "/s/SHOT0001"},
        // A dot in a folder name is no extension.
        {"/shots.v19/capture", "/shots.v19/capture"},
        {"/shots.v19/capture7.tif", "/shots.v19/capture8.tif"},
    };
    for (const auto& c : cases) {
        QString path = QString::fromLatin1(c.before);
        IncrementFileNameNumber(path);
        EXPECT_EQ(path, QString::fromLatin1(c.after)) << c.before;
    }
}

TEST(CaptureFileNames, ExtensionCaseFollowsLowerCase)
{
    EXPECT_EQ(WithExtensionCase("/a/SHOT0009.JPG", true), "/a/SHOT0009.jpg");
    EXPECT_EQ(WithExtensionCase("/a/shot.Jpg", false), "/a/shot.JPG");
    EXPECT_EQ(WithExtensionCase("/A.B/Shot", true), "/A.B/Shot");
}

TEST(CaptureFileNames, TimeStampInEachDateOrder)
{
    struct tm local {};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_sec = 9;
    // -1 leaves daylight saving to mktime, so the local hour stays 14 in the expected names.
    local.tm_isdst = -1;
    const time_t t = mktime(&local);
    EXPECT_EQ(TimeStampedFileName("/pics/SHOT0000.jpg", t, 0), "/pics/03-05-2024 (140709).jpg");
    EXPECT_EQ(TimeStampedFileName("/pics/SHOT0000.jpg", t, 1), "/pics/05-03-2024 (140709).jpg");
    EXPECT_EQ(TimeStampedFileName("/pics/SHOT0000.jpg", t, 2), "/pics/2024-03-05 (140709).jpg");
    EXPECT_EQ(TimeStampedFileName("/p.q/SHOT", t, 2), "/p.q/2024-03-05 (140709)");
}

TEST(CaptureFileNames, AutomaticNamesNeverReplaceAFile)
{
    QSet<QString> taken{"/p/SHOT0001.jpg", "/p/SHOT0002.jpg", "/p/S9.jpg", "/p/2024 (1).jpg", "/p/2024 (1) (2).jpg"};
    const auto exists = [&taken](const QString& path) { return taken.contains(path); };
    EXPECT_EQ(FirstFreeFileName("/p/SHOT0000.jpg", true, exists), "/p/SHOT0000.jpg");
    EXPECT_EQ(FirstFreeFileName("/p/SHOT0001.jpg", true, exists), "/p/SHOT0003.jpg");
    // A wrapped number steps on past the taken names as well.
    EXPECT_EQ(FirstFreeFileName("/p/S9.jpg", true, exists), "/p/S0.jpg");
    // With false the name gets a bracketed suffix instead: (2) is taken, so (3) is tried next.
    EXPECT_EQ(FirstFreeFileName("/p/2024 (1).jpg", false, exists), "/p/2024 (1) (3).jpg");

    // All ten one-digit names are now taken, so the search wraps round to its start and must end
    // with an empty path.
    for (int i = 0; i < 10; ++i)
        taken.insert(QStringLiteral("/p/S%1.jpg").arg(i));
    EXPECT_TRUE(FirstFreeFileName("/p/S9.jpg", true, exists).isEmpty());
    // A name without a number has no next number to go to.
    taken.insert("/p/plain.jpg");
    EXPECT_TRUE(FirstFreeFileName("/p/plain.jpg", true, exists).isEmpty());
}
