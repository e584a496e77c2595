#include "capture/options/CaptureSheetRunners.h"
#include "capture/options/TitleMenuSample.h"
#include "capture/options/XPropertyPageTitleMenu.h"
#include "settings/CaptureSettings.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <string>

namespace {

// "TMPC" with "-" for a box that is off.
TitleMenuParts Parts(const std::string& boxes)
{
    return {boxes[0] == 'T', boxes[1] == 'M', boxes[2] == 'P', boxes[3] == 'C'};
}

std::string Boxes(const TitleMenuParts& p)
{
    return {p.titleBar ? 'T' : '-', p.menuBar ? 'M' : '-', p.pulldown ? 'P' : '-', p.cascading ? 'C' : '-'};
}

// From each state of the four boxes, a click on each box: the click turns
// its box over, then the interlock settles the others.
TEST(TitleMenuSampleTest, EveryClickFromEveryStateEndsInTheInterlockedState)
{
    struct Row {
        const char* before;
        const char* afterClickOn[4];  // title bar, menu bar, pull-down, cascading
    };
    const Row rows[] = {
        {"----", {"T---", "-M--", "--P-", "---C"}}, {"---C", {"T--C", "-M-C", "--PC", "----"}},
        {"--P-", {"TMP-", "-MP-", "----", "--PC"}}, {"--PC", {"TMPC", "-MPC", "---C", "--P-"}},
        {"-M--", {"TM--", "----", "-MP-", "-MPC"}}, {"-M-C", {"TM-C", "---C", "-MPC", "-M--"}},
        {"-MP-", {"TMP-", "--P-", "-M--", "-MPC"}}, {"-MPC", {"TMPC", "--PC", "-M--", "-MP-"}},
        {"T---", {"----", "TM--", "T-P-", "TMPC"}}, {"T--C", {"---C", "TM-C", "T-PC", "T---"}},
        {"T-P-", {"--P-", "TMP-", "T---", "TMPC"}}, {"T-PC", {"--PC", "TMPC", "T--C", "T-P-"}},
        {"TM--", {"-M--", "T---", "TMP-", "TMPC"}}, {"TM-C", {"-M-C", "T--C", "TMPC", "TM--"}},
        {"TMP-", {"-MP-", "--P-", "TM--", "TMPC"}}, {"TMPC", {"-MPC", "--PC", "TM--", "TMP-"}},
    };
    const TitleMenuBox boxes[] = {TitleMenuBox::TitleBar, TitleMenuBox::MenuBar, TitleMenuBox::Pulldown,
                                  TitleMenuBox::Cascading};
    for (const Row& row : rows) {
        for (int b = 0; b < 4; ++b) {
            std::string toggled = row.before;
            toggled[size_t(b)] = toggled[size_t(b)] == '-' ? "TMPC"[b] : '-';
            EXPECT_EQ(Boxes(ApplyTitleMenuInterlock(Parts(toggled), boxes[b])), row.afterClickOn[b])
                << "from " << row.before << " clicking "
                << "TMPC"[b];
        }
    }
}

// Each combination that has a picture shows it at its place, in its erased
// form when the background is erased and the combination has one; the
// others show none.
TEST(TitleMenuSampleTest, EachCombinationShowsItsPictureAtItsPlace)
{
    struct Row {
        const char* boxes;
        int bitmap;
        int erasedBitmap;
        QPoint offset;
        QSize size;
    };
    const Row rows[] = {
        {"TMPC", 625, 626, {0, 0}, {194, 124}},
        {"TMP-", 627, 628, {0, 0}, {194, 107}},
        {"TM--", 629, 629, {0, 0}, {194, 42}},
        {"T---", 630, 630, {0, 0}, {194, 22}},
        {"--PC", 631, 632, {32, 22}, {152, 102}},
        {"--P-", 633, 634, {32, 22}, {97, 85}},
        {"---C", 635, 635, {123, 84}, {61, 40}},
        {"-M--", 636, 636, {3, 22}, {188, 20}},
        {"-MP-", 637, 638, {3, 22}, {188, 85}},
        {"-MPC", 639, 640, {3, 22}, {188, 102}},
        {"----", 0, 0, {}, {}},
        {"T--C", 0, 0, {}, {}},
        {"T-P-", 0, 0, {}, {}},
        {"T-PC", 0, 0, {}, {}},
        {"TM-C", 0, 0, {}, {}},
        {"-M-C", 0, 0, {}, {}},
    };
    for (const Row& row : rows) {
        for (const bool erase : {false, true}) {
            const TitleMenuSample sample = ChooseTitleMenuSample(Parts(row.boxes), erase);
            EXPECT_EQ(sample.bitmap, erase ? row.erasedBitmap : row.bitmap) << row.boxes << " erase " << erase;
            if (sample.bitmap == 0)
                continue;
            EXPECT_EQ(sample.offset, row.offset) << row.boxes;
            EXPECT_EQ(TitleMenuSampleImage(sample.bitmap).size(), row.size) << sample.bitmap;
        }
    }
    // The erased form differs from the plain one only where the background shows.
    EXPECT_NE(TitleMenuSampleImage(625), TitleMenuSampleImage(626));
    EXPECT_TRUE(TitleMenuSampleImage(624).isNull());
}

// On the page a click settles the boxes and the sample follows them and
// the erase box; OK takes the boxes as they stand.
TEST(TitleMenuSampleTest, ThePageSettlesItsBoxesAndShowsTheirSample)
{
    CaptureSettings record;
    record.titleBar = 1;
    record.menuBar = 0;
    record.pulldown = 0;
    record.cascading = 0;
    record.eraseBack = 0;
    const CaptureSheetRunners runners;
    XPropertyPageTitleMenu page(record, runners);
    EXPECT_EQ(page.sampleView()->sample().bitmap, 630);

    page.cascadingBox()->click();
    EXPECT_EQ(Boxes({page.titleBarBox()->isChecked(), page.menuBarBox()->isChecked(), page.pulldownBox()->isChecked(),
                     page.cascadingBox()->isChecked()}),
              "TMPC");
    EXPECT_EQ(page.sampleView()->sample().bitmap, 625);
    page.eraseBackgroundBox()->click();
    EXPECT_EQ(page.sampleView()->sample().bitmap, 626);
    page.titleBarBox()->click();
    EXPECT_EQ(page.sampleView()->sample().bitmap, 640);
    EXPECT_EQ(page.sampleView()->sample().offset, QPoint(3, 22));
    page.menuBarBox()->click();
    EXPECT_EQ(page.sampleView()->sample().bitmap, 632);
    page.pulldownBox()->click();
    EXPECT_EQ(page.sampleView()->sample().bitmap, 635);
    page.cascadingBox()->click();
    EXPECT_EQ(page.sampleView()->sample().bitmap, 0);

    page.pulldownBox()->click();
    ASSERT_TRUE(page.OnKillActive());
    page.WriteBack();
    EXPECT_EQ(record.titleBar, 0);
    EXPECT_EQ(record.menuBar, 0);
    EXPECT_EQ(record.pulldown, 1);
    EXPECT_EQ(record.cascading, 0);
    EXPECT_EQ(record.eraseBack, 1);
}

}  // namespace
