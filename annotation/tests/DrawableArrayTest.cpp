/*
 * Tests the list that holds a document's objects: which one a point hits, what area they cover
 * together, and who owns them. Scene puts the canvas at index 0 and the other objects above it in
 * the order they are added. Each hit case changes a new Scene, runs one hit test and reads the
 * result back from the list; the other tests build small lists of their own.
 */
#include "annotation/AlphaImage.h"
#include "annotation/Canvas.h"
#include "annotation/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Point;
using platform::Rect;

namespace {

// Canvas 100 x 100; 1 an opaque picture of 60 x 60; 2 shape A (10..40);
// 3 shape B (20..50) above it; 4 shape C sticking out of the canvas.
struct Scene {
    CDrawableArray list;
    Scene()
    {
        auto canvas = std::make_unique<CCanvas>();
        canvas->Create({100, 100}, &list);
        list.Add(std::move(canvas));
        auto picture = std::make_unique<CAlphaImage>();
        const std::vector<uint32_t> pixels(60 * 60, 0xFF808080u);
        picture->CreateFromPixels(pixels.data(), 60, 60);
        list.Add(std::move(picture));
        list.Add(MakeShape({10, 10, 40, 40}));
        list.Add(MakeShape({20, 20, 50, 50}));
        list.Add(MakeShape({90, 40, 120, 60}));
    }
    CDrawable& at(int i) { return *list.GetAt(i); }
};

}  // namespace

TEST(ObjectListHitTest, FindsTheRightObject)
{
    // An index of -1 means that no object was hit, yet the code may still be non-zero: a point on
    // the bare canvas gives 19 with -1, while the canvas corner gives 5 with index 0.
    struct Case {
        const char* name;
        std::function<void(Scene&)> setup;
        Point pt;
        bool testCanvas;
        bool skipBottom;
        int code;
        int index;
    } const cases[] = {
        {"topmost of two", [](Scene&) {}, {25, 25}, true, false, 9, 3},
        {"selected before unselected", [](Scene& s) { s.at(2).Select(true, 0); }, {25, 25}, true, false, 9, 2},
        {"topmost selected",
         [](Scene& s) {
             s.at(2).Select(true, 0);
             s.at(3).Select(true, 0);
         },
         {25, 25},
         true,
         false,
         9,
         3},
        {"a selected picture keeps its place", [](Scene& s) { s.at(1).Select(true, 0); }, {15, 15}, true, false, 9, 2},
        {"picture", [](Scene&) {}, {55, 5}, true, false, 11, 1},
        {"locked picture falls through to the canvas",
         [](Scene& s) { s.at(1).SetLocked(true); },
         {55, 5},
         true,
         false,
         19,
         -1},
        {"bottom object skipped", [](Scene&) {}, {55, 5}, true, true, 19, -1},
        {"deleted object is not hit", [](Scene& s) { s.at(3).MarkDeleted(true); }, {45, 45}, true, false, 11, 1},
        {"outside the canvas only the canvas is asked", [](Scene&) {}, {110, 50}, true, false, 0, -1},
        {"outside the canvas without the canvas test", [](Scene&) {}, {110, 50}, false, false, 9, 4},
        {"canvas corner handle", [](Scene&) {}, {100, 100}, true, false, 5, 0},
        {"nothing", [](Scene&) {}, {150, 150}, true, false, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.setup(scene);
        // HitTest has to come first, since the index and object read next are what it left in the
        // list. At {25, 25} both shapes overlap, so index 3 wins unless index 2 alone is selected.
        EXPECT_EQ(scene.list.HitTest(c.pt, c.testCanvas, c.skipBottom), c.code);
        EXPECT_EQ(scene.list.GetHitIndex(), c.index);
        EXPECT_EQ(scene.list.GetHitObject(), c.index < 0 ? nullptr : &scene.at(c.index));
    }
    CDrawableArray empty;
    EXPECT_EQ(empty.HitTest({0, 0}, true, false), 0);
}

TEST(ObjectList, UnionBoundsTakeInShadowsButNotDeletedObjects)
{
    CDrawableArray list;
    auto canvas = std::make_unique<CCanvas>();
    canvas->Create({10, 10}, &list);
    list.Add(std::move(canvas));
    // The canvas does not count towards the bounds, so a list with just a canvas gives an empty
    // rectangle.
    EXPECT_EQ(list.GetUnionBounds(), Rect{});

    auto shape = MakeShape({10, 10, 50, 30});
    shape->SetLineWidth(2);
    CDrawable& s = *shape;
    list.Add(std::move(shape));
    // The full line width is added on each side: 10 - 2 = 8 and 50 + 2 = 52.
    EXPECT_EQ(list.GetUnionBounds(), (Rect{8, 8, 52, 32}));

    // 315 degrees at distance 10 lies (7, 7) right and down; blur 3 widens it.
    s.SetShadowOn(true);
    s.SetShadow({0.5f, 10, 3, 0, 315 * 2 * 3.1415927f / 360, true});
    // Across, the widened box 8..52 moves by 7 to 15..59 and the blur makes it 12..62; joined with
    // the object itself that is 8..62.
    EXPECT_EQ(list.GetUnionBounds(), (Rect{8, 8, 62, 42}));
    s.SetShadow({0.5f, 10, 3, 0, 3.1415927f, true});  // 180 degrees: to the left
    EXPECT_EQ(list.GetUnionBounds(), (Rect{-5, 5, 52, 35}));

    // If deleted objects counted, this one would pull the left edge out to -30 at least.
    list.Add(MakeShape({-30, 0, -20, 5}));
    list.GetAt(2)->MarkDeleted(true);
    EXPECT_EQ(list.GetUnionBounds(), (Rect{-5, 5, 52, 35}));
}

TEST(ObjectList, OwningAndReferenceListsKeepTheirRoles)
{
    CDrawableArray owner;
    owner.Add(MakeShape({0, 0, 1, 1}));
    CDrawableArray view(false);
    view.AddReference(owner.GetAt(0));
    EXPECT_THROW(view.Add(MakeShape({0, 0, 1, 1})), std::logic_error);
    EXPECT_THROW(owner.AddReference(view.GetAt(0)), std::logic_error);
    EXPECT_THROW(owner.GetAt(1), std::out_of_range);
    // A reference list forgets its entries without destroying them, so the owner still has its
    // object.
    view.DeleteAll();
    EXPECT_EQ(owner.GetSize(), 1);  // still alive
    auto taken = owner.RemoveAt(0);
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(owner.GetSize(), 0);
}
