/*
 * Runs a document, the store of kept pictures and the commands over that store against real files
 * in a temporary folder. A host object installed in a global wire joins document and store:
 * storing, opening, closing and deleting on one side show up on the other, and the document
 * carries the id of its record, or 0. Settings, message answers, the clock, the save prompt and
 * the printer are replaced, so nothing waits for a user. The checks read the index and pictures
 * back from disk rather than trusting the objects in memory.
 */
#include "annotation/tests/QuietView.h"
#include "shell/mywork/MyWorkCommands.h"
#include "shell/mywork/MyWorkDocumentHost.h"
#include "shell/mywork/XMyWorkStore.h"

#include "annotation/AnnotationClasses.h"
#include "annotation/ImgEditDoc.h"
#include "common/CommandIds.h"
#include "common/tests/ScriptedPrinter.h"
#include "imaging/XImage.h"
#include "platform/core/MessageRecorder.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "settings/FileNameSettings.h"
#include "settings/MyWorkOptions.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// A picture whose every pixel differs from its neighbours, so a lost or
// shifted row shows.
std::vector<uint32_t> picture(int width, int height)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    // The product is taken before the shift, and the OR sets the alpha byte to FF so each pixel is
    // opaque. Index 0 gives FF000000 and index 1 gives FF9E3779.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    return pixels;
}

// Shared ground for the document and command tests. The store refers to settings and to the clock
// below it, and the host refers to store and doc, so the members must be declared in an order that
// builds those first.
class MyWorkDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterAnnotationClasses();
        // The options are global, so they are set back to their defaults before each test; a flag
        // switched on by one test would otherwise carry into the next. Delete confirmation is then
        // turned off so that deleting raises no question.
        g_MyWorkOptions = MyWorkOptions();
        g_MyWorkOptions.confirmDelete = 0;
        folder = dir.filePath("ImageDB");
        store.LoadMyWork(folder);
        ASSERT_TRUE(store.IsLoaded());
        doc.SetView(&view);
        // Installed last, when the store is loaded and the document has its view, since from here
        // on the document's actions reach the store.
        hostInstalled.emplace(g_DocumentHost, host);
    }
    // Ends the global installation while the host, document and store it points to still exist.
    void TearDown() override { hostInstalled.reset(); }

    // What Paste as New does: new contents from a picture, then into My Work.
    int pasteAsNew(const QString& title, int width = 40, int height = 30)
    {
        const std::vector<uint32_t> pixels = picture(width, height);
        if (doc.NewFromPixels(pixels.data(), width, height, title, 96) != 1)
            return 0;
        return host.AddToMyWork(title);
    }

    // An edit the way the view makes one: a new layer, the document
    // modified and the canvas fitted to the objects again.
    void edit(QSize size = {6, 4})
    {
        // The patch size matters to callers: a patch wider than the picture widens the canvas when
        // it is fitted again.
        QImage patch(size, QImage::Format_ARGB32);
        patch.fill(Qt::red);
        doc.AddImageFromBitmap(patch);
        doc.ClearFitMarks();
        doc.SetModifiedFlag();
    }

    XStoredImage* record(int id) const { return store.FindStoredImageById(id); }
    QString stem(int id) const { return folder + u'/' + QString::number(id); }
    // Counts what is on disk, not what the store holds, so an index that was not rewritten is
    // noticed. A failed load gives -1, which can't be mistaken for an empty index.
    int indexedIds() const
    {
        XStoredImageList reread;
        return reread.Load(folder + "/ImageDB.XML", now) ? reread.GetCount() : -1;
    }
    // Gives 0 for a failed load or an empty index; the ids in these tests start at 1.
    int firstIndexedId() const
    {
        XStoredImageList reread;
        return reread.Load(folder + "/ImageDB.XML", now) && reread.GetCount() ? reread.GetAt(0)->id() : 0;
    }

    QTemporaryDir dir;
    QString folder;
    time_t now = 1'780'000'000;
    platform::MessageRecorder messages;
    std::unique_ptr<platform::SettingsStore> settings = platform::SettingsStore::inMemory();
    // The store asks this function for the time, so a test moves time forward by adding to now.
    XMyWorkStore store{*settings, g_MyWorkOptions, nullptr, [this] { return now; }};
    QuietView view;
    CImgEditDoc doc;
    MyWorkDocumentHost host{store, doc};
    std::optional<platform::WireInstallation<DocumentHost>> hostInstalled;
};

}  // namespace

TEST_F(MyWorkDocument, PastedPictureIsStoredAndComesBackUnchanged)
{
    const int id = pasteAsNew("Clipboard Image 1");
    ASSERT_EQ(id, 1);
    EXPECT_EQ(doc.m_myWorkEntry, id);
    EXPECT_EQ(doc.GetTitle(), "Clipboard Image 1");
    EXPECT_EQ(doc.GetPathName(), stem(1) + ".qvd");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(indexedIds(), 1);

    QImageReader jpeg(stem(1) + ".jpg");
    EXPECT_EQ(jpeg.format(), "jpeg");
    EXPECT_EQ(jpeg.size(), QSize(40, 30));
    ASSERT_TRUE(record(id));
    EXPECT_EQ(record(id)->thumbnail().size(), QSize(40, 30)) << "the thumbnail is read after the save";
    EXPECT_EQ(record(id)->title(), "Clipboard Image 1");

    // Flattened from the live document first, then compared with the file opened by a second
    // document. Both sides are converted to the same pixel format, so a difference in format alone
    // doesn't fail the test.
    const std::unique_ptr<QImage> before = doc.FlattenToBitmap();
    CImgEditDoc reopened;
    QuietView otherView;
    reopened.SetView(&otherView);
    ASSERT_TRUE(reopened.OnOpenDocument(stem(1) + ".qvd"));
    EXPECT_EQ(reopened.m_myWorkEntry, id) << "a stored document is found, not added again";
    EXPECT_EQ(indexedIds(), 1);
    const std::unique_ptr<QImage> after = reopened.FlattenToBitmap();
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->convertToFormat(QImage::Format_RGB32), before->convertToFormat(QImage::Format_RGB32));
}

TEST_F(MyWorkDocument, OpenedFileIsStoredWhenAutoSaveOpenIsOn)
{
    const QString png = dir.filePath("holiday.png");
    ASSERT_TRUE(QImage(12, 9, QImage::Format_RGB32).save(png, "PNG"));
    // With this option the open itself creates the record. Without it an opened picture keeps
    // entry 0 until it is added by command.
    g_MyWorkOptions.autoSaveOpen = 1;
    ASSERT_TRUE(doc.OnOpenDocument(png));
    ASSERT_EQ(doc.m_myWorkEntry, 1);
    EXPECT_EQ(record(1)->title(), "holiday.png");
    EXPECT_TRUE(QFile::exists(stem(1) + ".qvd"));
    EXPECT_EQ(QImageReader(stem(1) + ".jpg").size(), QSize(12, 9));
}

TEST_F(MyWorkDocument, EditsAreSavedIntoTheRecordAndMoveItToTheTop)
{
    ASSERT_EQ(pasteAsNew("first"), 1);
    ASSERT_EQ(pasteAsNew("second"), 2);
    EXPECT_EQ(firstIndexedId(), 2);
    // Reopens the older record, so the editor no longer shows the one at the top and the save has
    // a move to make.
    ASSERT_TRUE(doc.OnOpenDocument(stem(1) + ".qvd"));
    ASSERT_EQ(doc.m_myWorkEntry, 1);
    const QByteArray stored = [this] {
        QFile file(stem(1) + ".qvd");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // Saving an edit stamps the record with the present time, and the step of 60 seconds makes the
    // new creation time differ from the old one.
    now += 60;
    edit();
    ASSERT_EQ(doc.AutoSaveChanges(), 1);
    EXPECT_EQ(record(1)->created(), now);
    EXPECT_EQ(store.group(XMyWorkStore::Today).GetAt(0)->id(), 1);
    EXPECT_EQ(firstIndexedId(), 1) << "moving to the top rewrites the index";
    QFile file(stem(1) + ".qvd");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.readAll(), stored);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(indexedIds(), 2);
}

TEST_F(MyWorkDocument, UnstoredEditsBecomeARecordWhenTheContentsClose)
{
    const std::vector<uint32_t> pixels = picture(8, 8);
    g_MyWorkOptions.autoSaveChanges = 1;
    struct Case {
        const char* what;
        bool stored;
        int records;
    };
    for (const Case& c : {Case{"not yet stored", false, 1}, Case{"stored already", true, 1}}) {
        SCOPED_TRACE(c.what);
        // Clears what the pass before left, so that both passes can expect exactly one record.
        store.DeleteAll(0);
        ASSERT_EQ(doc.NewFromPixels(pixels.data(), 8, 8, "Capture", 96), 1);
        if (c.stored) {
            ASSERT_NE(host.AddToMyWork("Capture"), 0);
        }
        edit();
        // Must be read before closing. An unstored picture becomes a record during the close and
        // takes the next id, so 1 is added. A stored one already owns the last id, and the close
        // has to save into it without making a second.
        const int32_t expectedId = store.index().lastId() + (c.stored ? 0 : 1);
        doc.CloseContents();
        EXPECT_EQ(store.index().GetCount(), c.records);
        EXPECT_EQ(doc.m_myWorkEntry, 0);
        CImgEditDoc reread;
        QuietView otherView;
        reread.SetView(&otherView);
        ASSERT_TRUE(reread.OnOpenDocument(stem(expectedId) + ".qvd"));
        EXPECT_EQ(reread.GetObjects().GetSize(), 3) << "the edit is in the stored document";
    }
}

// Pending edits with automatic saving off would normally bring up a question. Here the record they
// belong to is going away, so the editor is emptied and no request may be recorded.
TEST_F(MyWorkDocument, DeletingTheEditorsRecordEmptiesTheEditorWithoutAQuestion)
{
    g_MyWorkOptions.autoSaveChanges = 0;
    ASSERT_EQ(pasteAsNew("shown"), 1);
    edit();
    store.DeleteStoredImage(record(1));
    EXPECT_FALSE(doc.CanUsePictureCommands());
    EXPECT_EQ(doc.m_myWorkEntry, 0);
    EXPECT_FALSE(QFile::exists(stem(1) + ".qvd"));
    EXPECT_FALSE(QFile::exists(stem(1) + ".jpg"));
    EXPECT_TRUE(messages.requests().isEmpty());
}

// The newest flag follows the record opened in the editor. Cancel must leave the document, its
// edits and the flag untouched, while No drops the edits and moves all three to record 1. Both
// records stay in the index either way.
TEST_F(MyWorkDocument, OpeningARecordAsksFirstWhenEditsWouldBeLost)
{
    ASSERT_EQ(pasteAsNew("kept"), 1);
    ASSERT_EQ(pasteAsNew("open me"), 2);
    g_MyWorkOptions.autoSaveChanges = 0;
    edit();

    messages.scriptAnswers({platform::IDCANCEL});
    store.OpenStoredImage(record(1));
    EXPECT_EQ(doc.m_myWorkEntry, 2) << "cancel keeps the edited document";
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(record(2)->newest());

    messages.scriptAnswers({platform::IDNO});
    store.OpenStoredImage(record(1));
    EXPECT_EQ(doc.m_myWorkEntry, 1);
    EXPECT_EQ(doc.GetTitle(), "kept");
    EXPECT_TRUE(record(1)->newest());
    EXPECT_FALSE(record(2)->newest());
    EXPECT_EQ(indexedIds(), 2);
}

// Adds the commands to the fixture, with fields standing in for the pane's selection and the save
// prompt. The functions read the fields when they are called, so a test just assigns a field
// before it runs a command.
class MyWorkCommandsTest : public MyWorkDocument {
protected:
    void SetUp() override
    {
        MyWorkDocument::SetUp();
        commands.SetSelection([this] { return selected; }, [this] { return clickedGroup; });
        // Keeps the proposed name for inspection and answers with the scripted path. An empty
        // answer plays the user who cancels.
        commands.SetSaveNamePrompt([this](QString& path, const QString& initial) {
            proposed = initial;
            path = answer;
            return !answer.isEmpty();
        });
        commands.Register(registry);
    }

    MyWorkCommands commands{store, doc};
    platform::CommandRegistry registry;
    // Points into the store without owning the record, so a test has to clear it once that record
    // is deleted.
    XStoredImage* selected = nullptr;
    int clickedGroup = -1;
    QString answer;
    QString proposed;
};

TEST_F(MyWorkCommandsTest, CommandsNeedWhatThePaneSelected)
{
    // With an empty store, an empty editor and nothing selected, each command must be disabled,
    // and executing it anyway must be refused.
    for (unsigned id : {ID_MYWORK_DELETE_ALL, ID_MYWORK_SAVE, ID_MYWORK_PRINT, ID_MYWORK_COPY, ID_MYWORK_MOVE_TO_TOP,
                        ID_MYWORK_DELETE, ID_MYWORK_ADD}) {
        EXPECT_FALSE(registry.query(id).enabled()) << id;
        EXPECT_FALSE(registry.execute(id)) << id;
    }
    ASSERT_EQ(pasteAsNew("older"), 1);
    ASSERT_EQ(pasteAsNew("newer"), 2);
    EXPECT_FALSE(registry.query(ID_MYWORK_ADD).enabled()) << "the picture is stored already";

    selected = record(2);
    EXPECT_TRUE(registry.query(ID_MYWORK_DELETE).enabled());
    EXPECT_FALSE(registry.query(ID_MYWORK_MOVE_TO_TOP).enabled()) << "first of Today";
    // Record 1 is second in Today, so it can move up; record 2 was first and could not.
    selected = record(1);
    EXPECT_TRUE(registry.execute(ID_MYWORK_MOVE_TO_TOP));
    EXPECT_EQ(firstIndexedId(), 1);

    EXPECT_TRUE(registry.execute(ID_MYWORK_DELETE));
    selected = nullptr;
    EXPECT_EQ(indexedIds(), 1);
    EXPECT_FALSE(QFile::exists(stem(1) + ".jpg"));

    // Groups are addressed by their position among the visible ones, so 0 is the first shown.
    // Deleting its last record removes the index file as well.
    clickedGroup = 0;
    EXPECT_TRUE(registry.execute(ID_MYWORK_DELETE_ALL));
    EXPECT_EQ(store.GetVisibleGroupCount(), 0);
    EXPECT_FALSE(QFile::exists(folder + "/ImageDB.XML"));
    EXPECT_FALSE(doc.CanUsePictureCommands()) << "the editor showed a record of the group";
}

TEST_F(MyWorkCommandsTest, AddToMyWorkStoresTheOpenPictureUnderItsFileName)
{
    const QString png = dir.filePath("diagram.png");
    ASSERT_TRUE(QImage(10, 7, QImage::Format_RGB32).save(png, "PNG"));
    ASSERT_TRUE(doc.OnOpenDocument(png));
    ASSERT_EQ(doc.m_myWorkEntry, 0);
    EXPECT_TRUE(registry.execute(ID_MYWORK_ADD));
    ASSERT_EQ(doc.m_myWorkEntry, 1);
    EXPECT_EQ(record(1)->title(), "diagram.png");
    EXPECT_EQ(QImageReader(stem(1) + ".jpg").size(), QSize(10, 7));
    EXPECT_EQ(indexedIds(), 1);
}

TEST_F(MyWorkCommandsTest, SaveCopiesTheDocumentOrConvertsTheJpegCopy)
{
    ASSERT_EQ(pasteAsNew("Report shot", 24, 16), 1);
    selected = record(1);
    // The folder of the last save and the record's title form the proposal: earlier/old.png and
    // Report shot give earlier/Report shot, without an extension.
    g_FileNameSettings.fileNameLastSave = dir.filePath("earlier/old.png");

    answer.clear();
    commands.SaveSelected(selected);
    EXPECT_EQ(proposed, dir.filePath("earlier/Report shot"));

    // The target exists already and must be replaced as a whole. For .qvd the result is a
    // byte-for-byte copy of the stored document; the other extensions below choose the format to
    // convert to.
    answer = dir.filePath("copy.qvd");
    QFile existing(answer);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("older contents that are longer than nothing");
    existing.close();
    commands.SaveSelected(selected);
    QFile source(stem(1) + ".qvd");
    QFile copy(answer);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), source.readAll());
    EXPECT_EQ(g_FileNameSettings.fileNameLastSave, answer);

    answer = dir.filePath("copy.png");
    commands.SaveSelected(selected);
    QImageReader png(answer);
    EXPECT_EQ(png.format(), "png");
    EXPECT_EQ(png.size(), QSize(24, 16));

    answer = dir.filePath("copy.pdf");
    commands.SaveSelected(selected);
    QFile pdf(answer);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

// The picture is 10 x 10 and the patch 30 x 4, so the fitted canvas is 30 x 10. An export made
// before the pending edit was saved would still be 10 x 10. The save happens although automatic
// saving is off.
TEST_F(MyWorkCommandsTest, SaveWritesTheEditorsPendingChangesFirst)
{
    g_MyWorkOptions.autoSaveChanges = 0;
    ASSERT_EQ(pasteAsNew("shown", 10, 10), 1);
    edit({30, 4});
    selected = record(1);
    answer = dir.filePath("current.jpg");
    commands.SaveSelected(selected);
    EXPECT_EQ(QImageReader(answer).size(), QSize(30, 10));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(MyWorkCommandsTest, PrintAndCopyTakeTheJpegCopy)
{
    ASSERT_EQ(pasteAsNew("Printed", 18, 12), 1);
    selected = record(1);
    QSize printed;
    int printMode = 0;
    // Declared before the installation so that it outlives it; the global printing wire must not
    // point to a printer that is gone.
    ScriptedPrinter printer;
    printer.print = [&](XImage* image, int mode) {
        printed = QSize(image->m_nWidth, image->m_nHeight);
        printMode = mode;
        return 1;
    };
    const platform::WireInstallation<PrintingModule> installed(g_PrintingModule, printer);
    EXPECT_TRUE(registry.execute(ID_MYWORK_PRINT));
    EXPECT_EQ(printed, QSize(18, 12));
    EXPECT_EQ(printMode, 1) << "the print-one sheet comes first";

    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(registry.execute(ID_MYWORK_COPY));
    const QMimeData* offer = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(offer);
    EXPECT_EQ(QImage::fromData(offer->data("image/png"), "PNG").size(), QSize(18, 12));

    QFile::remove(stem(1) + ".jpg");
    // A default QSize is invalid, so it stays invalid unless the printer is called again.
    printed = {};
    messages.clear();
    commands.PrintSelected(selected);
    EXPECT_FALSE(printed.isValid()) << "a lost JPEG copy prints nothing";
}
