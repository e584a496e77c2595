/*
 * Checks how user folders are found, how a folder's display name is formed and which mounted
 * volumes are offered for browsing. The folder test redirects the home and configuration variables
 * into a temporary folder; the volume tests use the machine's own mounts first and then a fixed
 * list.
 */
#include "platform/core/UserFolders.h"
#include "platform/core/tests/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(UserFolders, FollowTheUserDirectoriesFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.path() + "/home";
    ScopedEnv homeVariable("HOME", home.toUtf8());
    ScopedEnv config("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    QDir().mkpath(dir.path() + "/config");
    QFile dirs(dir.path() + "/config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write(
        "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
        "XDG_DOCUMENTS_DIR=\"" +
        (dir.path() + "/shared docs").toUtf8() + "\"\n");
    // Closing flushes the buffer, so the lookups below read the complete file.
    dirs.close();

    // $HOME inside the quoted value is replaced by the home folder; the absolute path below, with
    // its space, is taken as it stands.
    EXPECT_EQ(userFolderPath(UserFolder::Pictures), home + "/Bilder");
    EXPECT_EQ(userFolderPath(UserFolder::Documents), dir.path() + "/shared docs");
    // Folders the file leaves out keep the usual names under the home.
    EXPECT_EQ(userFolderPath(UserFolder::Downloads), home + "/Downloads");
    EXPECT_EQ(userFolderPath(UserFolder::Desktop), home + "/Desktop");
}

TEST(UserFolders, DisplayNameIsTheLastComponent)
{
    // A dot does not cut the name short, a name without a slash is returned whole, and an empty
    // path gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/Pictures", "Pictures"},
        {"/home/u/my.folder", "my.folder"},
        {"Pictures", "Pictures"},
        {"", ""},
    };
    for (auto [path, name] : cases)
        EXPECT_EQ(folderDisplayName(QString::fromUtf8(path)), QString::fromUtf8(name)) << path;
}

TEST(UserFolders, VolumesStartAtTheRootEachOnceInMountOrder)
{
    const std::vector<BrowsableVolume> volumes = browsableVolumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.front().root, "/");
    EXPECT_TRUE(volumes.front().fixed);
    // Strictly rising paths also rule out duplicates. The root is checked on its own above, so the
    // first pair compared is entries 1 and 2.
    for (size_t i = 2; i < volumes.size(); ++i)
        EXPECT_LT(volumes[i - 1].root, volumes[i].root);
}

TEST(UserFolders, VolumesAreTheMountedBlockDevicesButLoopImages)
{
    // Each pair is a mount point and its device. Seven go in and four come out: the loop image and
    // proc are dropped, the second /home is merged, and the rest are sorted by path.
    const std::vector<BrowsableVolume> volumes = browsableVolumes({
        {"/snap/core/1", "/dev/loop3"},
        {"/media/u/STICK", "/dev/sdb1"},
        {"/proc", "proc"},
        {"/home", "/dev/sda2"},
        {"/", "/dev/sda1"},
        {"/home", "/dev/sda3"},
        {"/run/media/u/CARD", "/dev/mmcblk0p1"},
    });
    const std::vector<std::pair<QString, bool>> expected{
        {"/", true}, {"/home", true}, {"/media/u/STICK", false}, {"/run/media/u/CARD", false}};
    // Stops on a size mismatch, since the loop indexes both lists.
    ASSERT_EQ(volumes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(volumes[i].root, expected[i].first) << i;
        EXPECT_EQ(volumes[i].fixed, expected[i].second) << i;
    }
}

}  // namespace
