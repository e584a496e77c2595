/*
 * Checks that the regular-file readers refuse paths whose target is not a plain file, and that
 * they return the bytes of those that are. The first test builds a named pipe, a device link, a
 * folder, a bound socket and a missing name in a temporary folder and compares the refusal text
 * for each. The second covers the size limit, short head reads, names that are not valid UTF-8 and
 * symbolic links.
 */
#include "platform/core/PathBytes.h"
#include "platform/core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using platform::NotAFileReason;
using platform::ReadRegularFile;
using platform::ReadRegularFileHead;

namespace {

// Takes the path as raw bytes and hands them to fopen unchanged, so a name that is not valid UTF-8
// reaches the file system as given.
void writeFile(const QByteArray& path, const QByteArray& bytes)
{
    FILE* f = std::fopen(path.constData(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
    std::fclose(f);
}

// A listening Unix socket at the path, for as long as the object lives.
class UnixSocket {
public:
    explicit UnixSocket(const QString& path) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        // The zeroed address and the copy limit of one byte less than sun_path keep the path
        // zero-terminated.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(path);
        std::memcpy(address.sun_path, bytes.constData(), std::min(size_t(bytes.size()), sizeof address.sun_path - 1));
        // bind() creates the socket's entry in the folder, which is what the readers then meet.
        m_bound = bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // Closing does not remove the entry bind() made; it goes with the temporary folder.
    ~UnixSocket() { close(m_fd); }
    bool bound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

}  // namespace

// Each of these would block the program or never end if it were read as a
// file: each is refused at once, with what it is.
TEST(RegularFile, WhatIsNotAFileIsRefusedBeforeReading)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A link to a device must be judged by its target: /dev/zero never reports an end.
    const QString zero = dir.filePath("zero.png");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString folder = dir.filePath("folder.png");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString socket = dir.filePath("socket.png");
    const UnixSocket server(socket);
    ASSERT_TRUE(server.bound());

    const std::pair<QString, QString> cases[] = {
        {fifo, "it is a named pipe, not a file"},
        {zero, "it is a device, not a file"},
        {folder, "it is a folder, not a file"},
        {socket, "it is a socket, not a file"},
        {dir.filePath("missing.png"), "No such file or directory"},
    };
    for (const auto& [path, reason] : cases) {
        // A missing path is not something other than a file, so its reason is empty here; the
        // system's error text comes from ReadRegularFile instead.
        EXPECT_EQ(NotAFileReason(path), path.endsWith("missing.png") ? QString() : reason) << path.toStdString();
        QString why;
        EXPECT_FALSE(ReadRegularFile(path, 1 << 20, &why)) << path.toStdString();
        EXPECT_EQ(why, reason);
        EXPECT_FALSE(ReadRegularFileHead(path, 8)) << path.toStdString();
    }
}

TEST(RegularFile, ReadsAFileByItsBytesUpToTheSizeItHad)
{
    QTemporaryDir dir;
    // The bytes FF FE are not valid UTF-8, so the path has to go through PathFromBytes to name
    // this file.
    const QByteArray name = QFile::encodeName(dir.path()) + "/bad\xff\xfe.png";
    writeFile(name, "0123456789");
    const QString path = platform::PathFromBytes(name);
    EXPECT_TRUE(NotAFileReason(path).isEmpty());
    // The limit is inclusive: ten bytes pass a limit of 10 and are refused below at 9.
    EXPECT_EQ(ReadRegularFile(path, 10), QByteArray("0123456789"));
    EXPECT_EQ(ReadRegularFileHead(path, 4), QByteArray("0123"));
    // Asking for more than the file holds gives the whole file, not a failure or padding.
    EXPECT_EQ(ReadRegularFileHead(path, 40), QByteArray("0123456789"));
    QString why;
    EXPECT_FALSE(ReadRegularFile(path, 9, &why));
    EXPECT_EQ(why, "it is too large to open");

    // Through a link to a file, the file is read.
    ASSERT_EQ(symlink(name.constData(), (QFile::encodeName(dir.path()) + "/link.png").constData()), 0);
    EXPECT_EQ(ReadRegularFile(dir.filePath("link.png"), 100), QByteArray("0123456789"));
    // QTemporaryDir would lose the name's bytes and leave the file behind.
    unlink(name.constData());
}
