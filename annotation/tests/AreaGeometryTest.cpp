#include "annotation/AreaGeometry.h"
#include "platform/core/VirtualKeys.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

TEST(AreaGeometry, HitCodesByBandAroundEachEdge)
{
    const Rect area{100, 100, 200, 150};
    struct Case {
        Point pt;
        int code;
    };
    const Case cases[] = {
        {{100, 100}, 1}, {{109, 109}, 1}, {{91, 91}, 1},   {{95, 150}, 7},  {{105, 125}, 8},
        {{100, 165}, 0}, {{100, 139}, 8}, {{200, 100}, 3}, {{200, 150}, 5}, {{205, 125}, 4},
        {{150, 100}, 2}, {{150, 150}, 6}, {{150, 125}, 9}, {{110, 125}, 9}, {{250, 125}, 0},
        {{85, 100}, 0},  {{90, 125}, 0},  {{150, 90}, 0},  {{189, 139}, 9}, {{150, 60}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AreaHitTest(area, c.pt), c.code) << c.pt.x << "," << c.pt.y;
}

TEST(AreaGeometry, DraggingStopsAtTheOppositeEdgeAndTheCanvas)
{
    const Rect atPress{100, 100, 200, 150};
    const Rect canvas{0, 0, 400, 300};
    struct Case {
        int code;
        int dx, dy;
        Rect canvas;
        Rect expected;
    };
    const Case cases[] = {
        // The left handle dragged past the right edge stops there.
        {8, 150, 0, canvas, {200, 100, 200, 150}},
        {1, 30, 80, canvas, {130, 150, 200, 150}},
        // A whole-area drag into the canvas border shrinks the area.
        {9, -150, 0, canvas, {0, 100, 50, 150}},
        {9, 0, 200, canvas, {100, 300, 200, 300}},
        {9, 20, -10, canvas, {120, 90, 220, 140}},
        // A drag longer than the area moves it without stretching it.
        {9, 150, 60, canvas, {250, 160, 350, 210}},
        {5, 300, 300, canvas, {100, 100, 400, 300}},
        {2, 5, -20, canvas, {100, 80, 200, 150}},
        {6, 0, -80, canvas, {100, 100, 200, 100}},
        {4, -500, 0, canvas, {100, 100, 100, 150}},
        {0, 40, 40, canvas, atPress},
        // A canvas away from the origin holds the area at its own edges.
        {1, -100, -100, {50, 40, 400, 300}, {50, 40, 200, 150}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragArea(atPress, c.code, c.dx, c.dy, c.canvas), c.expected) << "code " << c.code;
}

TEST(AreaGeometry, KeysMoveResizeShrinkAndGrowWithinTheCanvas)
{
    using namespace platform;
    const Size canvas{100, 80};
    struct Case {
        Rect area;
        uint16_t key;
        bool shift, ctrl;
        Rect expected;
    };
    const Rect a{10, 10, 20, 20};
    const Case cases[] = {
        {a, VK_LEFT, true, false, {9, 10, 20, 20}},  // Shift+Left widens on the left
        {a, VK_RIGHT, true, false, {11, 10, 20, 20}},
        {a, VK_UP, true, false, {10, 9, 20, 20}},
        {a, VK_DOWN, true, false, {10, 11, 20, 20}},
        {a, VK_LEFT, false, true, {10, 10, 19, 20}},  // Ctrl+Left narrows from the right
        {a, VK_RIGHT, false, true, {10, 10, 21, 20}},
        {a, VK_UP, false, true, {10, 10, 20, 19}},
        {a, VK_DOWN, false, true, {10, 10, 20, 21}},
        {a, VK_LEFT, true, true, {9, 10, 20, 20}},  // Shift wins over Ctrl
        {a, VK_LEFT, false, false, {9, 10, 19, 20}},
        {a, VK_DOWN, false, false, {10, 11, 20, 21}},
        {a, 'I', false, false, {11, 11, 19, 19}},
        {a, 'O', false, false, {9, 9, 21, 21}},
        // I on an area one pixel wide makes left equal to right.
        {{10, 10, 11, 20}, 'I', false, false, {11, 11, 11, 19}},
        // No edge passes the opposite one.
        {{10, 10, 10, 20}, VK_LEFT, false, true, {10, 10, 10, 20}},
        {{10, 10, 10, 20}, VK_RIGHT, true, false, {10, 10, 10, 20}},
        // Clamps: each edge by itself, so a move into the border shrinks.
        {{0, 0, 100, 80}, 'O', false, false, {0, 0, 100, 80}},
        {{0, 5, 10, 15}, VK_LEFT, false, false, {0, 5, 9, 15}},
        {{90, 70, 100, 80}, VK_DOWN, false, false, {90, 71, 100, 80}},
        {{-5, -5, 120, 90}, VK_RIGHT, false, true, {0, 0, 100, 80}},
    };
    for (const Case& c : cases) {
        Rect area = c.area;
        EXPECT_TRUE(EditAreaByKey(area, c.key, c.shift, c.ctrl, canvas));
        EXPECT_EQ(area, c.expected) << "key " << c.key << " shift " << c.shift << " ctrl " << c.ctrl;
    }
    Rect area = a;
    EXPECT_FALSE(EditAreaByKey(area, 'A', false, false, canvas));
    EXPECT_FALSE(EditAreaByKey(area, platform::VK_DELETE, true, false, canvas));
    EXPECT_EQ(area, a);
}

}  // namespace
