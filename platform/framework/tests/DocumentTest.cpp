/*
 * Checks saving, opening and replacing documents against real files in a temporary folder, and the
 * recent file list on its own. A small document type with one block of bytes serves as the
 * document; its hook makes a save throw or stop half way. MessageRecorder collects the messages
 * that would be shown and gives the scripted answers, so a test sets an answer before the call
 * that asks and clears the record where it counts messages afresh.
 */
#include "platform/core/MessageRecorder.h"
#include "platform/framework/Archive.h"
#include "platform/framework/Document.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/SingleDocTemplate.h"
#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// A document whose whole contents are one length-prefixed block.
class TextDocument : public Document {
public:
    QByteArray contents;
    int deleteCount = 0;
    // Runs inside Serialize before the first byte is stored; an exception from it leaves through
    // Serialize.
    std::function<void()> duringStore;

    void DeleteContents() override
    {
        contents.clear();
        ++deleteCount;
    }
    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring()) {
            if (duringStore)
                duringStore();
            ar.writeU32(uint32_t(contents.size()));
            ar.writeBytes(contents);
        } else {
            // The length comes first because readBytes needs to know how much to take; a length
            // beyond the data makes the read fail.
            const uint32_t size = ar.readU32();
            contents = ar.readBytes(size);
        }
    }
};

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class DocumentTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    MessageRecorder messages;
    RecentFileList recent;
    TextDocument doc;

    void SetUp() override { Document::setRecentFileList(&recent); }
    // The list and the prompt are static in Document and would outlive the fixture, leaving a
    // pointer to a destroyed list and a lambda with references to a test's locals.
    void TearDown() override
    {
        Document::setRecentFileList(nullptr);
        Document::setSaveAsPrompt({});
    }
    QString path(const QString& name) const { return dir.filePath(name); }
};

}  // namespace

TEST_F(DocumentTest, SavedDocumentOpensWithTheSameContents)
{
    doc.contents = "picture";
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.DoSave(path("a.doc")));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "a.doc");
    EXPECT_EQ(recent.paths(), QStringList{path("a.doc")});

    TextDocument other;
    ASSERT_TRUE(other.OnOpenDocument(path("a.doc")));
    EXPECT_EQ(other.contents, "picture");
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(DocumentTest, UnreadableFilesAreReportedAndLeaveNoContents)
{
    doc.contents = "old";
    EXPECT_FALSE(doc.OnOpenDocument(path("missing.doc")));
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_FALSE(messages.requests()[0].text.isEmpty());
    EXPECT_EQ(doc.contents, "old") << "nothing was read, so nothing is replaced";

    // The size is passed because the zero bytes would end a C string. The length says 16 bytes but
    // only 2 follow, so reading fails after the old contents are gone.
    writeFile(path("short.doc"), QByteArray("\x10\x00\x00\x00xy", 6));
    messages.clear();
    EXPECT_FALSE(doc.OnOpenDocument(path("short.doc")));
    EXPECT_EQ(messages.ids(), QList<uint32_t>{61728});
    EXPECT_TRUE(doc.contents.isEmpty());
}

TEST_F(DocumentTest, FailedSaveKeepsThePreviousFile)
{
    writeFile(path("keep.doc"), "previous");
    doc.duringStore = [] { throw std::runtime_error("no room"); };
    doc.SetModifiedFlag();
    // A failed save takes on nothing: file, modified flag and path stay as they were.
    EXPECT_FALSE(doc.DoSave(path("keep.doc")));
    EXPECT_EQ(messages.ids(), QList<uint32_t>{61698});
    EXPECT_EQ(fileBytes(path("keep.doc")), "previous");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().isEmpty());

    messages.clear();
    doc.duringStore = {};
    EXPECT_FALSE(doc.DoSave(path("no/such/folder/x.doc")));
    ASSERT_EQ(messages.requests().size(), 1);
}

TEST_F(DocumentTest, SaveKilledPartWayLeavesThePreviousFileReadable)
{
    doc.contents = "first";
    ASSERT_TRUE(doc.OnSaveDocument(path("k.doc")));

    // The child writes one byte once its store has begun and then sleeps; the parent's read blocks
    // until that byte arrives, so the kill hits an unfinished save.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        doc.contents = QByteArray(1 << 20, 'x');
        doc.duringStore = [&] {
            const char c = 1;
            (void)!write(ready[1], &c, 1);
            pause();
        };
        doc.OnSaveDocument(path("k.doc"));
        // _exit skips destructors and exit handlers, so a child that got here would not remove the
        // temporary folder the parent still uses.
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    TextDocument reread;
    ASSERT_TRUE(reread.OnOpenDocument(path("k.doc")));
    EXPECT_EQ(reread.contents, "first");
}

TEST_F(DocumentTest, SaveModifiedFollowsTheAnswer)
{
    struct Case {
        bool modified;
        int answer;
        bool hasPath;
        QString promptAnswer;
        bool expected;
        bool saved;
    };
    const Case cases[] = {
        {false, IDYES, true, {}, true, false},
        {true, IDYES, true, {}, true, true},
        {true, IDYES, false, "chosen.doc", true, true},
        {true, IDYES, false, {}, false, false},
        {true, IDNO, true, {}, true, false},
        {true, IDCANCEL, true, {}, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const QString target = path(QStringLiteral("case%1.doc").arg(n++));
        TextDocument d;
        d.contents = "x";
        if (c.hasPath)
            d.SetPathName(target);
        d.SetModifiedFlag(c.modified);
        // The table's name serves only to tell empty from not empty: a given answer returns
        // target, an empty one a null string, which counts as cancelling the save.
        Document::setSaveAsPrompt([&](const Document&) { return c.promptAnswer.isEmpty() ? QString() : target; });
        messages.clear();
        messages.scriptAnswers({c.answer});
        EXPECT_EQ(d.SaveModified(), c.expected);
        EXPECT_EQ(messages.requests().size(), c.modified ? 1 : 0);
        EXPECT_EQ(QFile::exists(target), c.saved);
    }
    ASSERT_FALSE(messages.requests().isEmpty());
    // The record is cleared in each pass, so this is the question of the last row, counted from 0.
    EXPECT_EQ(messages.requests().last().text, "Save changes to case5.doc?");
}

TEST_F(DocumentTest, TemplateReusesTheDocumentOnlyWhenTheUserAgrees)
{
    SingleDocTemplate single(doc);
    ASSERT_TRUE(single.NewDocument());
    EXPECT_EQ(doc.GetTitle(), "Untitled");

    doc.contents = "edited";
    doc.SetModifiedFlag();
    messages.scriptAnswers({IDCANCEL});
    // The file was never written, which must not matter: a cancel stops the template before it
    // tries to open anything.
    EXPECT_FALSE(single.OpenDocumentFile(path("whatever.doc")));
    EXPECT_EQ(doc.contents, "edited");

    TextDocument source;
    source.contents = "opened";
    ASSERT_TRUE(source.OnSaveDocument(path("o.doc")));
    messages.scriptAnswers({IDNO});
    ASSERT_TRUE(single.OpenDocumentFile(path("o.doc")));
    EXPECT_EQ(doc.contents, "opened");
    EXPECT_EQ(doc.GetPathName(), path("o.doc"));
    EXPECT_EQ(recent.paths().first(), path("o.doc"));
}

TEST(RecentFileList, KeepsTheNewestEightExactlyAsWritten)
{
    RecentFileList list;
    for (int i = 0; i < 10; ++i)
        list.add(QStringLiteral("/p/%1.qvd").arg(i));
    list.add("/p/5.qvd");
    list.add("/p/A.qvd");
    list.add("/p/a.qvd");
    // After ten adds 9 down to 2 remain; 5 moves to the front, then A pushes out 2 and a pushes
    // out 3.
    EXPECT_EQ(list.paths(), (QStringList{"/p/a.qvd", "/p/A.qvd", "/p/5.qvd", "/p/9.qvd", "/p/8.qvd", "/p/7.qvd",
                                         "/p/6.qvd", "/p/4.qvd"}));

    auto store = SettingsStore::inMemory();
    store->writeString("Recent File List", "File8", "/stale");
    RecentFileList shorter;
    shorter.add("/only.qvd");
    // Writes File1 and deletes File2 to File8, as the list has the default size of 8.
    shorter.write(*store);
    EXPECT_EQ(store->readString("Recent File List", "File1"), "/only.qvd");
    EXPECT_FALSE(store->hasValue("Recent File List", "File8"));

    list.write(*store);
    RecentFileList reread;
    reread.read(*store);
    EXPECT_EQ(reread.paths(), list.paths());
}
