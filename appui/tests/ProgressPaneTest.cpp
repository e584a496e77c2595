#include "appui/ProgressPane.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A rule unlike Quorvane's: whole tenths, and nothing to show past the end.
int tenths(platform::WPARAM done, platform::LPARAM total)
{
    if (total <= 0 || done > platform::WPARAM(total))
        return -1;
    return int(done * 10 / platform::WPARAM(total)) * 10;
}

TEST(ProgressPaneTest, ShowsWhatItsRuleSaysOnceAndClearsAtTheEnd)
{
    const QColor navy(0, 0, 128);
    const QColor yellow(255, 255, 0);
    ProgressPane pane(&tenths);
    pane.setFixedSize(200, 20);

    EXPECT_TRUE(pane.OnProgress(30, 100));
    EXPECT_EQ(pane.shownPercentage(), 30);
    EXPECT_FALSE(pane.OnProgress(39, 100)) << "the same percentage is drawn again";
    EXPECT_FALSE(pane.OnProgress(101, 100)) << "a step the rule gives no percentage";
    EXPECT_EQ(pane.shownPercentage(), 30);

    // Navy up to the share, yellow after it (below the centred digits).
    const QImage drawn = pane.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(2, 18), navy);
    EXPECT_EQ(drawn.pixelColor(59, 18), navy);
    EXPECT_EQ(drawn.pixelColor(60, 18), yellow);
    EXPECT_EQ(drawn.pixelColor(197, 18), yellow);

    EXPECT_TRUE(pane.OnProgress(100, 100));
    EXPECT_EQ(pane.shownPercentage(), -1);
    EXPECT_NE(pane.grab().toImage().pixelColor(2, 18), navy);
}

}  // namespace
