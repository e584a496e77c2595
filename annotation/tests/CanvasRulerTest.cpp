#include "annotation/CanvasRuler.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Kind = RulerMark::Kind;

const RulerMark* MarkAt(const std::vector<RulerMark>& marks, int32_t pos)
{
    const auto it = std::find_if(marks.begin(), marks.end(), [pos](const RulerMark& m) { return m.pos == pos; });
    return it == marks.end() ? nullptr : &*it;
}

}  // namespace

TEST(CanvasRuler, MarksAtTheThreeScales)
{
    struct Expected {
        int32_t pos;
        Kind kind;
        std::optional<int> label;
    };
    struct Case {
        float zoom;
        std::vector<Expected> marks;
        // A position that carries no mark.
        int32_t bare;
    };
    // The canvas starts at client x 15 and is 500 pixels wide zoomed; 96 dpi.
    const Case cases[] = {
        // 8 divisions per inch, every 12 pixels; a label every inch.
        {1.0f,
         {{3, Kind::Dot, {}},
          {15, Kind::Tick, 0},
          {27, Kind::Dot, {}},
          {63, Kind::Tick, {}},
          {111, Kind::Tick, 1},
          {495, Kind::Tick, 5},
          {591, Kind::Tick, {}}},
         21},
        // 1 division per inch, every 9.6 pixels; a label every 2 inches and
        // nothing at the odd inches.
        {0.1f, {{15, Kind::Tick, 0}, {34, Kind::Tick, 2}, {53, Kind::Tick, 4}}, 24},
        // 32 divisions per inch, every 9 pixels; a half-inch tick at 16.
        {3.0f, {{15, Kind::Tick, 0}, {24, Kind::Dot, {}}, {159, Kind::Tick, {}}, {303, Kind::Tick, 1}}, 20},
    };
    for (const Case& c : cases) {
        const std::vector<RulerMark> marks = RulerMarks(15, 500, 800, 96, c.zoom);
        for (const Expected& e : c.marks) {
            const RulerMark* mark = MarkAt(marks, e.pos);
            ASSERT_NE(mark, nullptr) << "zoom " << c.zoom << " at " << e.pos;
            EXPECT_EQ(mark->kind, e.kind) << "zoom " << c.zoom << " at " << e.pos;
            EXPECT_EQ(mark->label, e.label) << "zoom " << c.zoom << " at " << e.pos;
        }
        EXPECT_EQ(MarkAt(marks, c.bare), nullptr) << "zoom " << c.zoom;
        EXPECT_LT(marks.back().pos, 800);
    }
}

TEST(CanvasRuler, ScrolledCanvasStartsAtTheFirstVisibleDivision)
{
    // The canvas begins 100 pixels left of the client area.
    const std::vector<RulerMark> marks = RulerMarks(-100, 500, 300, 96, 1.0f);
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.front().pos, -4);  // division 8 = 1 inch, at -100 + 96
    EXPECT_EQ(marks.front().label, 1);
}

TEST(CanvasRuler, ZeroResolutionStillEnds)
{
    const std::vector<RulerMark> marks = RulerMarks(15, 500, 800, 0, 1.0f);
    ASSERT_FALSE(marks.empty());
    EXPECT_LT(marks.back().pos, 800);
}
