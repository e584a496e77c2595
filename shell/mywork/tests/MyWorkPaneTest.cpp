/*
 * Drives the thumbnail pane with synthetic mouse events over a store loaded from files written for
 * each test. The store's clock stands still, so the records fall into fixed day groups and rows
 * and headers have known pixel positions. Clicks, hovers and right clicks go straight to the
 * viewport, and the results are read from the pane, the store and the saved settings. One test
 * checks thumbnail placement by itself, and the last compares a pane that keeps its drawings with
 * one built anew in the same state.
 */
#include "shell/mywork/XImageBarCtrl.h"
#include "shell/mywork/XMyWorkStore.h"

#include "platform/core/MessageRecorder.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "settings/MyWorkOptions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(PlaceThumbnail, FitsNaturalSizeOrScalesToTheLimitingSideByAlignment)
{
    // The row of a 200-pixel control with 100-pixel rows: shrunk, 190 x 96 at (5, 2).
    const QRect row(3, 0, 194, 100);
    struct Case {
        int w, h, align;
        bool hot;
        QRect placed;
    };
    // Small pictures keep their size and grow by 16 each way when hot: 40 x 30 becomes 56 x 46.
    // Alignment 1 centres in the shrunk row, 5 + (190 - 40) / 2 = 80, and alignment 2 leaves 5
    // pixels at the right, 195 - 40 - 5 = 150. A 1600 x 1200 picture is limited by height, 80
    // normally and 96 hot, giving widths 107 and 128. A 1600 x 400 one is limited by width and
    // fills all 190 pixels, so alignment no longer moves it.
    const Case cases[] = {
        {40, 30, 0, false, {10, 10, 40, 30}},      {40, 30, 0, true, {10, 10, 56, 46}},
        {40, 30, 1, false, {80, 10, 40, 30}},      {40, 30, 1, true, {72, 10, 56, 46}},
        {40, 30, 2, false, {150, 10, 40, 30}},     {40, 30, 2, true, {134, 10, 56, 46}},
        {1600, 1200, 0, false, {10, 10, 107, 80}}, {1600, 1200, 0, true, {10, 2, 128, 96}},
        {1600, 1200, 1, false, {46, 10, 107, 80}}, {1600, 1200, 1, true, {36, 2, 128, 96}},
        {1600, 1200, 2, false, {83, 10, 107, 80}}, {1600, 1200, 2, true, {62, 2, 128, 96}},
        {1600, 400, 0, false, {5, 27, 190, 46}},   {1600, 400, 2, true, {5, 26, 190, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " align " << c.align << " hot " << c.hot);
        EXPECT_EQ(XImageBarCtrl::PlaceThumbnail(row, c.hot, c.w, c.h, c.align), c.placed);
    }
}

// Builds a time in June 2026, as months count from 0. Local time is used because the tests depend
// on calendar days, and -1 lets mktime find out whether summer time applies.
time_t LocalTime(int day, int hour)
{
    struct tm parts {};
    parts.tm_year = 2026 - 1900;
    parts.tm_mon = 5;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_isdst = -1;
    return mktime(&parts);
}

// A store of two records from yesterday and one older, none from today,
// shown in a pane 200 x 600.
class MyWorkPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = dir.filePath("ImageDB");
        ASSERT_TRUE(QDir().mkpath(folder));
        QByteArray records;
        // Listed newest first, as the index keeps them. Seen from noon on the 15th, the two from
        // the 14th belong to Yesterday and the one from the 2nd to History, so Today stays empty.
        const std::pair<int, time_t> kept[] = {{3, LocalTime(14, 10)}, {2, LocalTime(14, 9)}, {1, LocalTime(2, 9)}};
        for (const auto& [id, recency] : kept)
            records += Record(id, recency);
        QFile index(folder + "/ImageDB.XML");
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("<DB><a>0</a><c>3</c>" + records + "</DB>");
        index.close();
        // Fresh settings come before the store and the pane, which are both built on them;
        // expansion flags saved by an earlier test must not decide what this pane shows.
        platform::setUserSettings(platform::SettingsStore::inMemory());
        store = std::make_unique<XMyWorkStore>(platform::userSettings(), options, nullptr,
                                               [] { return LocalTime(15, 12); });
        store->LoadMyWork(folder);
        ctrl = std::make_unique<XImageBarCtrl>(options);
        ctrl->SetStore(store.get());
        ctrl->SetCommands(&commands);
        ctrl->ApplyTheme(0);
        ctrl->resize(200, 600);
        ctrl->show();
    }
    void TearDown() override
    {
        // The pane goes first, since its destruction writes the expansion flags into the user
        // settings that are replaced next.
        ctrl.reset();
        platform::setUserSettings(platform::SettingsStore::inMemory());
    }

    // Writes the picture and document files for one record and returns its index element, with the
    // same time as creation and recency. EXPECT_TRUE is used because ASSERT_TRUE can't appear in a
    // function that returns a value.
    QByteArray Record(int id, time_t recency)
    {
        const QString stem = folder + u'/' + QString::number(id);
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(stem + ".jpg", "JPEG");
        QFile document(stem + ".qvd");
        EXPECT_TRUE(document.open(QIODevice::WriteOnly));
        document.write("qvd");
        return QStringLiteral("<RE><a>%1</a><b>%2</b><c>%1.qvd</c><d>%1.jpg</d><e>Shot %1.png</e><f>%2</f></RE>")
            .arg(id)
            .arg(qint64(recency))
            .toUtf8();
    }

    // The event is handled before this returns, so a caller can check the result at once. The
    // first button is the one that changed; buttons holds those still down, which is why a release
    // passes none.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget* viewport = ctrl->viewport();
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    void Click(QPoint at)
    {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void Hover(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    // The menu opens on the release of the right button. A separator shows up as an empty text,
    // and no menu gives an empty list. The menu is hidden again so that the next click starts
    // without it.
    QStringList MenuTexts(QPoint at)
    {
        Send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        QStringList texts;
        if (ctrl->ContextMenu()) {
            for (const QAction* action : ctrl->ContextMenu()->actions())
                texts << action->text();
            ctrl->ContextMenu()->hide();
        }
        return texts;
    }

    QTemporaryDir dir;
    QString folder;
    MyWorkOptions options;
    platform::MessageRecorder messages;
    platform::CommandRegistry commands;
    std::unique_ptr<XMyWorkStore> store;
    std::unique_ptr<XImageBarCtrl> ctrl;
};

// Rows: Yesterday's header 2-27, then its rows from 27 when expanded.
TEST_F(MyWorkPane, WithTodayEmptyYesterdayLeadsAndItsHeaderTogglesItsOwnFlag)
{
    // The empty Today group gets no header, so position 0 among the visible groups is Yesterday.
    // Expansion is still asked for by the group's own constant, and the click must not change
    // Today's flag by position.
    ASSERT_EQ(store->GetVisibleGroupCount(), 2);
    EXPECT_FALSE(ctrl->IsExpanded(XMyWorkStore::Yesterday));
    // Collapsed, both groups show only their headers.
    EXPECT_EQ(ctrl->ContentHeight(), 2 + 2 * (25 + 3) + 3);
    Click({20, 10});
    EXPECT_TRUE(ctrl->IsExpanded(XMyWorkStore::Yesterday));
    EXPECT_FALSE(ctrl->IsExpanded(XMyWorkStore::History));
    EXPECT_TRUE(ctrl->IsExpanded(XMyWorkStore::Today));
    // The two rows of 100 pixels raise the height from 61 to 261.
    EXPECT_EQ(ctrl->ContentHeight(), 2 + 2 * (25 + 3) + 2 * 100 + 3);

    // Destroying the pane is what saves the flags. The default of -1 in the reads below tells a
    // missing entry from a stored 0.
    ctrl.reset();
    EXPECT_EQ(platform::userSettings().readInt("RunState", "YesterdayState", -1), 1);
    EXPECT_EQ(platform::userSettings().readInt("RunState", "HistoryState", -1), 0);
    EXPECT_EQ(platform::userSettings().readInt("RunState", "TodayState", -1), 1);
}

TEST_F(MyWorkPane, MenusOfEmptySpaceARowAndAHeader)
{
    // With Yesterday open its rows cover y 27-127 and 127-227, and History's header starts 3
    // pixels further at 230. So 150 hits the second row, 240 the History header, and 500 lies
    // below the content, which ends at 261.
    Click({20, 10});
    EXPECT_EQ(MenuTexts({20, 500}), QStringList{"Settings..."});
    EXPECT_EQ(ctrl->GetSelected(), nullptr);
    EXPECT_EQ(MenuTexts({20, 150}),
              (QStringList{"Save...", "Print...", "Copy to Clipboard...", "Delete", "Move to Top", "", "Settings..."}));
    EXPECT_EQ(ctrl->GetSelected(), store->GetGroupItem(0, 1));
    EXPECT_EQ(MenuTexts({20, 240}), QStringList{"Delete All"});
    EXPECT_EQ(ctrl->ContextGroup(), 1);
}

TEST_F(MyWorkPane, DeleteShowsOnlyInTheCornerWhereAClickAsksAndDeletes)
{
    Click({20, 10});
    // The first row spans x 3-197, y 27-127: its corner is x 181-197, y 27-43.
    Hover({100, 60});
    EXPECT_EQ(ctrl->ToolTipText(), "");
    Hover({190, 30});
    EXPECT_EQ(ctrl->ToolTipText(), "Delete");
    ctrl->Render();
    // Leaves the corner by its left edge, since 170 is less than 181; the next hover leaves it by
    // the bottom, since 50 is past 43. Both points are still inside the row.
    Hover({170, 30});
    EXPECT_EQ(ctrl->ToolTipText(), "");
    Hover({190, 50});
    EXPECT_EQ(ctrl->ToolTipText(), "");

    // Taken before the click, as the rows close up afterwards and this record must then stand
    // first.
    const XStoredImage* second = store->GetGroupItem(0, 1);
    messages.scriptAnswers({platform::IDYES});
    Click({190, 30});
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests()[0].text, "Delete this image?");
    EXPECT_EQ(store->GetGroupCount(XMyWorkStore::Yesterday), 1);
    EXPECT_EQ(store->GetGroupItem(0, 0), second);
}

// The pane keeps what it drew between paints; after each change it must
// look exactly as a pane made afresh in the same state, on the screen as in
// its rendering.
TEST_F(MyWorkPane, KeptPicturesFollowEveryChangeOfWhatThePaneShows)
{
    // With both groups open the content is 2 + 2 * 28 + 3 * 100 + 3 = 361 pixels high, so at 300
    // the pane can scroll to the 50 used below.
    ctrl->resize(200, 300);
    Click({20, 10});
    Click({20, 2 + 25 + 2 * 100 + 3 + 10});
    ASSERT_TRUE(ctrl->IsExpanded(XMyWorkStore::History));
    // Builds a second pane in the state of the first. The flags are written beforehand so that it
    // starts with both groups open, and the scroll range is updated before the value is set,
    // because a scroll bar cuts a value to its current range.
    auto fresh = [&](QPoint hover) {
        platform::userSettings().writeInt("RunState", "YesterdayState", 1);
        platform::userSettings().writeInt("RunState", "HistoryState", 1);
        XImageBarCtrl other(options);
        other.SetStore(store.get());
        other.ApplyTheme(0);
        other.resize(ctrl->size());
        other.show();
        other.UpdateScrollRange();
        other.verticalScrollBar()->setValue(ctrl->verticalScrollBar()->value());
        QMouseEvent move(QEvent::MouseMove, hover, other.viewport()->mapToGlobal(hover), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(other.viewport(), &move);
        return other.Render();
    };
    // Replaces the picture file and reloads the thumbnail of the same record, so a drawing kept
    // for that record is out of date although its place and title are unchanged.
    auto redden = [&] {
        XStoredImage* record = store->GetGroupItem(0, 1);
        QImage red(400, 300, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(record->GetImagePath(), "JPEG"));
        ASSERT_TRUE(store->ReloadThumbnail(record));
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        QPoint hover;
    };
    // The steps build on each other: the scroll position, the red thumbnail and the options stay
    // in force for those that follow. Deleting a record shortens the content to 261 pixels, so the
    // pane can't stay scrolled, y 160 now meets History's row, and y 295 lies below everything.
    const Step steps[] = {
        {"first row hot", [] {}, {100, 60}},
        {"second row hot", [] {}, {100, 160}},
        {"delete corner hot", [] {}, {190, 130}},
        {"scrolled", [&] { ctrl->verticalScrollBar()->setValue(50); }, {100, 60}},
        {"a thumbnail replaced", redden, {100, 20}},
        {"aligned right without gradients",
         [&] {
             // Both panes were given this same options object, so the change must reach the older
             // pane's kept drawings without a call to it.
             options.imageAlign = 2;
             options.gradient = 0;
         },
         {100, 60}},
        {"a record deleted", [&] { store->DeleteStoredImage(store->GetGroupItem(0, 0)); }, {100, 160}},
        {"nothing hot", [] {}, {100, 295}},
    };
    options.confirmDelete = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Hover(step.hover);
        const QImage shown = ctrl->Render();
        // The grab is what the viewport paints on screen. It must equal the rendering, and that in
        // turn must equal the fresh pane's, so an outdated drawing shows up in either path.
        EXPECT_EQ(ctrl->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), shown);
        EXPECT_EQ(fresh(step.hover), shown);
    }
}

}  // namespace
