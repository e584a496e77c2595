#include "annotation/ImgEditDoc.h"
#include "common/CommandIds.h"
#include "common/PathNames.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "shell/XMainFrame.h"
#include "shell/XQuorvaneApp.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QImage flattened(CImgEditDoc& document)
{
    const std::unique_ptr<QImage> picture = document.FlattenToBitmap();
    return picture ? picture->convertToFormat(QImage::Format_RGB32) : QImage();
}

QImage testPicture()
{
    QImage picture(23, 17, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 11, y * 15, (x + y) * 5));
    }
    return picture;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Does what the user does in the file dialog that the command is about to
// show, once it shows.
void whenFileDialogShows(std::function<void(QFileDialog&)> act)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act = std::move(act), poll] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            act(*dialog);
        else
            QTimer::singleShot(20, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// The whole application in this process, showing a picture opened from the
// command line.
class EditorFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setUserSettings(platform::SettingsStore::inMemory());
        ASSERT_TRUE(testPicture().save(m_picturePath));
        m_app = std::make_unique<XQuorvaneApp>(
            QStringList{QStringLiteral("quorvane"), QLatin1Char('"') + m_picturePath + QLatin1Char('"')});
        ASSERT_TRUE(m_app->InitInstance());
        ASSERT_EQ(flattened(document()), testPicture());
    }

    void TearDown() override
    {
        m_app->ExitInstance();
        m_app.reset();
        platform::setUserSettings(platform::SettingsStore::inMemory());
    }

    CImgEditDoc& document() { return *m_app->GetActiveDocument(); }
    QString path(const QString& name) const { return m_folder.filePath(name); }

    // What the Save As dialog proposes: its folder and the name typed in it.
    std::pair<QString, QString> saveAsProposal()
    {
        std::pair<QString, QString> shown;
        whenFileDialogShows([&shown](QFileDialog& dialog) {
            const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            shown = {dialog.directory().absolutePath(), name ? name->text() : QString()};
            dialog.reject();
        });
        m_app->GetMainFrame()->commands().execute(ID_FILE_SAVE_AS);
        return shown;
    }

    QTemporaryDir m_folder;
    const QString m_picturePath = m_folder.filePath(QStringLiteral("what the user had.png"));
    platform::MessageRecorder m_messages;
    std::unique_ptr<XQuorvaneApp> m_app;
};

// Every way a file reaches the editor reads it before the picture it shows
// goes: a file that cannot be read leaves the picture, and the message says
// why.
TEST_F(EditorFilesTest, AFileThatCannotBeReadLeavesThePictureAndSaysWhy)
{
    const QString documentPath = path(QStringLiteral("whole.qvd"));
    ASSERT_TRUE(document().DoSave(documentPath));
    QFile whole(documentPath);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    ASSERT_TRUE(writeBytes(path(QStringLiteral("cut short.qvd")), bytes.left(bytes.size() * 2 / 3)));
    QByteArray newer = bytes.left(20);
    newer[16] = char(99);
    ASSERT_TRUE(writeBytes(path(QStringLiteral("newer.qvd")), newer));
    ASSERT_TRUE(writeBytes(path(QStringLiteral("damaged.png")), QByteArray("\x89PNG\r\n\x1a\n", 8) + "not a picture"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("a folder.png"))));

    const struct {
        const char* name;
        uint32_t messageId;
        const char* reason;  // the system's words the message ends with
        bool chosenInTheDialog;
    } files[] = {
        {"cut short.qvd", 61728, "", true},
        {"newer.qvd", 47344, "", true},
        {"damaged.png", 3223, "", true},
        {"missing.png", 3223, "No such file or directory", false},
        {"a folder.png", 3223, "it is a folder, not a file", false},
    };
    const struct {
        const char* way;
        std::function<void(XQuorvaneApp&, const QString&)> open;
    } ways[] = {
        {"File > Open",
         [](XQuorvaneApp& app, const QString& file) {
             whenFileDialogShows([file](QFileDialog& dialog) {
                 dialog.selectFile(file);
                 static_cast<QDialog&>(dialog).accept();
             });
             app.GetMainFrame()->commands().execute(ID_FILE_OPEN);
         }},
        {"hand-over", [](XQuorvaneApp& app, const QString& file) { app.GetMainFrame()->OnOpenFromInstance({file}); }},
        {"drop",
         [](XQuorvaneApp& app, const QString& file) {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(file)});
             QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             // Straight to the window: the application passes a drop on only
             // while a drag of its own is under way.
             static_cast<QObject*>(app.GetMainFrame())->event(&drop);
         }},
    };
    for (const auto& way : ways) {
        for (const auto& file : files) {
            if (QLatin1String(way.way) == QLatin1String("File > Open") && !file.chosenInTheDialog)
                continue;  // the dialog itself refuses what is no file
            const QString filePath = path(QString::fromUtf8(file.name));
            m_messages.clear();
            way.open(*m_app, filePath);
            EXPECT_EQ(flattened(document()), testPicture()) << way.way << ": " << file.name;
            EXPECT_EQ(document().GetPathName(), documentPath) << way.way << ": " << file.name;
            ASSERT_EQ(m_messages.ids(), QList<uint32_t>{file.messageId}) << way.way << ": " << file.name;
            EXPECT_TRUE(m_messages.requests().front().text.endsWith(QString::fromUtf8(file.reason)))
                << way.way << ": " << m_messages.requests().front().text.toStdString();
        }
    }
}

// Save As proposes a picture opened from a file under its own name, as a
// document beside it; a capture keeps the name of its My Work record.
TEST_F(EditorFilesTest, SaveAsProposesTheOpenedPicturesNameBesideIt)
{
    const QString pictures = path(QStringLiteral("pictures.2026"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    const QString opened = pictures + QStringLiteral("/shot.one.png");
    ASSERT_TRUE(testPicture().save(opened));
    ASSERT_TRUE(m_app->OpenDocumentFile(opened));
    EXPECT_EQ(saveAsProposal(), std::make_pair(pictures, QStringLiteral("shot.one.qvd")));

    const QImage pixels = testPicture().convertToFormat(QImage::Format_ARGB32);
    ASSERT_TRUE(document().NewFromPixels(reinterpret_cast<const uint32_t*>(pixels.constBits()), pixels.width(),
                                         pixels.height(), QStringLiteral("Screen"), 96));
    document().AddToMyWork();
    ASSERT_NE(document().m_myWorkEntry, 0);
    // Kept in My Work, the document is the record's file.
    const QString record = document().GetPathName();
    ASSERT_TRUE(IsQvdPath(record));
    EXPECT_EQ(QFileInfo(saveAsProposal().second).fileName(), QFileInfo(record).fileName());

    // Opened again from My Work, it is the same record.
    ASSERT_TRUE(m_app->OpenDocumentFile(record));
    EXPECT_EQ(QFileInfo(saveAsProposal().second).fileName(), QFileInfo(record).fileName());
}

}  // namespace
