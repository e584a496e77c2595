/*
 * Checks on real files what renaming and deleting in the explorer tree do to the disk, the tree,
 * the messages and the path of the open document. SetUp builds a folder with two pictures and a
 * document whose pixels match neither, so a test can tell which picture was written. The tests
 * then call OnEndLabelEdit or DeleteSelectedFile directly, with the user's answers scripted
 * beforehand in the message recorder. Item pointers such as m_shots hold only as long as the tree
 * they came from.
 */
#include "annotation/AnnotationClasses.h"
#include "annotation/ImgEditDoc.h"
#include "platform/core/MessageRecorder.h"
#include "platform/core/MessageService.h"
#include "platform/core/tests/ToolFromDeps.h"
#include "platform/core/tests/WithoutRoot.h"
#include "platform/imaging/MagickCodec.h"
#include "shell/explorer/tests/ExplorerFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace {

QImage pattern(int seed)
{
    // Seeds give different pictures: the first pixel is (seed, 3 * seed, seed), so (1, 3, 1) for
    // seed 1 and (9, 27, 9) for seed 9. The masks keep each channel within 0 to 255.
    QImage image(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 10 + seed) & 255, (y * 15 + seed * 3) & 255, (x * y + seed) & 255));
    }
    return image;
}

// A file that cannot be opened gives an empty array, so comparing with a file known to have
// contents also proves that the path exists.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExplorerFiles : public ExplorerFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::InitializeImageLibrary(nullptr));
        RegisterAnnotationClasses();
        QDir().mkpath(home("Documents/shots"));
        ASSERT_TRUE(pattern(1).save(home("Documents/shots/pic.bmp"), "BMP"));
        // Same pixels and format as pic.bmp, but outside the folder the tests change, so it stays
        // as the reference after pic.bmp is renamed or converted.
        ASSERT_TRUE(pattern(1).save(home("original.bmp"), "BMP"));
        ASSERT_TRUE(pattern(2).save(home("Documents/shots/other.png"), "PNG"));
        // The editor shows a different picture from another file.
        const QImage shown = pattern(9).convertToFormat(QImage::Format_ARGB32);
        // The pixels go in as one block: 24 pixels of 4 bytes make rows of 96 bytes, which QImage
        // stores without padding.
        m_document.NewFromPixels(reinterpret_cast<const uint32_t*>(shown.constBits()), shown.width(), shown.height(),
                                 "Shown", 96);
        // The document claims the path of other.png but holds pattern 9, not the pattern 2 in that
        // file.
        m_document.SetPathName(home("Documents/shots/other.png"), false);
        m_editor = &m_document;
        makeTree();
        fill();
        // The first fill lists shots but not what is in it; opening Documents reads one level
        // further, which the check for pic.bmp below relies on.
        child(m_tree->RootItem(), "Documents")->setExpanded(true);
        m_shots = child(child(m_tree->RootItem(), "Documents"), "shots");
        ASSERT_NE(m_shots, nullptr);
        ASSERT_NE(child(m_shots, "pic.bmp"), nullptr);
    }

    QString shot(const QString& name) const { return home("Documents/shots/" + name); }

    // The same pixels, as an independent reader sees them.
    bool samePixels(const QString& a, const QString& b)
    {
        const QString compare = QStandardPaths::findExecutable("compare");
        if (compare.isEmpty())
            return false;
        QProcess process;
        // The AE metric counts the pixels that differ and prints the count on standard error;
        // "null:" discards the difference picture. Equal pictures therefore give exit code 0 and
        // the text "0".
        process.start(compare, {"-metric", "AE", a, b, "null:"});
        process.waitForFinished();
        return process.exitCode() == 0 && process.readAllStandardError().trimmed() == "0";
    }

    platform::MessageRecorder m_messages;
    CImgEditDoc m_document;
    QTreeWidgetItem* m_shots = nullptr;
};

TEST_F(ExplorerFiles, ANameWithoutExtensionKeepsTheFileAsItWas)
{
    QTreeWidgetItem* pic = child(m_shots, "pic.bmp");
    m_tree->OnEndLabelEdit(pic, "pic");
    // The edit is dropped without a message, and the item shows its full name again.
    EXPECT_EQ(pic->text(0), "pic.bmp");
    EXPECT_TRUE(QFile::exists(shot("pic.bmp")));
    EXPECT_TRUE(m_messages.ids().isEmpty());
}

TEST_F(ExplorerFiles, ANewExtensionConvertsTheRenamedFilesOwnPicture)
{
    if (QStandardPaths::findExecutable("compare").isEmpty())
        QV_SKIP_UNLESS_CI("ImageMagick's compare is missing");
    QTreeWidgetItem* pic = child(m_shots, "pic.bmp");
    m_tree->OnEndLabelEdit(pic, "pic.png");
    EXPECT_EQ(pic->text(0), "pic.png");
    EXPECT_FALSE(QFile::exists(shot("pic.bmp")));
    EXPECT_TRUE(samePixels(shot("pic.png"), home("original.bmp"))) << "the editor's picture was written instead";
    // other.png lies in the same folder as the renamed file, so this also shows that a conversion
    // nearby leaves the document's path alone.
    EXPECT_EQ(m_document.GetPathName(), shot("other.png")) << "the editor shows another file";
    EXPECT_EQ(texts(m_shots), (QStringList{"other.png", "pic.png"}));
}

TEST_F(ExplorerFiles, RefusedRenamesKeepTheFileAndTheOldText)
{
    struct Case {
        const char* typed;
        QList<uint32_t> messages;
    };
    // An unknown extension and the document extension both bring message 3169. A name that leads
    // out of the folder is refused without one, and the last check in the loop looks for the file
    // it would have made in Documents.
    const std::vector<Case> cases{
        {"pic.xyz", {3169}},
        {"pic.qvd", {3169}},
        {"../pic.bmp", {}},
    };
    for (const Case& c : cases) {
        m_messages.clear();
        // Looked up again in each round; it is found only because the refusal before it left the
        // item's text as it was.
        QTreeWidgetItem* pic = child(m_shots, "pic.bmp");
        m_tree->OnEndLabelEdit(pic, QString::fromLatin1(c.typed));
        EXPECT_EQ(pic->text(0), "pic.bmp") << c.typed;
        EXPECT_EQ(contents(shot("pic.bmp")), contents(home("original.bmp"))) << c.typed;
        EXPECT_EQ(m_messages.ids(), c.messages) << c.typed;
        EXPECT_FALSE(QFile::exists(home("Documents/pic.bmp"))) << c.typed;
    }
}

TEST_F(ExplorerFiles, ANameThatExistsIsReplacedOnlyWhenTheUserSaysYes)
{
    // A plain rename and a conversion are both tried, because either could overwrite the target.
    for (const bool sameFormat : {true, false}) {
        const QString target = sameFormat ? "taken.bmp" : "taken.png";
        ASSERT_TRUE(pattern(5).save(shot(target)));
        // Read before the edit, so that a target rewritten in spite of the No shows up as changed
        // bytes.
        const QByteArray taken = contents(shot(target));
        QTreeWidgetItem* pic = child(m_shots, "pic.bmp");
        m_messages.scriptAnswers({platform::IDNO});
        m_tree->OnEndLabelEdit(pic, target);
        EXPECT_EQ(m_messages.requests().size(), 1) << "asked before " << qPrintable(target);
        EXPECT_EQ(pic->text(0), "pic.bmp");
        EXPECT_EQ(contents(shot(target)), taken);
        EXPECT_EQ(contents(shot("pic.bmp")), contents(home("original.bmp")));
        m_messages.clear();
    }
    QTreeWidgetItem* pic = child(m_shots, "pic.bmp");
    // taken.bmp is still there from the first round, so this rename meets an existing file again.
    // With the format unchanged, the result must equal the original byte for byte, not only in its
    // pixels.
    m_messages.scriptAnswers({platform::IDYES});
    m_tree->OnEndLabelEdit(pic, "taken.bmp");
    EXPECT_EQ(contents(shot("taken.bmp")), contents(home("original.bmp")));
    EXPECT_FALSE(QFile::exists(shot("pic.bmp")));
}

TEST_F(ExplorerFiles, OnlyTheFileOpenInTheEditorMovesTheEditorsPath)
{
    m_tree->OnEndLabelEdit(child(m_shots, "pic.bmp"), "renamed.bmp");
    EXPECT_EQ(m_document.GetPathName(), shot("other.png"));
    m_tree->OnEndLabelEdit(child(m_shots, "other.png"), "moved.png");
    EXPECT_EQ(m_document.GetPathName(), shot("moved.png"));
    EXPECT_TRUE(QFile::exists(shot("moved.png")));
}

TEST_F(ExplorerFiles, ADocumentConvertsToItsFlattenedPicture)
{
    CImgEditDoc document;
    const QImage picture = pattern(3).convertToFormat(QImage::Format_ARGB32);
    document.NewFromPixels(reinterpret_cast<const uint32_t*>(picture.constBits()), picture.width(), picture.height(),
                           "Shot", 96);
    ASSERT_TRUE(document.OnSaveDocument(shot("doc.qvd")));
    // The folder was read before doc.qvd was saved; expanding it brings the new file into the
    // tree.
    m_shots->setExpanded(true);
    ASSERT_NE(child(m_shots, "doc.qvd"), nullptr);
    m_tree->OnEndLabelEdit(child(m_shots, "doc.qvd"), "doc.png");
    EXPECT_TRUE(m_messages.ids().isEmpty()) << m_messages.requests().value(0).text.toStdString();
    EXPECT_FALSE(QFile::exists(shot("doc.qvd")));
    const QImage converted(shot("doc.png"));
    ASSERT_FALSE(converted.isNull());
    // The PNG may load in another pixel format, so it is brought to the pattern's own before the
    // images are compared.
    EXPECT_EQ(converted.convertToFormat(QImage::Format_RGB32), pattern(3));
}

TEST_F(ExplorerFiles, DeleteRemovesOnlyAPictureTheUserConfirmed)
{
    QTreeWidgetItem* pic = child(m_shots, "pic.bmp");
    m_tree->setCurrentItem(pic);
    m_messages.scriptAnswers({platform::IDNO});
    m_tree->DeleteSelectedFile();
    EXPECT_TRUE(QFile::exists(shot("pic.bmp")));
    ASSERT_EQ(m_messages.requests().size(), 1);
    EXPECT_EQ(m_messages.requests()[0].text, "Are you sure you want to delete 'pic.bmp'?");

    // The item is still current after the No, so the second call asks about the same file.
    m_messages.scriptAnswers({platform::IDYES});
    m_tree->DeleteSelectedFile();
    EXPECT_FALSE(QFile::exists(shot("pic.bmp")));
    EXPECT_EQ(texts(m_shots), QStringList{"other.png"});

    // Folders, volumes, special folders and the computer are refused unasked.
    m_messages.clear();
    for (QTreeWidgetItem* item :
         {m_shots, m_shots->parent(), m_tree->RootItem(), child(m_tree->RootItem(), home("vol"))}) {
        m_tree->setCurrentItem(item);
        m_tree->DeleteSelectedFile();
    }
    EXPECT_TRUE(m_messages.requests().isEmpty());
    EXPECT_TRUE(QFile::exists(shot("other.png")));
    EXPECT_EQ(m_tree->topLevelItemCount(), 1);
    EXPECT_EQ(texts(m_shots), QStringList{"other.png"});
}

TEST_F(ExplorerFiles, AFileThatCannotBeDeletedStaysInTheTreeWithAMessage)
{
    // m_shots points into the tree destroyed here, so the callback looks up its own item in the
    // tree it makes.
    m_tree.reset();
    platform::test::RunWithoutRoot(home(), [this] {
        platform::MessageRecorder messages;
        makeTree();
        fill();
        child(m_tree->RootItem(), "Documents")->setExpanded(true);
        QTreeWidgetItem* shots = child(child(m_tree->RootItem(), "Documents"), "shots");
        // Removing a file needs write permission on its folder, not on the file, and root would be
        // let through regardless. Read and execute stay on so that the folder can still be listed
        // and entered.
        ASSERT_TRUE(QFile::setPermissions(shot(""), QFile::ReadOwner | QFile::ExeOwner));
        m_tree->setCurrentItem(child(shots, "pic.bmp"));
        messages.scriptAnswers({platform::IDYES});
        m_tree->DeleteSelectedFile();
        EXPECT_TRUE(QFile::exists(shot("pic.bmp")));
        EXPECT_EQ(texts(shots), (QStringList{"other.png", "pic.bmp"}));
        EXPECT_EQ(messages.requests().size(), 2) << "the question, then why it failed";
        // Write permission comes back so that the temporary home can be removed with its contents.
        QFile::setPermissions(shot(""), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
}

}  // namespace
