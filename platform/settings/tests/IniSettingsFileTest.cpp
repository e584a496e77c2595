/*
 * Checks what depends on a real settings file: where it lives, how two stores share it, how
 * hand-written text is read, and what happens when it cannot be written. Most tests work in a
 * temporary folder of their own and reach the file through SettingsStore. The last two use memory
 * stores instead, to imitate a store that refuses changes and to swap the process-wide one.
 */
#include "platform/core/MessageRecorder.h"
#include "platform/core/tests/WithoutRoot.h"
#include "platform/settings/MemorySettingsBackend.h"
#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::SettingsStore;

namespace {

// Creates the folder if needed and replaces what the file held. The file is closed on return, so a
// store opened next sees the whole text. A failed ASSERT_TRUE leaves only this helper, not the
// test that called it.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace

TEST(IniSettingsFile, UserStoreLivesUnderXdgConfigHome)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(SettingsStore::userFilePath(), dir.path() + "/Zelmo/Quorvane.conf");
    EXPECT_TRUE(SettingsStore::machineFilePath().endsWith("/Zelmo/Quorvane 10.conf"));
    // The user's folder is itself one of the standard locations, so this checks that the machine
    // path skips it.
    EXPECT_FALSE(SettingsStore::machineFilePath().startsWith(dir.path()));
    {
        auto store = SettingsStore::openFile(SettingsStore::userFilePath());
        store->writeInt("QuorvaneSetup", "AutoStart", 1);
        ASSERT_TRUE(store->sync());
    }
    EXPECT_TRUE(QFile::exists(dir.path() + "/Zelmo/Quorvane.conf"));
    qputenv("XDG_CONFIG_HOME", old);
}

TEST(IniSettingsFile, TwoProgramsSharingTheFileSeeEachOthersChanges)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Zelmo/Quorvane.conf";
    auto quorvane = SettingsStore::openFile(path);
    // Two stores open on the same path play the two programs. Each writes a different value in the
    // same group, and the last checks show that neither sync drops the other's value.
    auto qvtools = SettingsStore::openFile(path);
    quorvane->writeInt("PDF", "Scale", 80);
    ASSERT_TRUE(quorvane->sync());
    qvtools->writeString("PDF", "Extra", "kept");
    ASSERT_TRUE(qvtools->sync());
    EXPECT_EQ(qvtools->readInt("PDF", "Scale", 100), 80);
    ASSERT_TRUE(quorvane->sync());
    EXPECT_EQ(quorvane->readString("PDF", "Extra"), "kept");
    EXPECT_EQ(quorvane->readInt("PDF", "Scale", 100), 80);
}

TEST(IniSettingsFile, AHandEditedFileIsReadWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Quorvane.conf";
    // The names differ in case from those asked for below, and one line has spaces around the
    // equals sign. The numbers cover an unsigned value above the signed range, a hexadecimal one,
    // one with trailing letters, and 4294967296, which is one more than 32 bits can hold.
    writeFile(path,
              "[capturepage]\ncaptureres=150\nBringTop = 0\n"
              "[StrokePage]\nColor=4278190080\nRadius=0x0A\nSize=12abc\nBig=4294967296\n"
              "[HeaderFooter]\nHeaderLeft=a, b\n");
    auto store = SettingsStore::openFile(path);
    EXPECT_EQ(store->readInt("CapturePage", "CaptureRes", 96), 150);
    EXPECT_EQ(store->readInt("CapturePage", "BringTop", 1), 0);
    // readInt() returns -16777216 here; the cast brings back the unsigned value with the same
    // bits.
    EXPECT_EQ(uint32_t(store->readInt("StrokePage", "Color", 0)), 0xFF000000u);
    EXPECT_EQ(store->readInt("StrokePage", "Radius", 1), 10);
    EXPECT_EQ(store->readInt("StrokePage", "Size", 3), 3);
    EXPECT_EQ(store->readInt("StrokePage", "Big", 7), 7);
    // QSettings splits the unquoted text at its comma into "a" and "b", and the store joins them
    // without the space.
    EXPECT_EQ(store->readString("HeaderFooter", "HeaderLeft"), "a,b");

    // Writing keeps the spelling on file instead of adding a second value.
    store->writeInt("CapturePage", "CaptureRes", 200);
    ASSERT_TRUE(store->sync());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("captureres=200")) << text.constData();
    // The search minds letter case, so it would find a second entry added under the caller's
    // spelling.
    EXPECT_FALSE(text.contains("CaptureRes")) << text.constData();
}

TEST(IniSettingsFile, AReadOnlyFileIsNotWritable)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Quorvane.conf";
    writeFile(path, "[Clock]\nAmpm=0\n");
    QFile::setPermissions(path, QFile::ReadOwner);
    // Permission bits do not hold root back, so the checks go through this helper.
    platform::test::RunWithoutRoot(dir.path(), [&] {
        auto store = SettingsStore::openFile(path);
        EXPECT_FALSE(store->isWritable());
        EXPECT_FALSE(store->writeInt("Clock", "Ampm", 1));
        EXPECT_FALSE(store->deleteGroup("Clock"));
        // The default differs from the stored 0, so a 0 here shows that the value is still there
        // after the refused write and deletion.
        EXPECT_EQ(store->readInt("Clock", "Ampm", 1), 0);
    });
}

// A folder on the way that is a file refuses even root (ENOTDIR).
TEST(IniSettingsFile, SettingsThatCannotBeKeptAreReportedOnce)
{
    QTemporaryDir dir;
    writeFile(dir.path() + "/file", "not a folder");
    const QString refused = dir.path() + "/file/Quorvane.conf";
    const QString lost = dir.path() + "/gone/Quorvane.conf";
    // The first path is refused from the start, because its parent is a file. The second is
    // writable at first and loses its folder between the write and the sync.
    for (const QString& path : {refused, lost}) {
        // Each path gets its own recorder and store, since the limit of one report applies to each
        // store separately.
        platform::MessageRecorder messages;
        auto store = SettingsStore::openFile(path);
        if (path == lost) {
            writeFile(path, "[Clock]\nAmpm=0\n");
            // Accepted in memory, then the folder goes before it is written out.
            EXPECT_TRUE(store->writeInt("Clock", "Ampm", 1));
            ASSERT_TRUE(QDir(dir.path() + "/gone").removeRecursively());
            // A plain file in the folder's place keeps sync() from simply creating the folder
            // again.
            writeFile(dir.path() + "/gone", "not a folder");
            EXPECT_FALSE(store->sync());
            EXPECT_EQ(store->readInt("Clock", "Ampm", 0), 1) << "the settings in use stay";
        } else {
            EXPECT_FALSE(store->writeInt("Clock", "Ampm", 1));
        }
        // Three more changes that cannot be kept; the count below must still be one.
        store->writeInt("Clock", "Ampm", 2);
        store->sync();
        store->deleteGroup("Clock");
        ASSERT_EQ(messages.requests().size(), 1) << path.toStdString();
        EXPECT_TRUE(messages.requests()[0].text.contains(path)) << messages.requests()[0].text.toStdString();
    }
}

TEST(IniSettingsFile, MemoryStoreCanPlayAStoreThatCannotBeWritten)
{
    auto store = SettingsStore::inMemory();
    store->writeInt("Clock", "Ampm", 0);
    // The value has to be written before this, as the backend refuses writes afterwards. The cast
    // holds because inMemory() always builds a MemorySettingsBackend.
    static_cast<platform::MemorySettingsBackend&>(store->backend()).setWritable(false);
    EXPECT_FALSE(store->isWritable());
    EXPECT_FALSE(store->deleteGroup("Clock"));
    EXPECT_EQ(store->readInt("Clock", "Ampm", 1), 0);
}

TEST(IniSettingsFile, ProcessStoreCanBeReplaced)
{
    // Put in place before the first userSettings() call of this test, so the user's real file is
    // not opened here.
    platform::setUserSettings(SettingsStore::inMemory());
    platform::userSettings().writeInt("Frame", "FrameWidth", 3);
    EXPECT_EQ(platform::userSettings().readInt("Frame", "FrameWidth", 1), 3);
    // The second store is empty, so reading the default 1 instead of 3 proves that the first one
    // is gone.
    platform::setUserSettings(SettingsStore::inMemory());
    EXPECT_EQ(platform::userSettings().readInt("Frame", "FrameWidth", 1), 1);
}
