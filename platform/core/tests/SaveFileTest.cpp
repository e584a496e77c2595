/*
 * Checks that a save that fails at the commit leaves the old file's content alone and no temporary
 * file beside it, and that the next save goes through. The failure is forced by lowering the
 * process's file-size limit for one block.
 */
#include "platform/core/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// A file-size limit makes the disk "full" after a few bytes for this
// process, the way a full partition does, without needing one.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error
        // instead. It is ignored before the limit drops and restored after the limit is lifted.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_previous;
        // Only the soft limit changes, so the destructor can raise it again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(SaveFileTest, WriteThatRunsOutOfRoomFailsAndKeepsTheOldFile)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("picture.qvd"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the picture saved before");
    }
    {
        // Declared before the QSaveFile, so the limit still holds while that file is destroyed.
        // The old 24-byte file was written before the limit began.
        const FileSizeLimit limit(16);
        QSaveFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Small enough to sit in the buffer until the commit.
        ASSERT_EQ(file.write(QByteArray(1000, 'x')), 1000);
        EXPECT_FALSE(platform::commitSaveFile(file));
        EXPECT_FALSE(file.errorString().isEmpty());
    }
    EXPECT_EQ(fileBytes(target), "the picture saved before");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("picture.qvd")})
        << "the temporary file stays behind";

    // With the limit lifted, the same target can be replaced.
    QSaveFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the new picture");
    EXPECT_TRUE(platform::commitSaveFile(file));
    EXPECT_EQ(fileBytes(target), "the new picture");
}
