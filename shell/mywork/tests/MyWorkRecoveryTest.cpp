#include "shell/mywork/XMyWorkStore.h"
#include "shell/mywork/XStoredImageList.h"

#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "settings/MyWorkOptions.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

namespace {

constexpr time_t kNow = 1'780'000'000;

QString stem(const QString& folder, int id)
{
    return folder + u'/' + QString::number(id);
}

std::set<int> numbered(const QString& folder, const QString& extension)
{
    std::set<int> ids;
    for (const QString& name : QDir(folder).entryList({"*" + extension}, QDir::Files)) {
        bool ok = false;
        const int id = name.chopped(extension.size()).toInt(&ok);
        if (ok)
            ids.insert(id);
    }
    return ids;
}

// The index as it is on disk: ids listed and the last id given.
struct IndexOnDisk {
    std::set<int> ids;
    int32_t lastId = 0;
};

IndexOnDisk readIndex(const QString& folder)
{
    XStoredImageList list;
    list.SetFolder(folder);
    IndexOnDisk index;
    if (!list.Load(folder + "/ImageDB.XML", kNow))
        return index;
    for (int i = 0; i < list.GetCount(); ++i)
        index.ids.insert(list.GetAt(i)->id());
    index.lastId = list.lastId();
    return index;
}

class MyWorkRecovery : public ::testing::Test {
protected:
    void SetUp() override { folder = dir.filePath("ImageDB"); }

    std::unique_ptr<XMyWorkStore> loadedStore()
    {
        auto store = std::make_unique<XMyWorkStore>(*settings, options, nullptr, [] { return kNow; });
        store->LoadMyWork(folder);
        EXPECT_TRUE(store->IsLoaded());
        return store;
    }

    // A child stores small and large pictures in turn, each large one
    // failing part-way as on a full disk, and ends.
    void storeWithFullDisk(bool queued);

    static std::set<int> listed(const XMyWorkStore& store)
    {
        std::set<int> ids;
        for (int i = 0; i < store.index().GetCount(); ++i)
            ids.insert(store.index().GetAt(i)->id());
        return ids;
    }

    QTemporaryDir dir;
    QString folder;
    MyWorkOptions options;
    platform::MessageRecorder messages;
    std::unique_ptr<platform::SettingsStore> settings = platform::SettingsStore::inMemory();
};

}  // namespace

TEST_F(MyWorkRecovery, LoadLeavesOutEntriesWithoutFilesAndAddsBackUnlistedPairs)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto writeFiles = [this](int id, bool document, bool image) {
        if (image) {
            ASSERT_TRUE(QImage(8, 6, QImage::Format_RGB32).save(stem(folder, id) + ".jpg", "JPEG"));
        }
        QFile file(stem(folder, id) + ".qvd");
        if (document) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("qvd") == 3);
        }
    };
    writeFiles(1, true, true);
    writeFiles(2, true, false);  // picture never written
    writeFiles(3, false, true);  // document never written
    writeFiles(6, true, true);   // written, but the index was not
    writeFiles(7, true, false);  // half a pair, unlisted
    QFile index(folder + "/ImageDB.XML");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    QByteArray records;
    for (int id : {4, 3, 2, 1})
        records += QStringLiteral("<RE><a>%1</a><b>%2</b><c>%1.qvd</c><d>%1.jpg</d><e>Shot %1</e><f>%2</f></RE>")
                       .arg(id)
                       .arg(qint64(kNow - 100 + id))
                       .toUtf8();
    index.write("<DB><a>0</a><c>4</c>" + records + "</DB>");
    index.close();

    auto store = loadedStore();
    EXPECT_EQ(listed(*store), (std::set<int>{1, 6}));
    EXPECT_EQ(store->index().GetAt(0)->id(), 6) << "the added-back pair is newer than every listed record";
    EXPECT_EQ(store->FindStoredImageById(6)->title(), "6");
    EXPECT_EQ(readIndex(folder).ids, (std::set<int>{1, 6})) << "the index on disk is mended as well";

    XStoredImage* added = store->AddToMyWork("next");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->id(), 8) << "no id of a left-out entry or a file is given again";
}

// A child stores pictures one after another, directly or queued in the
// background behind the one being written, and is killed at a random moment;
// whatever moment that was, the index on disk names no record without both
// files, and a load finds the index and the files agreeing: every entry has
// both files, every complete pair is listed, and no id that an entry or a
// file ever had is given again.
TEST_F(MyWorkRecovery, KillingTheProgramWhileItStoresLosesNoRecord)
{
    std::mt19937 random(20'261'217);
    std::uniform_int_distribution<int> killAfterMs(0, 400);
    int32_t highestSeen = 0;
    for (int round = 0; round < 30; ++round) {
        const bool queued = round % 2 == 1;
        SCOPED_TRACE(testing::Message() << "round " << round << (queued ? ", queued" : ", direct"));
        QProcess child;
        child.start(STORE_WRITER, queued ? QStringList{"--queued", folder} : QStringList{folder});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(child.waitForReadyRead(20'000)) << child.readAllStandardError().toStdString();
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0);
        ASSERT_TRUE(child.waitForFinished(10'000));

        const IndexOnDisk before = readIndex(folder);
        for (int id : before.ids) {
            highestSeen = std::max(highestSeen, id);
            EXPECT_TRUE(QFile::exists(stem(folder, id) + ".qvd") && QFile::exists(stem(folder, id) + ".jpg"))
                << "the index named record " << id << " before its files were written";
        }
        for (int id : numbered(folder, ".qvd"))
            highestSeen = std::max(highestSeen, id);

        auto store = loadedStore();
        const std::set<int> documents = numbered(folder, ".qvd");
        const std::set<int> images = numbered(folder, ".jpg");
        std::set<int> pairs;
        for (int id : documents)
            if (images.count(id))
                pairs.insert(id);
        EXPECT_EQ(listed(*store), pairs) << "the list and the complete pairs of files agree";
        EXPECT_EQ(store->index().GetCount(), int(listed(*store).size())) << "no id is listed twice";
        if (!pairs.empty()) {
            EXPECT_EQ(readIndex(folder).ids, pairs) << "the index on disk agrees too";
        }
        EXPECT_GE(store->index().lastId(), highestSeen);
    }
}

// A full disk as the program meets it: the child may write no file larger
// than a small picture's, so every large capture fails part-way while the
// small ones and the index still fit. The index names exactly the records
// whose two files were written, and a failed record leaves no file behind.
TEST_F(MyWorkRecovery, CapturesThatCannotBeWrittenLeaveNoEntryAndNoFile)
{
    for (const bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "queued" : "direct");
        QTemporaryDir modeDir;
        folder = modeDir.filePath("ImageDB");
        storeWithFullDisk(queued);
    }
}

void MyWorkRecovery::storeWithFullDisk(bool queued)
{
    constexpr int kAttempts = 6;
    QProcess child;
    child.setChildProcessModifier([] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    child.start(STORE_WRITER, queued ? QStringList{"--queued", folder, QString::number(kAttempts)}
                                     : QStringList{folder, QString::number(kAttempts)});
    ASSERT_TRUE(child.waitForFinished(60'000));
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

    const std::set<int> documents = numbered(folder, ".qvd");
    const std::set<int> images = numbered(folder, ".jpg");
    EXPECT_EQ(documents, images) << "no half of a record is left";
    EXPECT_EQ(documents.size(), size_t(kAttempts / 2)) << "the small pictures were stored";
    EXPECT_EQ(readIndex(folder).ids, documents) << "the index names only records whose files are written";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), documents.size() * 2 + 1) << "no temporary is left";
}
