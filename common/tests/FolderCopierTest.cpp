/*
 * These tests run the folder copy against a real tree in a temporary folder. The fixture builds a
 * store and an empty target beside it before each test; a test then calls CopyFolder and judges it
 * by its return value and by what is on disk afterwards. The cases cover a normal copy and a
 * repeated one, targets that lie inside the source, and obstacles in the target that must turn the
 * result to false.
 */
#include "common/FolderCopier.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Makes the parent folders first, so a caller can name a nested path directly. A failed ASSERT
// returns from this helper only, not from the test that called it. The file is closed when f goes
// out of scope, so the bytes are on disk on return.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The marker text keeps a file that cannot be opened apart from one that is empty, so a failed
// comparison shows which it was.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A store with files, a nested folder and entries the copy skips by rule.
class FolderCopierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store = m_dir.filePath("store");
        writeFile(m_store + "/a.qvd", "document");
        writeFile(m_store + "/Group 1/b.png", "picture");
        writeFile(m_store + "/.hidden", "hidden");
        writeFile(m_store + "/.cache/c", "cached");
        // Opening a pipe that has no writer blocks the reader, so a copy that tried to read this
        // entry would hang rather than fail.
        ASSERT_EQ(mkfifo(QFile::encodeName(m_store + "/pipe").constData(), 0600), 0);
        // The link points at the store from inside it, so following it would descend without end.
        ASSERT_TRUE(QFile::link(m_store, m_store + "/Group 1/loop"));
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath("target")));
    }

    QTemporaryDir m_dir;
    QString m_store;
    FolderCopier m_copier;
};

}  // namespace

TEST_F(FolderCopierTest, CopiesTheTreeAsASubfolderSkippingByRule)
{
    ASSERT_TRUE(m_copier.CopyFolder(m_store, m_dir.filePath("target")));

    const QString copy = m_dir.filePath("target/store");
    EXPECT_EQ(readFile(copy + "/a.qvd"), "document");
    EXPECT_EQ(readFile(copy + "/Group 1/b.png"), "picture");
    EXPECT_FALSE(QFileInfo::exists(copy + "/.hidden"));
    EXPECT_FALSE(QFileInfo::exists(copy + "/.cache"));
    EXPECT_FALSE(QFileInfo::exists(copy + "/pipe"));
    EXPECT_FALSE(QFileInfo::exists(copy + "/Group 1/loop")) << "a link to a folder leads back in";

    // The second run finds target/store already there and must overwrite a.qvd, not keep the old
    // bytes.
    writeFile(m_store + "/a.qvd", "changed");
    EXPECT_TRUE(m_copier.CopyFolder(m_store, m_dir.filePath("target"))) << "copying again replaces files";
    EXPECT_EQ(readFile(copy + "/a.qvd"), "changed");
}

TEST_F(FolderCopierTest, RefusesToCopyIntoItself)
{
    const QString target = m_dir.filePath("target");
    // The alias lies outside the store by its text, but resolves to store/Group 1, so comparing
    // plain path strings would not catch it.
    QFile::link(m_store + "/Group 1", m_dir.filePath("alias"));
    const QString refused[] = {
        m_store,
        m_store + "/",
        m_store + "/Group 1",
        m_dir.filePath("target/../store/Group 1"),
        m_dir.filePath("alias"),
    };
    for (const QString& into : refused)
        EXPECT_FALSE(m_copier.CopyFolder(m_store, into)) << into.toStdString();
    // A refusal must come before anything is created, so no started copy may be left inside the
    // source.
    EXPECT_FALSE(QFileInfo::exists(m_store + "/store"));
    EXPECT_FALSE(QFileInfo::exists(m_store + "/Group 1/store"));

    // A sibling whose name starts with the source's name is not below it.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("store2")));
    EXPECT_TRUE(m_copier.CopyFolder(m_store, m_dir.filePath("store2")));
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath("store2/store/a.qvd")));

    EXPECT_FALSE(m_copier.CopyFolder(m_store + "/a.qvd", target)) << "the source is a file";
    EXPECT_FALSE(m_copier.CopyFolder(m_store, m_dir.filePath("missing")));
}

TEST_F(FolderCopierTest, AFileThatCannotBeCopiedFailsTheCopy)
{
    // A folder where the copy of b.png must go cannot be replaced by a file,
    // whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("target/store/Group 1/b.png/inside")));
    // Only b.png is blocked here, yet one failed file is enough to make the whole result false.
    EXPECT_FALSE(m_copier.CopyFolder(m_store, m_dir.filePath("target")));

    // Likewise a file where a folder must be made.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("other")));
    writeFile(m_dir.filePath("other/store/Group 1"), "in the way");
    EXPECT_FALSE(m_copier.CopyFolder(m_store, m_dir.filePath("other")));
}
