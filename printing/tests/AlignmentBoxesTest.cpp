#include "printing/AlignmentBoxes.h"
#include "printing/PrintPreviewLink.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

struct CountingPreview final : PrintPreviewLink {
    int invalidated = 0;
    void InvalidatePreview() override { ++invalidated; }
    void RedrawHeaderBand() override {}
    void RedrawFooterBand() override {}
};

bool paintedBlack(XAlignmentBox& box)
{
    const QImage image = box.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2) == Qt::black;
}

struct Grids {
    QWidget page;
    AlignmentBoxes boxes;
    explicit Grids(int code) : boxes(code)
    {
        boxes.CreateGrid(false, &page);
        boxes.CreateGrid(true, &page);
        page.resize(400, 200);
    }
    std::set<int> blackBoxes()
    {
        std::set<int> black;
        for (int i = 0; i < 18; ++i) {
            if (paintedBlack(*boxes.Box(i)))
                black.insert(i);
        }
        return black;
    }
};

// A code and the code 9 higher mark the same place in both grids, and the
// landscape grid stores its codes as 0-8 except 9, which acts as top left.
TEST(AlignmentBoxes, BothGridsShowTheSamePlace)
{
    struct Case {
        int code;
        std::set<int> black;
        int stored;
    };
    const Case cases[] = {{4, {4, 13}, 4}, {9, {0, 9}, 9}, {0, {0, 9}, 0}, {17, {8, 17}, 8}, {10, {1, 10}, 1}};
    for (const Case& c : cases) {
        Grids grids(c.code);
        EXPECT_EQ(grids.blackBoxes(), c.black) << c.code;
        EXPECT_EQ(grids.boxes.StoredCode(), c.stored) << c.code;
    }
}

// Boxes run column by column: a click on the landscape grid's top-left box
// stores 9 and blackens the portrait grid's top-left box; the open sheet's
// preview repaints only when the code changes.
TEST(AlignmentBoxes, ClickOrFocusChoosesTheBox)
{
    CountingPreview preview;
    const OpenPrintPreviewRegistration open(false, preview);
    Grids grids(4);
    auto* elsewhere = new QWidget(&grids.page);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    elsewhere->setFocus();
    grids.page.show();
    grids.page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grids.page));
    ASSERT_EQ(grids.boxes.Code(), 4);

    QTest::mouseClick(grids.boxes.Box(9), Qt::LeftButton);
    EXPECT_EQ(grids.boxes.Code(), 9);
    EXPECT_EQ(grids.blackBoxes(), (std::set<int>{0, 9}));
    EXPECT_EQ(preview.invalidated, 1);

    QTest::mouseClick(grids.boxes.Box(9), Qt::LeftButton);
    EXPECT_EQ(preview.invalidated, 1);

    grids.boxes.Box(5)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(grids.boxes.Code(), 5);
    EXPECT_EQ(grids.blackBoxes(), (std::set<int>{5, 14}));
    EXPECT_EQ(preview.invalidated, 2);
}

}  // namespace
