#include "common/XFile.h"

#include "platform/core/MessageRecorder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray randomBytes(qsizetype n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    QRandomGenerator rng(7);
    for (char& c : bytes)
        c = char(rng.bounded(256));
    return bytes;
}

class XFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath("data")));
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", m_savedDataHome); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
    QByteArray m_savedDataHome;
    platform::MessageRecorder m_messages;
};

}  // namespace

TEST_F(XFileTest, RoundTripsWholeAndFirstFiveThousandBytes)
{
    struct Case {
        qsizetype size;
        bool whole;
        qsizetype written;
    };
    const Case cases[] = {
        {0, true, 0},        {3, true, 3},        {3, false, 3},        {4000, false, 4000},
        {5000, false, 5000}, {5001, false, 5000}, {12000, false, 5000}, {12000, true, 12000},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = randomBytes(c.size);
        XFile file;
        ASSERT_TRUE(file.LoadFromFile(write("in.bin", bytes)));
        EXPECT_EQ(file.name(), "in.bin");
        EXPECT_EQ(file.fileLength(), c.size);
        const QString out = m_dir.filePath("out.bin");
        ASSERT_TRUE(file.WriteToFile(out, c.whole)) << c.size;
        EXPECT_EQ(read(out), bytes.left(c.written)) << c.size << (c.whole ? " whole" : " part");
    }
    EXPECT_TRUE(m_messages.requests().isEmpty());
}

TEST_F(XFileTest, KeepsTheFileTimeAndCopiesOutliveTheOriginal)
{
    const QString path = write("shot.png", "PNG bytes");
    QFile stamped(path);
    ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stamped.setFileTime(QDateTime::fromSecsSinceEpoch(1500000000), QFileDevice::FileModificationTime));
    stamped.close();

    auto original = std::make_unique<XFile>();
    ASSERT_TRUE(original->LoadFromFile(path));
    EXPECT_EQ(original->modificationTime(), 1500000000);
    EXPECT_EQ(original->path(), path);
    const XFile copy(*original);
    original.reset();

    EXPECT_EQ(copy.name(), "shot.png");
    EXPECT_EQ(copy.modificationTime(), 1500000000);
    ASSERT_TRUE(copy.WriteToFile(m_dir.filePath("copy.png"), true));
    EXPECT_EQ(read(m_dir.filePath("copy.png")), "PNG bytes");
}

TEST_F(XFileTest, DamagedContentsFailAndLeaveTheTargetAlone)
{
    XFile file;
    ASSERT_TRUE(file.LoadFromFile(write("in.bin", randomBytes(3000))));
    const QString target = write("target.bin", "old contents");

    XFile cut = file;
    cut.setPackedContents(file.packedContents().left(file.packedLength() / 2));
    XFile longer = file;
    longer.setFileLength(file.fileLength() + 1);
    XFile shorter = file;
    shorter.setFileLength(file.fileLength() - 1);
    XFile flipped = file;
    QByteArray bytes = file.packedContents();
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x40);
    flipped.setPackedContents(bytes);

    for (const XFile* damaged : {&cut, &longer, &shorter, &flipped}) {
        EXPECT_FALSE(damaged->Unpack());
        EXPECT_FALSE(damaged->WriteToFile(target, true));
        EXPECT_EQ(read(target), "old contents");
    }
    EXPECT_FALSE(XFile().LoadFromFile(m_dir.filePath("missing")));
}

TEST_F(XFileTest, PackedBytesSurviveTheirOneCharacterPerByteForm)
{
    XFile file;
    ASSERT_TRUE(file.LoadFromFile(write("in.bin", randomBytes(2000))));
    const QString words = file.GetPackedBytesAsWords();
    ASSERT_EQ(words.size(), file.packedLength());
    for (QChar c : words)
        ASSERT_LT(c.unicode(), 256);

    XFile rebuilt;
    rebuilt.setFileLength(file.fileLength());
    ASSERT_TRUE(rebuilt.SetPackedBytesFromWords(words));
    EXPECT_EQ(rebuilt.packedContents(), file.packedContents());
    EXPECT_EQ(rebuilt.Unpack(), file.Unpack());
}

TEST_F(XFileTest, TemporaryCopiesStayInTheTemporaryFolder)
{
    XFile file;
    ASSERT_TRUE(file.LoadFromFile(write("in.bin", "attachment")));
    const QString temp = m_dir.filePath("data/Zelmo/Quorvane/Temp");

    struct Case {
        const char* storedName;
        QString expected;
    };
    const Case cases[] = {
        {"report.txt", temp + "/report.txt"},
        {"../../escape.txt", temp + "/escape.txt"},
        {"/etc/passwd-copy", temp + "/passwd-copy"},
        {"", QString()},
        {".", QString()},
        {"..", QString()},
        {"folder/..", QString()},
    };
    for (const Case& c : cases) {
        file.setName(c.storedName);
        EXPECT_EQ(file.TempFilePath(), c.expected) << c.storedName;
        EXPECT_EQ(file.WriteToTempFolder(), !c.expected.isEmpty()) << c.storedName;
    }
    EXPECT_EQ(read(temp + "/escape.txt"), "attachment");
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("escape.txt")));
}
