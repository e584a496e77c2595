/*
 * Checks that the application's folders follow the XDG base-directory variables, and when
 * ensureFolder succeeds.
 */
#include "platform/core/XdgPaths.h"
#include "platform/core/tests/ScopedEnv.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(XdgPaths, FollowTheBaseDirectories)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScopedEnv data("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    ScopedEnv config("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());

    EXPECT_EQ(dataFolder(), dir.path() + "/data/Zelmo/Quorvane");
    EXPECT_EQ(tempFolder(), dir.path() + "/data/Zelmo/Quorvane/Temp");
    EXPECT_EQ(configFolder(), dir.path() + "/config/Zelmo");

    // Nothing under the temporary folder exists yet, so the missing parents must be created too.
    EXPECT_TRUE(ensureFolder(tempFolder()));
    EXPECT_TRUE(QFileInfo(tempFolder()).isDir());
    EXPECT_TRUE(ensureFolder(tempFolder())) << "an existing folder is fine";
    EXPECT_FALSE(ensureFolder(QString()));
}

TEST(XdgPaths, EnsureFolderFailsWhereAFileStands)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.path() + "/blocker");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A file under the wanted name is a failure, unlike an existing folder, and so is a file in
    // the place of a parent.
    EXPECT_FALSE(ensureFolder(dir.path() + "/blocker"));
    EXPECT_FALSE(ensureFolder(dir.path() + "/blocker/below"));
}
