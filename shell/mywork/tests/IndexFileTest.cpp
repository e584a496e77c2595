/*
 * Checks the XML index of stored images from both ends: the exact bytes a list writes, and what a
 * strict reader makes of good, damaged and incomplete text. A list is filled, marked dirty and
 * saved, and a second list loads the same file to show what survived. Loading takes the current
 * time as an argument, so fallback dates can be compared exactly. The later cases race two index
 * copies against each other and kill a writing process, then require a complete index. The last
 * two tests exercise the tag cutter and the integer parser without any list.
 */
#include "shell/mywork/XStoredImageList.h"
#include "shell/mywork/XTagNode.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Handed to the loads as the present moment; a record without a creation time receives exactly
// this value.
constexpr time_t kNow = 1781000000;

// A file that can't be opened gives an empty array, so the byte comparison in the caller fails
// instead of the helper.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and leaves just this helper, so the caller runs on after a
// failed open. The bytes reach the disk when the local QFile is destroyed, before the caller loads
// them.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

std::unique_ptr<XStoredImage> record(int32_t id, time_t created, time_t recency, const QString& title)
{
    auto r = std::make_unique<XStoredImage>(created);
    r->setId(id);
    r->setRecency(recency);
    // Has to follow setId, because the names are built from the id: id 2 gives 2.qvd and 2.jpg.
    r->SetFileNames();
    r->setTitle(title);
    return r;
}

}  // namespace

TEST(IndexFile, TwoRecordsAreWrittenByteForByteNewestFirst)
{
    QTemporaryDir dir;
    XStoredImageList list;
    list.SetIndexPath(dir.filePath("ImageDB.XML"));
    list.AddTail(record(2, 1700000100, 1700000200, "A&B <x>.png"));
    // This record gets neither file names nor a title nor a recency. The writer then leaves out c,
    // d and e altogether, and f repeats the creation time 1700000000.
    auto bare = std::make_unique<XStoredImage>(1700000000);
    bare->setId(1);
    list.AddTail(std::move(bare));
    list.setLastId(2);
    list.SetDirty();

    ASSERT_TRUE(list.Save());
    // One string without line breaks or blanks is expected, since the comparison is byte for byte.
    // The title shows the escaping: A&B <x>.png becomes A&amp;B &lt;x&gt;.png and must read back
    // unescaped below.
    EXPECT_EQ(readAll(list.indexPath()),
              "<DB><a>0</a><c>2</c>"
              "<RE><a>2</a><b>1700000100</b><c>2.qvd</c><d>2.jpg</d><e>A&amp;B &lt;x&gt;.png</e>"
              "<f>1700000200</f></RE>"
              "<RE><a>1</a><b>1700000000</b><f>1700000000</f></RE>"
              "</DB>");
    EXPECT_FALSE(list.IsDirty());

    XStoredImageList back;
    ASSERT_TRUE(back.Load(list.indexPath(), kNow));
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.lastId(), 2);
    EXPECT_EQ(back.GetAt(0)->title(), "A&B <x>.png");
    EXPECT_EQ(back.GetAt(0)->created(), 1700000100);
    EXPECT_EQ(back.GetAt(0)->recency(), 1700000200);
    EXPECT_EQ(back.GetAt(0)->documentName(), "2.qvd");
    EXPECT_EQ(back.GetAt(1)->imageName(), "");
}

// Load returns true for text it rejects as well, so the verdict lies in IsUnreadable. A rejected
// file leaves no records behind, not even those that stood before the damage.
TEST(IndexFile, ReaderAcceptsOnlyWhatTheWriterProduces)
{
    const QByteArray record = "<RE><a>7</a><b>100</b><f>200</f></RE>";
    struct Case {
        const char* what;
        QByteArray text;
        bool readable;
        int records;
    };
    // White space is tolerated after the opening DB tag and before the closing one, but a line
    // break between two RE elements makes the whole file unreadable. Text after the closing root
    // tag is ignored, while a single character before the root is not. The nesting case opens
    // 100000 elements, a depth at which a reader that calls itself for each level could run out of
    // stack.
    const Case cases[] = {
        {"as written", "<DB><a>0</a><c>7</c>" + record + "</DB>", true, 1},
        {"byte-order mark", "\xEF\xBB\xBF<DB><a>0</a><c>7</c>" + record + "</DB>", false, 0},
        {"declaration", "<?xml version=\"1.0\"?><DB><a>0</a><c>7</c>" + record + "</DB>", false, 0},
        {"leading space", " <DB><a>0</a><c>7</c>" + record + "</DB>", false, 0},
        {"blanks inside DB", "<DB>\r\n <a>0</a><c>7</c>" + record + "\t\n</DB>", true, 1},
        {"line break between RE", "<DB><a>0</a><c>7</c>" + record + "\n" + record + "</DB>", false, 0},
        {"text behind the root", "<DB><a>0</a><c>7</c>" + record + "</DB>\ntrailing", true, 1},
        {"unknown elements skipped", "<DB><zz>1</zz><a>0</a><c>7</c>" + record + "</DB>", true, 1},
        {"missing closing tag", "<DB><a>0</a><c>7</c>" + record, false, 0},
        {"attribute", "<DB id=\"1\"><a>0</a></DB>", false, 0},
        {"deep nesting", QByteArray("<x>").repeated(100000) + QByteArray("</x>").repeated(100000), false, 0},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        writeAll(dir.filePath("ImageDB.XML"), c.text);
        XStoredImageList list;
        ASSERT_TRUE(list.Load(dir.filePath("ImageDB.XML"), kNow));
        EXPECT_EQ(list.IsUnreadable(), !c.readable) << c.what;
        EXPECT_EQ(list.GetCount(), c.records) << c.what;
    }
}

// Each of the three records lacks something else. The first has b 100 and no f, so its recency
// becomes 100. The second has f 300 and no b, so it is created at kNow but keeps 300. The third
// has no a and gets id 0. The header value 3 is kept here because records follow it.
TEST(IndexFile, MissingFieldsTakeTheirDefaults)
{
    XStoredImageList list;
    ASSERT_TRUE(
        list.ReadFromText("<DB><a>3</a><c>9</c><RE><a>4</a><b>100</b></RE><RE><a>5</a><f>300</f></RE>"
                          "<RE><b>50</b></RE></DB>",
                          kNow));
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.headerValueA(), 3);
    EXPECT_EQ(list.GetAt(0)->recency(), 100) << "recency falls back to created";
    EXPECT_EQ(list.GetAt(1)->created(), kNow) << "created falls back to the time of loading";
    EXPECT_EQ(list.GetAt(1)->recency(), 300);
    EXPECT_EQ(list.GetAt(2)->id(), 0);
}

TEST(IndexFile, OnlyNumberedStoreFileNamesAreTaken)
{
    struct Case {
        QString document;
        QString image;
        bool accepted;
    };
    const Case cases[] = {
        {"12.qvd", "12.jpg", true},      {"../12.qvd", "../../x.jpg", false},
        {"/etc/passwd", "a.jpg", false}, {"12.QVD", "12.JPG", false},
        {".qvd", ".jpg", false},         {"1 2.qvd", "12.jpeg", false},
        {"12.jpg", "12.qvd", false},
    };
    for (const Case& c : cases) {
        XStoredImageList list;
        list.SetFolder("/store");
        ASSERT_TRUE(list.ReadFromText(
            "<DB><a>0</a><c>1</c><RE><a>1</a><c>" + c.document + "</c><d>" + c.image + "</d></RE></DB>", kNow));
        const XStoredImage* r = list.GetAt(0);
        EXPECT_EQ(r->documentName(), c.accepted ? c.document : QString()) << c.document.toStdString();
        EXPECT_EQ(r->imageName(), c.accepted ? c.image : QString()) << c.image.toStdString();
        EXPECT_EQ(r->GetDocumentPath().isEmpty(), !c.accepted);
    }
}

// Ids go on from the stored c even when no record is left: c is 5, so the next new record gets 6
// and an old number is not handed out again. The a value 4 is dropped to 0 in this case.
TEST(IndexFile, HeaderOnlyKeepsTheLastIdAndClearsA)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ImageDB.XML");
    writeAll(path, "<DB><a>4</a><c>5</c></DB>");
    XStoredImageList list;
    ASSERT_TRUE(list.Load(path, kNow));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.headerValueA(), 0);
    EXPECT_EQ(list.AddNew(std::make_unique<XStoredImage>(kNow))->id(), 6);
}

// No SetIndexPath is called, because Load already leaves its path with the list for Save to use.
// Removing the file counts as a successful save.
TEST(IndexFile, EmptyListOnSaveDeletesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ImageDB.XML");
    writeAll(path, "<DB><a>0</a><c>1</c><RE><a>1</a></RE></DB>");
    XStoredImageList list;
    ASSERT_TRUE(list.Load(path, kNow));
    list.RemoveById(1);
    EXPECT_TRUE(list.Save());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(IndexFile, FailedWriteKeepsTheListDirty)
{
    XStoredImageList list;
    // The folder doesn't exist, so the write must fail. The dirty flag has to survive that, or a
    // later save would take the list for stored and the new record would be missing from the
    // index.
    list.SetIndexPath("/nonexistent-folder/ImageDB.XML");
    list.AddNew(std::make_unique<XStoredImage>(kNow));
    list.SetDirty();
    EXPECT_FALSE(list.Save());
    EXPECT_TRUE(list.IsDirty());
}

// A writer killed at any moment must leave an index the strict reader takes.
// Copies are written from two threads (the saves' worker and the user
// interface): whichever write comes last, the file ends as the latest copy.
TEST(IndexFile, AnOlderCopyNeverOverwritesANewerOne)
{
    // Runs both write orders over the same two copies.
    for (const bool newerFirst : {false, true}) {
        QTemporaryDir dir;
        XStoredImageList list;
        list.SetIndexPath(dir.filePath("ImageDB.XML"));
        list.AddTail(record(1, kNow, kNow, "one"));
        list.setLastId(2);
        list.SetDirty();
        // Taking a copy clears the dirty flag, which is why the list is marked dirty again after
        // the second record before the next copy is taken.
        const auto older = list.TakeIndexCopy();
        list.AddHead(record(2, kNow, kNow, "two"));
        list.SetDirty();
        const auto newer = list.TakeIndexCopy();
        ASSERT_TRUE(older && newer);
        EXPECT_FALSE(list.TakeIndexCopy()) << "a clean list gives no copy";
        if (newerFirst) {
            EXPECT_TRUE(list.WriteIndexCopy(*newer));
            // The outdated write reports success although the file keeps the newer contents. Two
            // records after loading prove that the copy holding one did not land last.
            EXPECT_TRUE(list.WriteIndexCopy(*older));
        } else {
            EXPECT_TRUE(list.WriteIndexCopy(*older));
            EXPECT_TRUE(list.WriteIndexCopy(*newer));
        }
        XStoredImageList read;
        ASSERT_TRUE(read.Load(list.indexPath(), kNow));
        EXPECT_EQ(read.GetCount(), 2) << "newer first " << newerFirst;
    }
}

TEST(IndexFile, RewriteKilledPartWayLeavesAReadableIndex)
{
    QTemporaryDir dir;
    XStoredImageList list;
    list.SetIndexPath(dir.filePath("ImageDB.XML"));
    // The large number of records makes one save long enough for a kill to have a fair chance of
    // landing inside it.
    for (int i = 0; i < 20000; ++i)
        list.AddNew(record(0, 1700000000 + i, 1700000000 + i, QStringLiteral("Picture %1.png").arg(i)));
    list.SetDirty();
    ASSERT_TRUE(list.Save());

    for (int attempt = 0; attempt < 5; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it can't return into the test and remove the
            // temporary folder it shares with the parent. A good save clears the dirty flag, hence
            // the new mark on each pass.
            for (;;) {
                list.SetDirty();
                list.Save();
            }
        }
        // The pause grows from 30 ms to 58 ms in steps of 7 ms, so the five kills strike at
        // different points of the rewriting.
        usleep(30000 + attempt * 7000);
        kill(child, SIGKILL);
        // Waits until the child is really gone; otherwise the load below could run beside a writer
        // that is still alive.
        waitpid(child, nullptr, 0);

        XStoredImageList back;
        ASSERT_TRUE(back.Load(list.indexPath(), kNow));
        EXPECT_FALSE(back.IsUnreadable());
        EXPECT_EQ(back.GetCount(), 20000);
    }
}

// The element is removed from the text in place and its content comes back trimmed. Just the first
// b is taken, so the second stays in the text for another call. A closing tag that stands before
// the opening one doesn't count as a pair.
TEST(TagNode, ExtractTagElementCutsTheElementOut)
{
    QString text = "x<b> \t12\n</b>y<b>3</b>";
    QString out;
    ASSERT_TRUE(ExtractTagElement(text, u"b", out));
    EXPECT_EQ(out, "12");
    EXPECT_EQ(text, "xy<b>3</b>");
    QString crossed = "</b><b>";
    EXPECT_FALSE(ExtractTagElement(crossed, u"b", out));
}

// Leading blanks and one sign are accepted and reading stops at the first character that is no
// digit, so " \t-17x" gives -17. Without digits the result is 0. Values beyond 32 bits stop at the
// nearest limit instead of wrapping: 99999999999 becomes 2147483647.
TEST(TagNode, LeadingIntegers)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {{"42", 42},
                          {" \t-17x", -17},
                          {"+5", 5},
                          {"abc", 0},
                          {"", 0},
                          {"99999999999", 2147483647},
                          {"-99999999999", -2147483647 - 1},
                          {"-2147483648", -2147483647 - 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseLeadingInt(QString::fromLatin1(c.text)), c.value) << c.text;
}
