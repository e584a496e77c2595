#include "platform/core/RegularFile.h"

#include "platform/core/PathBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// What the mode says the path is, when that is not a regular file.
QString notAFile(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a file");
    return QStringLiteral("it is not a file");
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

class OpenFile {
public:
    explicit OpenFile(const QString& path)
    {
        // A socket does not open at all, and opening a device may do
        // something: what is not a file is known before it is opened.
        m_reason = NotAFileReason(path);
        if (!m_reason.isEmpty())
            return;
        // Without O_NONBLOCK, opening a named pipe put there meanwhile would
        // wait for a writer.
        m_fd = ::open(PathBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat info {};
        if (m_fd < 0 || fstat(m_fd, &info) != 0) {
            m_reason = systemReason();
            return;
        }
        m_reason = notAFile(info.st_mode);
        m_size = qint64(info.st_size);
    }
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const QString& reason() const { return m_reason; }
    qint64 size() const { return m_size; }

    // Up to `length` bytes from the start; a file that shrinks meanwhile
    // gives what it still has.
    std::optional<QByteArray> read(qint64 length, QString* reason) const
    {
        QByteArray bytes(qsizetype(length), Qt::Uninitialized);
        qint64 done = 0;
        while (done < length) {
            const ssize_t n = ::pread(m_fd, bytes.data() + done, size_t(length - done), off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                if (reason)
                    *reason = systemReason();
                return std::nullopt;
            }
            if (n == 0)
                break;
            done += n;
        }
        bytes.truncate(qsizetype(done));
        return bytes;
    }

private:
    int m_fd = -1;
    QString m_reason;
    qint64 m_size = 0;
};

}  // namespace

QString NotAFileReason(const QString& path)
{
    struct stat info {};
    return ::stat(PathBytes(path).constData(), &info) == 0 ? notAFile(info.st_mode) : QString();
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxSize, QString* reason)
{
    const OpenFile file(path);
    if (!file.reason().isEmpty()) {
        if (reason)
            *reason = file.reason();
        return std::nullopt;
    }
    if (file.size() > maxSize) {
        if (reason)
            *reason = QStringLiteral("it is too large to open");
        return std::nullopt;
    }
    return file.read(file.size(), reason);
}

std::optional<QByteArray> ReadRegularFileHead(const QString& path, qint64 length)
{
    const OpenFile file(path);
    if (!file.reason().isEmpty())
        return std::nullopt;
    return file.read(std::min(length, file.size()), nullptr);
}

}  // namespace platform
