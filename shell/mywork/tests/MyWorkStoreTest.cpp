/*
 * Tests the picture store against real files: a numbered document and JPEG per record, and an XML
 * index listing them. A test usually writes an index with its files, loads it through the fixture,
 * acts on the store, and then checks the groups in memory, the files on disk and the recorded
 * messages. The clock is a member that the store reads through a callback, so tests decide which
 * day a record belongs to. A small window object counts the loading messages posted to it, which
 * arrive only once posted events are delivered.
 */
#include "shell/mywork/MyWorkEditor.h"
#include "shell/mywork/MyWorkMessages.h"
#include "shell/mywork/XMyWorkStore.h"

#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "settings/MyWorkOptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Takes the calendar values as people write them and converts them for mktime(), which counts
// years from 1900 and months from 0: June 2026 becomes 126 and 5. The result is in the zone of the
// machine, like the day limits the tests check.
time_t localTime(int year, int month, int day, int hour, int minute)
{
    struct tm parts {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    // A negative value lets mktime() find out whether summer time applies; 0 would put summer
    // dates an hour off in zones that have it.
    parts.tm_isdst = -1;
    return mktime(&parts);
}

// An editor that shows one record and counts how often it is closed.
class EditorShowing final : public MyWorkEditor {
public:
    explicit EditorShowing(int32_t entry) : m_entry(entry) {}
    int32_t EntryId() override { return m_entry; }
    // Only counts: EntryId() goes on giving the same record after a close, so a test can tell how
    // many times the store asked for one.
    void CloseContents() override { ++closed; }
    bool Open(const QString&, const QString&) override { return true; }
    int closed = 0;

private:
    int32_t m_entry;
};

class MainWindow : public QObject {
public:
    int loadedPosts = 0;

protected:
    bool event(QEvent* e) override
    {
        // The type is checked first because the cast is valid only for this event class. Other
        // events go on to QObject.
        if (e->type() == platform::PrivateMessageEvent::eventType() &&
            static_cast<platform::PrivateMessageEvent*>(e)->message() == WM_MYWORK_LOADED) {
            ++loadedPosts;
            return true;
        }
        return QObject::event(e);
    }
};

class MyWorkStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = dir.filePath("My Work");
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // Made on first use, so a test can set options, settings or the clock beforehand. The callback
    // reads the member at each call, so a later change to the clock reaches a store that already
    // exists.
    XMyWorkStore& store()
    {
        if (!m_store)
            m_store = std::make_unique<XMyWorkStore>(*settings, options, &window, [this] { return now; });
        return *m_store;
    }

    // A record in the index with its two files; the JPEG copy is real.
    QByteArray recordElement(int id, time_t recency)
    {
        // Writes the two files as a side effect of building the element. A test that drops the
        // result gets a pair of files that the index does not list.
        const QString stem = folder + u'/' + QString::number(id);
        QImage(8, 6, QImage::Format_RGB32).save(stem + ".jpg", "JPEG");
        QFile document(stem + ".qvd");
        EXPECT_TRUE(document.open(QIODevice::WriteOnly));
        document.write("qvd");
        return QStringLiteral("<RE><a>%1</a><b>%2</b><c>%1.qvd</c><d>%1.jpg</d><e>Shot %1.png</e><f>%2</f></RE>")
            .arg(id)
            .arg(qint64(recency))
            .toUtf8();
    }

    // Records are written in the order given, and lastId is written as it is, even when it
    // contradicts them; some tests rely on that. The file is closed on return, so a load sees all
    // of it.
    void writeIndex(const QByteArray& records, int lastId)
    {
        QFile file(indexPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<DB><a>0</a><c>" + QByteArray::number(lastId) + "</c>" + records + "</DB>");
    }

    void load()
    {
        // Loads on the calling thread; the posted messages are then delivered at once, so the
        // window's count is final when this returns.
        store().LoadMyWork(folder);
        QCoreApplication::sendPostedEvents();
    }

    QString indexPath() const { return folder + "/ImageDB.XML"; }
    QByteArray indexText() const
    {
        // A missing index reads as empty text, the same as an empty one. Tests that care about the
        // difference ask for the file itself.
        QFile file(indexPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Reads the member directly because a const method cannot create the store, so load() or
    // store() must have run before.
    std::vector<int> idsOf(int group) const
    {
        std::vector<int> ids;
        for (int i = 0; i < m_store->group(group).GetCount(); ++i)
            ids.push_back(m_store->group(group).GetAt(i)->id());
        return ids;
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<platform::SettingsStore> settings = platform::SettingsStore::inMemory();
    MyWorkOptions options;
    MainWindow window;
    platform::MessageRecorder messages;
    // Noon, so that times some minutes or an hour back still fall on the same day.
    time_t now = localTime(2026, 6, 15, 12, 0);

private:
    // Declared in no other place than the end, so it is destroyed before the window, options and
    // settings it was given.
    std::unique_ptr<XMyWorkStore> m_store;
};

}  // namespace

TEST_F(MyWorkStore, LoadingPostsEveryTenRecordsAndAtTheEnd)
{
    QByteArray records;
    for (int id = 25; id >= 1; --id)
        records += recordElement(id, now - 3600);
    writeIndex(records, 25);
    load();
    // With 25 records the posts come after the 10th, after the 20th and at the end.
    EXPECT_EQ(window.loadedPosts, 3);
    EXPECT_TRUE(store().IsLoaded());
    EXPECT_EQ(store().GetGroupCount(XMyWorkStore::Today), 25);
    EXPECT_EQ(store().group(XMyWorkStore::Today).GetAt(0)->thumbnail().size(), QSize(8, 6));
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(MyWorkStore, RecordsGoToTheGroupOfTheirDay)
{
    struct Case {
        const char* what;
        time_t now;
        time_t recency;
        int group;
    };
    // Groups go by calendar day, not by hours passed: 23:59 yesterday is only about twelve hours
    // back and still not Today. The New Year cases catch a comparison by day of the year alone,
    // where 31 December looks far from 1 January and the same date a year ago looks like today.
    const Case cases[] = {
        {"this morning", localTime(2026, 6, 15, 12, 0), localTime(2026, 6, 15, 0, 1), XMyWorkStore::Today},
        {"23:59 yesterday", localTime(2026, 6, 15, 12, 0), localTime(2026, 6, 14, 23, 59), XMyWorkStore::Yesterday},
        {"two days ago", localTime(2026, 6, 15, 12, 0), localTime(2026, 6, 13, 23, 59), XMyWorkStore::History},
        {"31 December on 1 January", localTime(2027, 1, 1, 9, 0), localTime(2026, 12, 31, 18, 0),
         XMyWorkStore::Yesterday},
        {"1 January a year ago", localTime(2027, 1, 1, 9, 0), localTime(2026, 1, 1, 9, 0), XMyWorkStore::History},
    };
    for (const Case& c : cases) {
        now = c.now;
        // A new store for each case, so that no group holds records from the case before; the
        // files of record 1 are simply overwritten.
        XMyWorkStore store(*settings, options, &window, [this] { return now; });
        writeIndex(recordElement(1, c.recency), 1);
        store.LoadMyWork(folder);
        EXPECT_EQ(store.GetGroupCount(c.group), 1) << c.what;
    }
}

TEST_F(MyWorkStore, AddToMyWorkGivesTheNextIdFirstInTodayAndInTheIndex)
{
    // One record from yesterday and one from three days ago leave Today empty, so the added record
    // creates that group. The last id 4 makes the new one 5.
    writeIndex(recordElement(4, now - 86400) + recordElement(3, now - 3 * 86400), 4);
    load();
    XStoredImage* added = store().AddToMyWork("/home/u/Pictures/Paste 1.png");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->id(), 5);
    EXPECT_EQ(added->title(), "Paste 1.png");
    EXPECT_TRUE(added->newest());
    EXPECT_EQ(added->GetDocumentPath(), folder + "/5.qvd");
    EXPECT_EQ(added->GetImagePath(), folder + "/5.jpg");
    EXPECT_EQ(store().group(XMyWorkStore::Today).GetAt(0), added);
    EXPECT_EQ(store().FindStoredImageByDocument(folder + "/5.qvd"), added);
    EXPECT_FALSE(indexText().contains("<a>5</a>")) << "the index names a record only once its files are written";
    // The test wrote no files for record 5, yet an explicit save lists it. It comes first, and the
    // last id in the header has moved on to 5.
    ASSERT_TRUE(store().SaveIndex());
    EXPECT_TRUE(indexText().startsWith("<DB><a>0</a><c>5</c><RE><a>5</a>")) << indexText().constData();
    EXPECT_EQ(store().index().GetCount(), 3);
}

TEST_F(MyWorkStore, UnreadableIndexIsSetAsideAndItsIdsAreNotReused)
{
    // Only the files are wanted here, so the returned elements are dropped.
    recordElement(1, now);
    recordElement(2, now);
    recordElement(7, now);
    QFile file(indexPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Names record 7 alone and lacks the end tag. Records 1 and 2 can therefore come back only
    // from their files.
    file.write("<DB><a>0</a><c>7</c><RE><a>7</a></RE>");  // torn off
    file.close();
    load();

    EXPECT_EQ(store().index().GetCount(), 3) << "the pairs of files the index listed come back";
    EXPECT_TRUE(QFile::exists(indexPath() + ".unreadable"));
    XStoredImage* added = store().AddToMyWork("Clipboard Image");
    ASSERT_TRUE(added);
    // One above the highest number found among the files, 7, although the index could not be read.
    EXPECT_EQ(added->id(), 8);
    for (int id : {1, 2, 7})
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/%1.qvd").arg(id)));
    // 37 is the length of the torn text written above.
    EXPECT_EQ(QFile(indexPath() + ".unreadable").size(), 37) << "the damaged index is kept as it was";
}

// Garbage and an index cut off part-way, as a crash or a bad disk leaves
// them: every picture whose two files are there comes back, dated by its
// files; the damaged file is kept byte for byte; the user is told once.
TEST_F(MyWorkStore, DamagedIndexIsRebuiltFromTheFilesAndReportedOnce)
{
    const time_t older = now - 3 * 86400;
    // The records say "now" while the files get dates three days back, so the times checked below
    // can only have come from the files.
    const QByteArray whole =
        "<DB><a>0</a><c>3</c>" + recordElement(3, now) + recordElement(2, now) + recordElement(1, now) + "</DB>";
    for (const int id : {1, 2, 3})
        for (const char* extension : {".qvd", ".jpg"}) {
            // ReadWrite keeps the contents, where WriteOnly alone would empty the file. The file
            // has to be open for setFileTime() to work.
            QFile file(folder + QStringLiteral("/%1%2").arg(id).arg(extension));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(
                file.setFileTime(QDateTime::fromSecsSinceEpoch(older + id * 60), QFileDevice::FileModificationTime));
        }
    // Half the text ends inside a record. Chopping five characters takes away exactly the closing
    // tag, so there all three records are whole and the index still counts as damaged.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"garbage", QByteArray("\x89\x00\xff garbage \x01\x02", 16)},
        {"cut off inside a record", whole.left(whole.size() / 2)},
        {"cut off before the end tag", whole.chopped(5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes both the index and the copy set aside in the round before, so that each case
        // finds only its own.
        for (const QString& kept : QDir(folder).entryList({"ImageDB.XML*"}))
            QFile::remove(folder + u'/' + kept);
        QFile file(indexPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        messages.clear();

        XMyWorkStore damaged(*settings, options, &window, [this] { return now; });
        damaged.LoadMyWork(folder);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(damaged.index().GetCount(), 3);
        // Record 3 has the latest files, three minutes after the base time, so it comes first;
        // record 1, at one minute, comes last.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(damaged.index().GetAt(i)->id(), 3 - i) << "newest file first";
            EXPECT_EQ(damaged.index().GetAt(i)->recency(), older + (3 - i) * 60) << "dated by its files";
        }
        ASSERT_EQ(messages.requests().size(), 1);
        EXPECT_TRUE(messages.requests().front().text.contains("ImageDB.XML.unreadable"));
        QFile kept(indexPath() + ".unreadable");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes);

        // A second load has to find a sound index: the list is still complete and the message
        // count stays at one, because nothing is damaged any more.
        XMyWorkStore next(*settings, options, &window, [this] { return now; });
        next.LoadMyWork(folder);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(next.index().GetCount(), 3) << "the rebuilt list was written";
        EXPECT_EQ(messages.requests().size(), 1) << "told once";
    }
}

// Ids as a hostile or worn index gives them: none below 1, none twice, and
// at the top of the range no wrap into negative numbers.
TEST_F(MyWorkStore, IdsAreCheckedAtLoadAndTheTopOfTheRangeIsFull)
{
    // Both elements point at the files of record 1, which exist, so only the ids can be the reason
    // to leave them out.
    const QByteArray odd = QByteArrayLiteral(
        "<RE><a>-4</a><c>1.qvd</c><d>1.jpg</d><f>9</f></RE>"
        "<RE><a>0</a><c>1.qvd</c><d>1.jpg</d><f>9</f></RE>");
    // Id 2 is listed twice and the header claims -7 as the last id. One record 2 and one record 1
    // stay, and the next id follows the highest one listed, not the header, giving 3. Nothing is
    // reported, unlike for an index that cannot be read.
    writeIndex(recordElement(2, now) + recordElement(1, now) + recordElement(2, now - 60) + odd, -7);
    load();
    ASSERT_EQ(store().index().GetCount(), 2);
    EXPECT_EQ(store().index().GetAt(0)->id(), 2);
    EXPECT_EQ(store().index().GetAt(1)->id(), 1);
    XStoredImage* added = store().AddToMyWork("next");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->id(), 3);
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(MyWorkStore, StoreAtTheLastIdSaysItIsFullInsteadOfWrapping)
{
    // The largest value of a 32-bit signed id; one more would wrap to a negative number, and files
    // would get names beginning with a minus sign, which the last loop looks for.
    writeIndex(recordElement(1, now), 2147483647);
    load();
    EXPECT_EQ(store().AddToMyWork("one too many"), nullptr);
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.requests().front().text.contains("full"));
    EXPECT_EQ(store().index().GetCount(), 1);
    EXPECT_EQ(store().index().lastId(), 2147483647);
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        EXPECT_FALSE(name.startsWith(u'-')) << name.toStdString();
}

TEST_F(MyWorkStore, FolderThatCannotBeMadeIsReportedOnceWhenAPictureWouldBeStored)
{
    // A plain file where a folder is needed: no folder can be made below it, whatever rights the
    // test runs with.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    store().LoadMyWork(dir.filePath("blocker/My Work"));
    EXPECT_TRUE(messages.requests().isEmpty()) << "nothing is said before it matters";
    EXPECT_EQ(store().AddToMyWork("first"), nullptr);
    EXPECT_EQ(store().AddToMyWork("second"), nullptr);
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.requests().front().text.contains("blocker/My Work"));
}

TEST_F(MyWorkStore, NewIdSkipsNumberedFilesThatAppearedMeanwhile)
{
    writeIndex(recordElement(1, now), 1);
    load();
    // These files appear after the load, so the store's last id is still 1. The next number, 2, is
    // taken on disk, and 3 is given instead of overwriting them.
    recordElement(2, now);
    EXPECT_EQ(store().AddToMyWork("x")->id(), 3);
}

TEST_F(MyWorkStore, ExitOptionOneDeletesTodayOnly)
{
    // Records 5 to 3 are from today, 2 from yesterday and 1 from five days ago, so exactly ids 1
    // and 2 must keep their files.
    writeIndex(recordElement(5, now - 60) + recordElement(4, now - 120) + recordElement(3, now - 180) +
                   recordElement(2, now - 86400) + recordElement(1, now - 5 * 86400),
               5);
    load();
    options.exitOption = 1;
    store().ApplyMyWorkExitOption();
    EXPECT_EQ(store().index().GetCount(), 2);
    for (int id = 1; id <= 5; ++id) {
        EXPECT_EQ(QFile::exists(folder + QStringLiteral("/%1.qvd").arg(id)), id <= 2) << id;
        EXPECT_EQ(QFile::exists(folder + QStringLiteral("/%1.jpg").arg(id)), id <= 2) << id;
    }
    // Read back from disk with a separate list, to show that the index was rewritten and not just
    // the groups in memory.
    XStoredImageList reread;
    ASSERT_TRUE(reread.Load(indexPath(), now));
    EXPECT_EQ(reread.GetCount(), 2);
}

TEST_F(MyWorkStore, ExitOptionTwoLeavesNoIndex)
{
    writeIndex(recordElement(2, now) + recordElement(1, now - 86400), 2);
    load();
    // This value clears the older groups as well as Today, and with no record left the index file
    // goes too.
    options.exitOption = 2;
    store().ApplyMyWorkExitOption();
    EXPECT_FALSE(QFile::exists(indexPath()));
    EXPECT_FALSE(QFile::exists(folder + "/1.jpg"));
}

TEST_F(MyWorkStore, ExitOptionNeedsAFinishedLoad)
{
    writeIndex(recordElement(1, now), 1);
    options.exitOption = 2;
    // Nothing has been loaded, so the option that would otherwise delete everything must leave the
    // folder alone.
    store().ApplyMyWorkExitOption();
    EXPECT_TRUE(QFile::exists(indexPath()));
}

TEST_F(MyWorkStore, MoveToTopRewritesTheIndexButNotForTheFirstOfToday)
{
    writeIndex(recordElement(2, now - 60) + recordElement(1, now - 86400), 2);
    load();
    XStoredImage* first = store().group(XMyWorkStore::Today).GetAt(0);
    // The first record of Today is already at the top, so the move is refused and its time stays
    // as it was.
    EXPECT_FALSE(store().CanMoveToTop(first));
    store().MoveStoredImageToTop(first);
    EXPECT_EQ(first->recency(), now - 60);

    // Time moves on so that the new recency can be told from the times of the other records.
    now += 10;
    XStoredImage* older = store().group(XMyWorkStore::Yesterday).GetAt(0);
    store().MoveStoredImageToTop(older);
    // The record leaves Yesterday for the front of Today. The pointer taken before the move is
    // still used after it, so the record itself must change lists rather than be replaced by a
    // copy.
    EXPECT_EQ(idsOf(XMyWorkStore::Today), (std::vector<int>{1, 2}));
    EXPECT_EQ(older->recency(), now);
    EXPECT_TRUE(indexText().contains("<c>2</c><RE><a>1</a>"));
}

TEST_F(MyWorkStore, DropsMoveWithinAndBetweenShownGroups)
{
    writeIndex(recordElement(3, now - 60) + recordElement(2, now - 120) + recordElement(1, now - 3 * 86400), 3);
    load();
    const QByteArray before = indexText();
    // Today is shown group 0; with Yesterday empty, History is shown group 1.
    store().MoveStoredImage(0, 0, 0, 2);
    // The target position counts the rows as they stood before the move: with 3 and 2 in the list,
    // position 2 is the end, so record 3 lands after 2.
    EXPECT_EQ(idsOf(XMyWorkStore::Today), (std::vector<int>{2, 3}));
    EXPECT_EQ(indexText(), before) << "a reorder inside a group is written with the next rewrite";

    store().MoveStoredImage(1, 0, 0, 2);  // below Today's last row
    EXPECT_EQ(idsOf(XMyWorkStore::Today), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(store().GetGroupCount(XMyWorkStore::History), 0);
    // A move between groups writes the index, and the earlier reorder goes out with it: record 2
    // now comes first.
    EXPECT_TRUE(indexText().contains("<c>3</c><RE><a>2</a>"));
}

TEST_F(MyWorkStore, DeleteAsksAndCanStopAsking)
{
    writeIndex(recordElement(2, now) + recordElement(1, now), 2);
    load();
    EditorShowing editor(2);
    store().AttachEditor(&editor);

    // Answering no keeps the record and leaves the editor open, as the count of one close further
    // down shows.
    messages.scriptAnswers({platform::IDNO});
    store().DeleteStoredImage(store().group(XMyWorkStore::Today).GetAt(0));
    EXPECT_EQ(store().GetGroupCount(XMyWorkStore::Today), 2);

    // Yes together with the ticked box deletes the record and turns off further questions, both in
    // the options and in the saved settings.
    messages.scriptAnswers({platform::IDYES});
    messages.scriptCheckBoxes({true});
    store().DeleteStoredImage(store().group(XMyWorkStore::Today).GetAt(0));
    EXPECT_EQ(editor.closed, 1);
    EXPECT_EQ(idsOf(XMyWorkStore::Today), (std::vector<int>{1}));
    EXPECT_FALSE(QFile::exists(folder + "/2.qvd"));
    EXPECT_EQ(options.confirmDelete, 0);
    EXPECT_EQ(settings->readInt("RunState", "ConfirmDelete", 1), 0);
    ASSERT_EQ(messages.requests().size(), 2);
    EXPECT_EQ(messages.requests()[1].caption, "Please Confirm your action");

    // Deletes the last record without asking, and an empty store keeps no index file.
    store().DeleteStoredImage(store().group(XMyWorkStore::Today).GetAt(0));
    EXPECT_EQ(messages.requests().size(), 2) << "no more questions";
    EXPECT_FALSE(QFile::exists(indexPath()));
}

TEST_F(MyWorkStore, DeleteAllEmptiesTheShownGroupAfterClosingTheEditor)
{
    // Yesterday is empty, so the shown group 1 is History with records 2 and 1. The editor shows
    // record 1, which is not the first of the group, so the whole group has to be checked for it.
    writeIndex(recordElement(3, now) + recordElement(2, now - 3 * 86400) + recordElement(1, now - 4 * 86400), 3);
    load();
    EditorShowing editor(1);
    store().AttachEditor(&editor);
    messages.scriptAnswers({platform::IDYES});
    store().DeleteAll(1);
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.requests()[0].text.startsWith("Delete Group: History\n\nThere is no Undo"));
    EXPECT_EQ(editor.closed, 1);
    EXPECT_EQ(store().GetVisibleGroupCount(), 1);
    EXPECT_FALSE(QFile::exists(folder + "/2.jpg"));
    EXPECT_EQ(store().index().GetCount(), 1);
}

TEST_F(MyWorkStore, ShownGroupsSkipEmptyOnes)
{
    // With nothing from today, the shown group 0 is Yesterday and 1 is History. An index past the
    // shown groups gives -1.
    writeIndex(recordElement(2, now - 86400) + recordElement(1, now - 3 * 86400), 2);
    load();
    EXPECT_EQ(store().GetVisibleGroupCount(), 2);
    EXPECT_EQ(store().MapVisibleGroup(0), XMyWorkStore::Yesterday);
    EXPECT_EQ(store().MapVisibleGroup(1), XMyWorkStore::History);
    EXPECT_EQ(store().MapVisibleGroup(2), -1);
    EXPECT_EQ(store().GetGroupItem(1, 0)->id(), 1);
    EXPECT_EQ(XMyWorkStore::GetGroupName(XMyWorkStore::Yesterday), "Yesterday");
}

TEST_F(MyWorkStore, ReminderOnceWhenTheStoreHoldsMoreThanTheWarningPoint)
{
    // Three records against a limit of two. The text has to name the limit, not the number of
    // records held.
    options.warningPoint = 2;
    writeIndex(recordElement(3, now) + recordElement(2, now) + recordElement(1, now), 3);
    load();
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.requests()[0].text.contains("has exceeded 2."));
}

TEST_F(MyWorkStore, LoaderThreadFillsWhileTheUserAdds)
{
    QByteArray records;
    for (int id = 40; id >= 1; --id)
        records += recordElement(id, now - id);
    writeIndex(records, 40);
    // StartLoading() takes no folder, so it has to come from the settings, which must be written
    // first.
    settings->writeString("RunState", "MyWorkFolder", folder);
    store().StartLoading();
    // Added straight after the start, with no wait in the test. Id 41 and the counts of 41 come
    // out reliably only if these calls allow for the loader thread: an add that ran ahead of the
    // index would not know that 40 is taken.
    XStoredImage* added = store().AddToMyWork("Capture");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->id(), 41);
    EXPECT_EQ(store().GetGroupCount(XMyWorkStore::Today), 41);
    EXPECT_EQ(store().index().GetCount(), 41);
}

TEST_F(MyWorkStore, FolderThatCannotBeMadeLeavesTheStoreEmpty)
{
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    store().LoadMyWork(dir.filePath("file/sub"));
    // A failed load leaves the store not loaded, and adding then gives null rather than a record
    // with no place for its files.
    EXPECT_FALSE(store().IsLoaded());
    EXPECT_EQ(store().AddToMyWork("x"), nullptr);
}

TEST_F(MyWorkStore, SetMyWorkFolderMovesEveryPath)
{
    writeIndex(recordElement(1, now), 1);
    load();
    // The test does not create this folder; it checks only that the paths change. Both the index
    // and the group are asked, since a record is reached through either.
    store().SetMyWorkFolder("/elsewhere");
    EXPECT_EQ(store().index().indexPath(), "/elsewhere/ImageDB.XML");
    EXPECT_EQ(store().group(XMyWorkStore::Today).GetAt(0)->GetImagePath(), "/elsewhere/1.jpg");
    EXPECT_EQ(store().index().GetAt(0)->GetDocumentPath(), "/elsewhere/1.qvd");
}

TEST_F(MyWorkStore, StatusTextNamesTheRecordOfADocumentInTheFolder)
{
    writeIndex(recordElement(1, now), 1);
    load();
    struct Case {
        QString path;
        int entry;
        std::optional<QString> text;
    };
    // Three outcomes are told apart: the record's title, an empty text for a document in the
    // folder whose entry number matches no record, and no value for a document elsewhere. The path
    // ending in "x/1.qvd" begins with the folder's name but lies in another folder, which a bare
    // prefix comparison would miss.
    const Case cases[] = {
        {folder + "/1.qvd", 1, "Shot 1.png"},
        {folder + "/1.qvd", 0, ""},
        {folder + "/9.qvd", 9, ""},
        {folder + "x/1.qvd", 1, std::nullopt},
        {dir.filePath("elsewhere.png"), 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store().StatusText(c.path, c.entry), c.text) << c.path.toStdString() << " " << c.entry;
}
