/*
 * Checks that saving a document through a snapshot gives, byte for byte, the files the document
 * writes when it saves itself. The fixture builds a small document of two pictures and, through
 * the installed host, sends stored paths to a temporary folder. The tests write snapshots
 * directly, on another thread or through the queue, then compare the files. Failures are provoked
 * with folders that do not exist and counted by the message recorder.
 */
#include "annotation/DocumentSaveSnapshot.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/NullDocumentHost.h"
#include "annotation/tests/QuietView.h"
#include "imaging/XImage.h"
#include "platform/core/MessageRecorder.h"
#include "settings/AnnotationSettings.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

class SnapshotHost : public NullDocumentHost {
public:
    QString folder;
    QString StoredDocumentPath(int entry) override { return folder + QStringLiteral("/%1.qvd").arg(entry); }
    QString StoredImagePath(int entry) override { return folder + QStringLiteral("/%1.jpg").arg(entry); }
};

// A file that cannot be opened reads as empty, so two missing files would compare equal. A
// comparison therefore needs a check that the reference is not empty, or that the writes
// succeeded.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DocumentSaveSnapshotTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::MessageRecorder messages;
    QuietView view;
    SnapshotHost host;
    CImgEditDoc doc;
    // Optional because the installation waits until SetUp has given the host its folder.
    std::optional<platform::WireInstallation<DocumentHost>> hostInstalled;

    void SetUp() override
    {
        host.folder = dir.path();
        hostInstalled.emplace(g_DocumentHost, host);
        doc.SetView(&view);
        g_AnnotationSettings = AnnotationSettings();
        std::vector<uint32_t> pixels(size_t(64) * 48);
        // Gives noisy pixels and forces the top byte to FF, so each is opaque: index 1 gives
        // 2654435761 >> 8 = 0x9E3779, stored as 0xFF9E3779.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
        ASSERT_EQ(doc.NewFromPixels(pixels.data(), 64, 48, "Shot", 120), 1);
        QImage patch(9, 7, QImage::Format_ARGB32);
        patch.fill(QColor(200, 30, 40, 128));
        doc.AddImageFromBitmap(patch);
    }
    void TearDown() override { hostInstalled.reset(); }
    QString path(const QString& name) const { return dir.filePath(name); }
};

}  // namespace

TEST_F(DocumentSaveSnapshotTest, WritesOnAnotherThreadTheFilesTheDocumentWritesOfItselfThen)
{
    // The entry number picks the names through the host: entry 1 goes to 1.qvd and 1.jpg, the
    // reference files here.
    doc.m_myWorkEntry = 1;
    ASSERT_TRUE(doc.SaveToMyWork());
    const QByteArray document = bytesOf(path("1.qvd")), image = bytesOf(path("1.jpg"));
    ASSERT_FALSE(document.isEmpty());
    ASSERT_FALSE(image.isEmpty());

    std::unique_ptr<DocumentSaveSnapshot> snapshot = doc.TakeSaveSnapshot();
    ASSERT_TRUE(snapshot);
    // Changes after the snapshot, to the pixels it shares and to the list.
    doc.BlurImageArea(doc.GetObjects().GetAt(1), 0, 0, 64, 48, 3);
    doc.AddImageFromBitmap(QImage(5, 5, QImage::Format_ARGB32));
    bool written = false;
    // The join comes before the flag is read, so it needs no lock. The point is writing off the
    // document's own thread, not running both at the same time.
    std::thread([&] {
        written = snapshot->WriteDocument(path("2.qvd")) && snapshot->WriteImage(path("2.jpg"));
    }).join();
    ASSERT_TRUE(written);
    EXPECT_EQ(bytesOf(path("2.qvd")), document);
    EXPECT_EQ(bytesOf(path("2.jpg")), image);
}

TEST_F(DocumentSaveSnapshotTest, ACaptureAloneIsWrittenAsTheRenderedDocumentWouldBe)
{
    // An odd width pads the picture's rows; the resolution goes into the file.
    std::vector<uint32_t> pixels(size_t(61) * 47);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | uint32_t(i * 2246822519u >> 8);
    // Starts the document over, so the patch added in SetUp is gone and the capture is the sole
    // picture.
    ASSERT_EQ(doc.NewFromPixels(pixels.data(), 61, 47, "Shot", 150), 1);
    doc.m_myWorkEntry = 5;
    ASSERT_TRUE(doc.SaveToMyWork());
    std::unique_ptr<DocumentSaveSnapshot> snapshot = doc.TakeSaveSnapshot();
    ASSERT_TRUE(snapshot);
    ASSERT_TRUE(snapshot->WriteImage(path("6.jpg")));
    const QByteArray rendered = bytesOf(path("5.jpg"));
    ASSERT_FALSE(rendered.isEmpty());
    EXPECT_EQ(bytesOf(path("6.jpg")), rendered);
}

TEST_F(DocumentSaveSnapshotTest, DocumentsWithObjectsOtherThanPicturesAreNotTaken)
{
    // The document from SetUp holds pictures alone and can be taken; one label is enough to make
    // the snapshot null.
    EXPECT_TRUE(doc.TakeSaveSnapshot());
    doc.NewLabel(5, 5);
    EXPECT_FALSE(doc.TakeSaveSnapshot());
    doc.m_myWorkEntry = 3;
    EXPECT_FALSE(doc.QueueSaveToMyWork({})) << "the caller saves directly";
}

TEST_F(DocumentSaveSnapshotTest, AFailedWriteIsReportedOnlyWhenAsked)
{
    struct Case {
        const char* name;
        bool documentFails;
    };
    for (const Case c : {Case{"document", true}, Case{"image", false}}) {
        messages.clear();
        // A fresh snapshot for each case keeps the failure of one write from being reported for
        // the other.
        std::unique_ptr<DocumentSaveSnapshot> snapshot = doc.TakeSaveSnapshot();
        ASSERT_TRUE(snapshot);
        const QString missing = path("missing/x");
        const bool written =
            c.documentFails ? snapshot->WriteDocument(missing + ".qvd") : snapshot->WriteImage(missing + ".jpg");
        EXPECT_FALSE(written) << c.name;
        EXPECT_TRUE(messages.requests().isEmpty()) << c.name << ": nothing is shown off the user-interface thread";
        snapshot->ReportFailure();
        EXPECT_EQ(messages.requests().size(), 1) << c.name;
    }
}

TEST_F(DocumentSaveSnapshotTest, BothFilesWrittenAtOnceAreTheFilesWrittenInTurn)
{
    std::unique_ptr<DocumentSaveSnapshot> inTurn = doc.TakeSaveSnapshot(), atOnce = doc.TakeSaveSnapshot();
    ASSERT_TRUE(inTurn && atOnce);
    ASSERT_TRUE(inTurn->WriteDocument(path("1.qvd")) && inTurn->WriteImage(path("1.jpg")));
    QByteArray imageSeenAfterIt;
    // The follower reads the file while the call is still running, which shows that the image was
    // complete by then and not merely once the call returned.
    ASSERT_TRUE(atOnce->WriteDocumentAndImage(path("2.qvd"), path("2.jpg"),
                                              [&] { imageSeenAfterIt = bytesOf(path("2.jpg")); }));
    EXPECT_EQ(bytesOf(path("2.qvd")), bytesOf(path("1.qvd")));
    EXPECT_EQ(bytesOf(path("2.jpg")), bytesOf(path("1.jpg")));
    EXPECT_EQ(imageSeenAfterIt, bytesOf(path("1.jpg"))) << "what follows the image finds it complete";

    // The failure reported is the one the writes in turn would have met first.
    const QString missing = path("missing/x");
    // Writes a fresh snapshot to two paths, at least one of which must fail, and returns the ids
    // of the messages that ReportFailure shows. The image's follower is expected whenever the
    // image path is good, even if the document failed.
    const auto reported = [&](const QString& documentPath, const QString& imagePath) {
        messages.clear();
        std::unique_ptr<DocumentSaveSnapshot> snapshot = doc.TakeSaveSnapshot();
        bool followed = false, bothFollowed = false;
        EXPECT_FALSE(snapshot->WriteDocumentAndImage(
            documentPath, imagePath, [&] { followed = true; }, [&] { bothFollowed = true; }));
        EXPECT_EQ(followed, !imagePath.startsWith(missing)) << "only a written image is followed";
        EXPECT_FALSE(bothFollowed) << "nothing follows the pair when one of them failed";
        snapshot->ReportFailure();
        return messages.ids();
    };
    const QList<uint32_t> documentFailed = reported(missing + ".qvd", path("3.jpg"));
    const QList<uint32_t> imageFailed = reported(path("4.qvd"), missing + ".jpg");
    ASSERT_EQ(documentFailed.size(), 1);
    ASSERT_EQ(imageFailed.size(), 1);
    // The ids must differ, or the last check could not tell which failure is reported when both
    // writes fail.
    EXPECT_NE(documentFailed, imageFailed);
    EXPECT_EQ(reported(missing + ".qvd", missing + ".jpg"), documentFailed);
}

TEST_F(DocumentSaveSnapshotTest, WhatFollowsBothFilesDoesNotWaitForWhatFollowsTheImage)
{
    std::unique_ptr<DocumentSaveSnapshot> inTurn = doc.TakeSaveSnapshot(), atOnce = doc.TakeSaveSnapshot();
    ASSERT_TRUE(inTurn && atOnce);
    ASSERT_TRUE(inTurn->WriteDocument(path("1.qvd")) && inTurn->WriteImage(path("1.jpg")));
    std::mutex mutex;
    std::condition_variable changed;
    bool bothFollowed = false, followerWaitedFor = false;
    QByteArray documentSeen, imageSeen;
    const bool written = atOnce->WriteDocumentAndImage(
        path("2.qvd"), path("2.jpg"),
        [&] {
            // Holds the image's follower until the pair's has run.
            std::unique_lock guard(mutex);
            // The wait returns the predicate's value, so if the pair's follower had to wait for
            // this one, the result would be false after ten seconds and a failed check instead of
            // a hang. Waiting releases the mutex, which lets the other follower set the flag.
            followerWaitedFor = changed.wait_for(guard, std::chrono::seconds(10), [&] { return bothFollowed; });
        },
        [&] {
            documentSeen = bytesOf(path("2.qvd"));
            imageSeen = bytesOf(path("2.jpg"));
            // The flag changes under the mutex, so the waiting thread cannot miss it between
            // testing the flag and going to sleep.
            const std::lock_guard guard(mutex);
            bothFollowed = true;
            changed.notify_all();
        });
    EXPECT_TRUE(written);
    EXPECT_TRUE(followerWaitedFor) << "the pair's follower ran while the image's was still running";
    EXPECT_EQ(documentSeen, bytesOf(path("1.qvd"))) << "what follows the pair finds both files complete";
    EXPECT_EQ(imageSeen, bytesOf(path("1.jpg")));
}

TEST_F(DocumentSaveSnapshotTest, AQueuedSaveCompletesWithItsResult)
{
    for (const bool folderThere : {true, false}) {
        messages.clear();
        // The second round names a folder that is never created, so the same save fails.
        host.folder = folderThere ? dir.path() : path("gone");
        doc.m_myWorkEntry = 4;
        doc.SetModifiedFlag();
        std::optional<bool> result;
        // The callback may write to a local by reference because it runs before the call returns,
        // as the next check confirms.
        ASSERT_TRUE(doc.QueueSaveToMyWork([&](bool written) { result = written; }));
        ASSERT_TRUE(result.has_value()) << "without a started queue the save completes at once";
        EXPECT_EQ(*result, folderThere);
        EXPECT_EQ(QFile::exists(host.folder + "/4.jpg"), folderThere);
        EXPECT_EQ(messages.requests().size(), folderThere ? 0 : 1);
        // The document takes the stored path as its name even when the write failed.
        EXPECT_EQ(doc.GetPathName(), host.folder + "/4.qvd");
    }
}
