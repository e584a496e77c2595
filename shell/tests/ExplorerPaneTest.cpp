/*
 * Drives the running application with real pointer input and checks the results on disk and in the
 * tree. In-memory settings, a temporary Documents folder and a message recorder are in place
 * before the application starts, so the pane shows known content. A click loads a.png into the
 * active document, and dragging the editor's view then sends that document to a folder and to an
 * existing file. Each step waits for its visible effect before the next, and the stored tree state
 * is read after the application is gone.
 */
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "common/MainFramePanes.h"
#include "platform/core/MessageRecorder.h"
#include "platform/core/MessageService.h"
#include "platform/settings/SettingsStore.h"
#include "shell/XMainFrame.h"
#include "shell/XQuorvaneApp.h"
#include "shell/explorer/XExplorerCtrl.h"
#include "shell/tests/NamedDocumentsFolder.h"
#include "shell/tests/RealInput.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kGroup = QStringLiteral("Explorer");

// Looks at direct children only and returns the first match on column 0. A null parent gives null,
// so a failed lookup can be passed straight on to the next.
QTreeWidgetItem* childNamed(QTreeWidgetItem* parent, const QString& text)
{
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    }
    return nullptr;
}

// Scrolls first, because the item's rectangle depends on the scroll position and the real pointer
// can only reach what is in view. The item must not be null.
QPoint itemCentre(XExplorerCtrl& tree, QTreeWidgetItem* item)
{
    tree.scrollToItem(item);
    return tree.viewport()->mapToGlobal(tree.visualItemRect(item).center());
}

void moveTo(QPoint point)
{
    xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

// Pressed on the editor's picture, moved in steps, released at the target.
void dragPicture(QWidget& view, QPoint target)
{
    const QPoint start = view.mapToGlobal(QPoint(view.width() / 2, view.height() / 2));
    moveTo(start);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int step = 1; step <= 8; ++step) {
        // Multiplying before dividing keeps the steps even: for a distance of (80, 40), step 1
        // adds (10, 5) and step 8 adds all of it. Dividing step by 8 first would give 0 until the
        // last step.
        moveTo(start + (target - start) * step / 8);
        QTest::qWait(40);
    }
    moveTo(target);
    // The last step already reached the target; this pause lets the drag be handled there before
    // the button is released.
    QTest::qWait(100);
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

// The whole program with the Explorer pane over a Documents folder of the
// test's: a real click opens a picture, and the editor's picture dragged
// onto the tree is saved where it lands.
TEST(ExplorerPaneTest, ClickOpensAPictureAndTheEditorsPictureDropsIntoTheTree)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 display harness";
    // Declared first so that it is destroyed last, after the application that uses the files in
    // it.
    QTemporaryDir folder;
    const QString documents = folder.filePath(QStringLiteral("Documents"));
    QDir().mkpath(documents + QStringLiteral("/shots"));
    QImage picture(900, 700, QImage::Format_RGB32);
    picture.fill(qRgb(40, 120, 200));
    ASSERT_TRUE(picture.save(documents + QStringLiteral("/a.png")));
    ASSERT_TRUE(picture.save(documents + QStringLiteral("/shots/b.png")));
    const NamedDocumentsFolder named(documents);
    ASSERT_TRUE(named.isNamed());

    platform::setUserSettings(platform::SettingsStore::inMemory());
    // This reference is still read after the application has gone, so the store must not be
    // replaced before that.
    platform::SettingsStore& store = platform::userSettings();
    // Only Documents, opened; no volumes, so the tree stays short.
    store.writeInt(kGroup, QStringLiteral("FirstLoad"), 0);
    store.writeInt(kGroup, QStringLiteral("DocumentsState"), 32);
    for (const char* name : {"ShowDesktop", "ShowPictures", "ShowDownloads"})
        store.writeInt(kGroup, QString::fromLatin1(name), 0);
    // Covers the 26 keys Drive00 to Drive25; the two-digit padding is part of the key.
    for (int i = 0; i < 26; ++i)
        store.writeInt(kGroup, QString::asprintf("Drive%02d", i), 0);
    platform::MessageRecorder messages;
    {
        XQuorvaneApp app({QStringLiteral("quorvane")});
        ASSERT_TRUE(app.InitInstance());
        XMainFrame& frame = *app.GetMainFrame();
        frame.pane(XMainFrame::PANE_EXPLORER)->show();
        frame.pane(XMainFrame::PANE_EXPLORER)->raise();
        XExplorerCtrl* tree = GetExplorerCtrl();
        ASSERT_NE(tree, nullptr);
        // The tree is filled asynchronously, so a lookup made before this wait could miss items
        // that are still to come.
        ASSERT_TRUE(waitFor([&] { return !tree->IsFilling() && tree->isVisible(); }));
        QTreeWidgetItem* docs = childNamed(tree->RootItem(), QStringLiteral("Documents"));
        ASSERT_NE(docs, nullptr);
        QTreeWidgetItem* a = childNamed(docs, QStringLiteral("a.png"));
        ASSERT_NE(a, nullptr);

        moveTo(itemCentre(*tree, a));
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        CImgEditDoc& document = *app.GetActiveDocument();
        ASSERT_TRUE(waitFor([&] { return document.GetPathName() == documents + QStringLiteral("/a.png"); }))
            << "the click opened the picture";

        auto* view = frame.findChild<CImgEditView*>();
        ASSERT_NE(view, nullptr);
        QTreeWidgetItem* shots = childNamed(docs, QStringLiteral("shots"));
        ASSERT_NE(shots, nullptr);
        dragPicture(*view, itemCentre(*tree, shots));
        // The file takes the open document's name, a.png, inside the folder it was dropped on.
        ASSERT_TRUE(waitFor([&] { return QFile::exists(documents + QStringLiteral("/shots/a.png")); }))
            << "the picture dropped on the folder was saved there";
        QTreeWidgetItem* saved = childNamed(shots, QStringLiteral("a.png"));
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(tree->currentItem(), saved);
        // No a.png existed in shots, so the drop had nothing to ask.
        EXPECT_TRUE(messages.requests().isEmpty());

        // The answer is scripted before the drag, because the question comes up while the drop is
        // being handled.
        messages.scriptAnswers({platform::IDNO});
        // The lambda closes the file before the drag starts, so the test holds no open handle on
        // b.png during the drop.
        const QByteArray before = [&] {
            QFile b(documents + QStringLiteral("/shots/b.png"));
            return b.open(QIODevice::ReadOnly) ? b.readAll() : QByteArray();
        }();
        dragPicture(*view, itemCentre(*tree, childNamed(shots, QStringLiteral("b.png"))));
        ASSERT_TRUE(waitFor([&] { return !messages.requests().isEmpty(); })) << "dropping on a file asks first";
        EXPECT_TRUE(messages.requests().first().text.contains(QStringLiteral("b.png")));
        QFile b(documents + QStringLiteral("/shots/b.png"));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        // The scripted No must leave the existing file's bytes as they were.
        EXPECT_EQ(b.readAll(), before);
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    // Read once the block has destroyed the application, so a state written during exit would show
    // here; Documents must still be stored as opened.
    EXPECT_EQ(store.readInt(kGroup, QStringLiteral("DocumentsState"), 0), 32);
    platform::setUserSettings(platform::SettingsStore::inMemory());
}

}  // namespace
