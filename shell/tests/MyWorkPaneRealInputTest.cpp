/*
 * Runs the whole program on an X11 display and works its My Work pane with real mouse input from
 * xdotool. MakeStore first writes three records to a temporary folder through a store of its own;
 * the program then loads that folder as its My Work. The steps of the test build on each other:
 * the order of Today left by one drag or menu command decides which record the next step finds at
 * a row. Since input and program run asynchronously, results are polled with waitFor.
 */
#include "annotation/AnnotationClasses.h"
#include "annotation/DocumentLinks.h"
#include "annotation/Drawable.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/tests/QuietView.h"
#include "platform/core/MessageRecorder.h"
#include "platform/core/MessageService.h"
#include "platform/settings/SettingsStore.h"
#include "settings/MyWorkOptions.h"
#include "shell/XMainFrame.h"
#include "shell/XQuorvaneApp.h"
#include "shell/mywork/MyWorkDocumentHost.h"
#include "shell/mywork/XImageBarCtrl.h"
#include "shell/mywork/XMyWorkStore.h"
#include "shell/tests/RealInput.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// This morning, whatever the time of the run: every record made by this
// clock belongs to Today.
time_t ThisMorning()
{
    const time_t now = ::time(nullptr);
    struct tm parts {};
    localtime_r(&now, &parts);
    parts.tm_hour = 0;
    parts.tm_min = 10;
    parts.tm_sec = 0;
    // The date and the daylight-saving flag are still those of now; only the time of day was
    // replaced.
    return mktime(&parts);
}

// Three records, each a picture of its own colour with a box drawn on it
// at (10, 20)-(90, 70); the last made is the first of Today.
void MakeStore(const QString& folder)
{
    RegisterAnnotationClasses();
    const std::unique_ptr<platform::SettingsStore> settings = platform::SettingsStore::inMemory();
    MyWorkOptions options;
    time_t clock = ThisMorning();
    // Each reading of the clock is one second later than the last, so the records get rising
    // times. The lambda refers to the local variable, which must therefore be declared before the
    // store.
    XMyWorkStore store(*settings, options, nullptr, [&clock] { return clock++; });
    store.LoadMyWork(folder);
    // Declared before the document that points to it, so it is destroyed after it.
    QuietView view;
    CImgEditDoc doc;
    doc.SetView(&view);
    MyWorkDocumentHost host(store, doc);
    // Declared after the host, so the installation ends before the host it refers to is destroyed.
    const platform::WireInstallation<DocumentHost> hostInstalled(g_DocumentHost, host);
    const uint32_t colours[] = {0xFFC04040, 0xFF40C040, 0xFF4040C0};
    for (uint32_t colour : colours) {
        std::vector<uint32_t> pixels(size_t(300) * 200, colour);
        ASSERT_EQ(doc.NewFromPixels(pixels.data(), 300, 200, QStringLiteral("Shot"), 96), 1);
        doc.NewDrawing(1)->SetOutlineRect({10, 20, 90, 70});
        ASSERT_NE(host.AddToMyWork(QStringLiteral("Shot")), 0);
    }
}

std::vector<int32_t> TodayIds(const XMyWorkStore& store)
{
    std::vector<int32_t> ids;
    for (int item = 0; item < store.GetGroupCount(XMyWorkStore::Today); ++item)
        ids.push_back(store.GetGroupItem(0, item)->id());
    return ids;
}

// Pressed, moved in five steps and released, as a user drags.
void Drag(QPoint from, QPoint to)
{
    xdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())});
    QTest::qWait(50);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int step = 1; step <= 5; ++step) {
        // Multiplying before dividing keeps rounding from adding up, and the fifth step is exactly
        // the target: from y 77 to y 202 the pointer stops at 102, 127, 152, 177 and 202.
        const QPoint at = from + (to - from) * step / 5;
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        QTest::qWait(40);
    }
    // The target learns of the drag only from moves over it, which can come
    // late on a busy machine: a few small ones more, ending where the drop
    // is meant, before the release.
    for (const QPoint nudge : {QPoint(1, 1), QPoint(1, 0), QPoint(0, 0)}) {
        const QPoint at = to + nudge;
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        QTest::qWait(120);
    }
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QTest::qWait(100);
}

// The whole program over a store of three records: a row dragged onto the
// editor adds its objects where it lands, a row dragged within Today
// reorders it for good, and a click opens a record.
TEST(MyWorkPaneRealInputTest, RowsDropOntoTheEditorReorderAndOpen)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 display harness";
    QTemporaryDir folder;
    const QString storeFolder = folder.filePath(QStringLiteral("ImageDB"));
    MakeStore(storeFolder);
    // A failed ASSERT in MakeStore returns only from MakeStore, so it has to be looked for here.
    if (testing::Test::HasFatalFailure())
        return;
    const QString picture = folder.filePath(QStringLiteral("open.png"));
    QImage opened(400, 300, QImage::Format_RGB32);
    opened.fill(Qt::white);
    ASSERT_TRUE(opened.save(picture));

    // The settings are replaced, and the store's folder written to them, before the program starts
    // and reads them.
    platform::setUserSettings(platform::SettingsStore::inMemory());
    SaveMyWorkFolder(platform::userSettings(), storeFolder);
    const MyWorkOptions savedOptions = g_MyWorkOptions;
    platform::MessageRecorder messages;
    {
        XQuorvaneApp app({QStringLiteral("quorvane")});
        ASSERT_TRUE(app.InitInstance());
        // Set after InitInstance, so that nothing done there can replace it.
        g_MyWorkOptions.autoSaveChanges = 0;
        XMainFrame& frame = *app.GetMainFrame();
        frame.pane(XMainFrame::PANE_MYWORK)->show();
        frame.pane(XMainFrame::PANE_MYWORK)->raise();
        XMyWorkStore& store = *app.GetMyWorkStore();
        auto* pane = frame.findChild<XImageBarCtrl*>();
        ASSERT_NE(pane, nullptr);
        // Three rows end at 2 + 25 + 3 * 100 = 327, so a viewport higher than 330 shows them all
        // and every row can be reached without scrolling.
        ASSERT_TRUE(waitFor([&] { return store.IsLoaded() && pane->isVisible() && pane->viewport()->height() > 330; }));
        ASSERT_EQ(TodayIds(store), (std::vector<int32_t>{3, 2, 1}));
        ASSERT_TRUE(pane->IsExpanded(XMyWorkStore::Today));
        // Screen position of a point y pixels down a row: 27 pixels lie above the first row and
        // each row is 100 high. rowPoint(1, 75) is 2 + 25 + 100 + 75 = 202 down the viewport.
        // xdotool needs screen coordinates, hence mapToGlobal.
        auto rowPoint = [&](int item, int y) {
            return pane->viewport()->mapToGlobal(QPoint(60, 2 + 25 + item * 100 + y));
        };

        ASSERT_TRUE(app.OpenDocumentFile(picture));
        CImgEditDoc& document = *app.GetActiveDocument();
        auto* view = frame.findChild<CImgEditView*>();
        ASSERT_NE(view, nullptr);
        const int before = document.GetObjects().GetSize();
        // A drawing tool is chosen first, so that the tool state of 0 checked below shows that the
        // drop reset it.
        view->SetTool(1);
        const QPoint dropClient(view->viewport()->width() / 2, view->viewport()->height() / 2);
        // The drop point in document coordinates, taken before the drag so that nothing the drop
        // does to the view can shift it.
        const platform::Point at = view->ClientToDocument({dropClient.x(), dropClient.y()});
        Drag(rowPoint(0, 50), view->viewport()->mapToGlobal(dropClient));
        // The dragged record is read from its own file to learn how many objects it holds; the
        // drop is expected to add one fewer than that.
        CImgEditDoc record;
        ASSERT_TRUE(record.OpenQvdFile(store.GetGroupItem(0, 0)->GetDocumentPath(), true));
        ASSERT_TRUE(waitFor([&] { return document.GetObjects().GetSize() > before; })) << "nothing was dropped";
        ASSERT_EQ(document.GetObjects().GetSize(), before + record.GetObjects().GetSize() - 1);
        const platform::Rect box = document.GetObjects().GetAt(document.GetObjects().GetSize() - 1)->GetOutlineRect();
        // The box keeps its size and moves by the drop point: dropped at (200, 150), (10, 20)-(90,
        // 70) becomes (210, 170)-(290, 220).
        EXPECT_EQ(box, (platform::Rect{10 + at.x, 20 + at.y, 90 + at.x, 70 + at.y}));
        EXPECT_EQ(view->GetToolState(), 0);
        EXPECT_EQ(TodayIds(store), (std::vector<int32_t>{3, 2, 1}));

        // The first row dropped on the lower half of the second.
        Drag(rowPoint(0, 50), rowPoint(1, 75));
        // 75 is past the middle of a 100-pixel row, so record 3 goes in behind record 2: 3, 2, 1
        // becomes 2, 3, 1.
        ASSERT_TRUE(waitFor([&] {
            return TodayIds(store) == std::vector<int32_t>{2, 3, 1};
        })) << "the drag did not reorder Today";
        // The next rewrite of the index: the last row moved to the top from its menu.
        xdotool(
            {QStringLiteral("mousemove"), QString::number(rowPoint(2, 50).x()), QString::number(rowPoint(2, 50).y())});
        QTest::qWait(100);
        xdotool({QStringLiteral("click"), QStringLiteral("3")});
        ASSERT_TRUE(waitFor([&] { return pane->ContextMenu() && pane->ContextMenu()->isVisible(); }));
        QMenu& menu = *pane->ContextMenu();
        const QList<QAction*> items = menu.actions();
        const auto toTop = std::find_if(items.begin(), items.end(),
                                        [](QAction* a) { return a->text() == QStringLiteral("Move to Top"); });
        ASSERT_NE(toTop, items.end());
        // actionGeometry is relative to the menu, while the click needs a point on the screen.
        const QPoint item = menu.mapToGlobal(menu.actionGeometry(*toTop).center());
        xdotool({QStringLiteral("mousemove"), QString::number(item.x()), QString::number(item.y())});
        QTest::qWait(100);
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        ASSERT_TRUE(waitFor([&] { return TodayIds(store) == std::vector<int32_t>{1, 2, 3}; }));
        {
            const std::unique_ptr<platform::SettingsStore> settings = platform::SettingsStore::inMemory();
            MyWorkOptions options;
            // A second store with settings of its own reads the folder afresh, so the order can
            // only come from what the program has written to disk.
            XMyWorkStore reread(*settings, options, nullptr);
            reread.LoadMyWork(storeFolder);
            EXPECT_EQ(TodayIds(reread), (std::vector<int32_t>{1, 2, 3})) << "the order did not hold in the index";
        }

        // The answers must be in place before the click, as a question may come up while the
        // record opens.
        messages.scriptAnswers({platform::IDNO, platform::IDNO});
        xdotool(
            {QStringLiteral("mousemove"), QString::number(rowPoint(1, 50).x()), QString::number(rowPoint(1, 50).y())});
        QTest::qWait(100);
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        const QString opens = store.GetGroupItem(0, 1)->GetDocumentPath();
        // EXPECT rather than ASSERT, so that ExitInstance still runs when the record did not open.
        EXPECT_TRUE(waitFor([&] { return document.GetPathName() == opens; })) << "the click opened no record";
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    // The program was destroyed at the end of the block above, before the options and settings it
    // used are replaced.
    g_MyWorkOptions = savedOptions;
    platform::setUserSettings(platform::SettingsStore::inMemory());
}

}  // namespace
