/*
 * Checks the snapshot buttons shown beside a window's caption buttons, from glyph pixels to the
 * finished strip, without opening a window. Table rows become glyphs, settings and size codes
 * decide which buttons appear and how large they are, and placement works out where the strip sits
 * in the host's frame. CreateSnapshotButtonImages has to run before BuildSnapshotButtons, which
 * makes the strip and its slots from those images. Slots count only the visible buttons, so a slot
 * index is not a button index.
 */
#include "capture/SnapshotButtonImages.h"
#include "capture/SnapshotButtonStrip.h"
#include "capture/SnapshotButtonTable.h"
#include "capture/SnapshotPlacement.h"
#include "settings/SnapshotButtonSettings.h"

#include <gtest/gtest.h>

namespace {

// Every glyph pixel is ink exactly where its row's bit is 0.
TEST(SnapshotButtonsTest, EachGlyphRendersExactlyTheInkOfItsRows)
{
    // One letter for each button in table order, used only to label failures.
    const char letters[] = "SWORFDI";
    for (int button = 0; button < kSnapshotButtonCount; ++button) {
        const QImage glyph = SnapshotGlyph(button);
        // Fatal on purpose, since the pixel reads below rely on the glyph being 7 by 7.
        ASSERT_EQ(glyph.size(), QSize(7, 7));
        const auto& rows = SnapshotButtonTable()[size_t(button)].rows;
        // The highest bit of a row is the leftmost pixel, so 0x80 >> x covers seven bits and the
        // lowest one is not looked at.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(glyph.pixel(x, y) == 0xFF000000u, (rows[size_t(y)] & (0x80 >> x)) == 0)
                    << letters[button] << " at " << x << "," << y;
        // Drawn onto a face, the ink lands centred and nothing else changes.
        QImage target(17, 15, QImage::Format_ARGB32_Premultiplied);
        target.fill(0xFF808080u);
        DrawSnapshotGlyph(target, glyph, QRect(0, 0, 17, 15), false, true, 0);
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 17; ++x) {
                // Centring 7 in 17 leaves 5 columns on the left, and 7 in 15 leaves 4 rows above,
                // so the glyph covers columns 5 to 11 and rows 4 to 10.
                const bool inGlyph = x >= 5 && x < 12 && y >= 4 && y < 11;
                const bool ink = inGlyph && glyph.pixel(x - 5, y - 4) == 0xFF000000u;
                EXPECT_EQ(target.pixel(x, y), ink ? 0xFF000000u : 0xFF808080u) << letters[button];
            }
    }
}

TEST(SnapshotButtonsTest, ButtonSizeFollowsCompositionAndTheSizeCode)
{
    struct Case {
        bool composited;
        int32_t code;
        platform::Size size;
        bool largeGlyph;
    };
    // Composition matters for code 0, which gives 17x15 or 24x18. Codes 1 to 4 grow by 12x9 from
    // 36x27, and codes above that fall back to 36x27, while -1 is treated like 0. Only 3 and 4 use
    // the large glyph.
    const Case cases[] = {
        {false, 0, {17, 15}, false}, {true, 0, {24, 18}, false},  {false, 1, {36, 27}, false},
        {true, 2, {48, 36}, false},  {true, 3, {60, 45}, true},   {true, 4, {72, 54}, true},
        {false, 5, {36, 27}, false}, {true, 99, {36, 27}, false}, {false, -1, {17, 15}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SnapshotButtonSize(c.composited, 19, c.code), c.size) << c.code << " " << c.composited;
        EXPECT_EQ(UsesLargeGlyph(c.code), c.largeGlyph) << c.code;
    }
}

TEST(SnapshotButtonsTest, PiecePositionsMakeASingleButtonALeftPiece)
{
    SnapshotButtonSettings settings;  // S, W, O, R and D
    EXPECT_EQ(SnapshotPiecePositions(settings),
              (std::array<SnapshotPiece, 7>{kPieceLeft, kPieceMiddle, kPieceMiddle, kPieceMiddle, kPieceMiddle,
                                            kPieceRight, kPieceRight}));
    // Only R, at index 3, stays visible. It is first and last at once, and the left piece wins.
    settings.scrButton = settings.wndButton = settings.objButton = settings.docButton = 0;
    EXPECT_EQ(SnapshotPiecePositions(settings)[3], kPieceLeft);
}

TEST(SnapshotButtonsTest, HitTestLeavesRightAndBottomEdgesOutside)
{
    const platform::Rect strip{100, 50, 185, 65};  // five buttons of 17
    struct Case {
        platform::Point point;
        int slot;
    };
    // With 17-pixel buttons from x = 100, x = 116 is the last column of slot 0 and 117 the first
    // of slot 1. The strip's right edge 185 and bottom edge 65 are already outside.
    const Case cases[] = {{{100, 50}, 0},  {{116, 64}, 0},  {{117, 50}, 1}, {{184, 64}, 4},
                          {{185, 55}, -1}, {{150, 65}, -1}, {{99, 55}, -1}, {{150, 49}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(HitTestSnapshotButton(strip, 17, c.point), c.slot) << c.point.x << "," << c.point.y;
}

TEST(SnapshotButtonsTest, PlacementFollowsTheFrameTheActionsAndTheTitle)
{
    // For the first case the caption is 20 - 1 = 19 high, so x = 786 - 1 - 57 - 2 - 85 = 641 and y
    // = 200 + 1 + 2 = 203. Without a close action one 19 drops out, and when no actions are
    // published three buttons are assumed. A Chrome title moves the strip 30 further left.
    const platform::Rect frame{300, 200, 786, 489};
    const platform::FrameExtents openbox{1, 1, 20, 5};
    const platform::AllowedActions all{true, true, true};
    const platform::AllowedActions noClose{false, true, true};
    struct Case {
        const char* what;
        std::optional<platform::FrameExtents> extents;
        std::optional<platform::AllowedActions> actions;
        QString title;
        platform::Point at;
    };
    // x = right - f - n c - margin - strip; y = top + f + (c - h) / 2, at least top + 3.
    const Case cases[] = {
        {"three buttons", openbox, all, QStringLiteral("xterm"), {786 - 1 - 3 * 19 - 2 - 85, 203}},
        {"no close action", openbox, noClose, QStringLiteral("xterm"), {786 - 1 - 2 * 19 - 2 - 85, 203}},
        {"nothing published", openbox, std::nullopt, QString(), {786 - 1 - 3 * 19 - 2 - 85, 203}},
        {"no title band", platform::FrameExtents{1, 1, 1, 1}, all, QString(), {786 - 2 - 85, 203}},
        {"no frame", std::nullopt, std::nullopt, QString(), {786 - 2 - 85, 203}},
        {"Chrome", openbox, all, QStringLiteral("News - Google Chrome"), {786 - 1 - 3 * 19 - 2 - 85 - 30, 203}},
        {"tall caption", platform::FrameExtents{4, 4, 34, 4}, all, QString(), {786 - 4 - 90 - 2 - 85, 200 + 4 + 7}},
    };
    for (const Case& c : cases) {
        const SnapshotHostFrame host{frame, c.extents, c.actions, c.title};
        EXPECT_EQ(ComputeSnapshotPosition(host, 85, 15, 2), c.at) << c.what;
    }
    // A button taller than the caption is kept off the frame's edge.
    const SnapshotHostFrame low{frame, openbox, all, QString()};
    // Centring 27 in a caption of 19 gives -4 and would put the strip at 197, above the frame, so
    // the minimum of top + 3 applies.
    EXPECT_EQ(ComputeSnapshotPosition(low, 85, 27, 2).y, 203);
}

TEST(SnapshotButtonsTest, TooltipNamesTheHotSlotAndIsEmptyWhilePressed)
{
    SnapshotButtonStrip strip;
    strip.slotList = {{1, 7136, {}, {}}, {3, 7137, {}, {}}};
    // Index 1 is the second slot, whose capture mode is 3; hotMode returns the mode and not the
    // index.
    strip.hotIndex = 1;
    EXPECT_EQ(SnapshotTooltipText(strip), QStringLiteral("Window Capture"));
    EXPECT_EQ(strip.hotMode(), 3);
    strip.pressed = true;
    EXPECT_EQ(SnapshotTooltipText(strip), QString());
    strip.hotIndex = -1;
    // Released again, so that the empty text can only come from having no hot slot.
    strip.pressed = false;
    EXPECT_EQ(SnapshotTooltipText(strip), QString());
    EXPECT_EQ(strip.hotMode(), 0) << "a release on no slot requests nothing";
}

// A damaged installation under a compositor: every picture falls back to
// the drawn face, nothing is thrown and the strip is built.
TEST(SnapshotButtonsTest, MissingSkinsGiveDrawnFacesWithoutThrowing)
{
    SnapshotButtonSettings settings;
    // Size code 0 under composition gives buttons of 24x18, so the five default buttons make a
    // strip of 120x18.
    settings.buttonSize = 0;
    SnapshotButtonImages images;
    const SnapshotImageStyle style{true, 19, QStringLiteral("/nonexistent/controlsbmp")};
    ASSERT_NO_THROW(CreateSnapshotButtonImages(images, settings, style));
    SnapshotButtonStrip strip;
    BuildSnapshotButtons(strip, images, settings);
    EXPECT_EQ(strip.stripWidth, 5 * 24);
    EXPECT_EQ(images.strip.size(), QSize(120, 18));
    EXPECT_EQ(strip.slotList.size(), 5u);
    EXPECT_EQ(strip.slotList[4].captureMode, 13);
    // The drawn face is opaque in its middle.
    EXPECT_EQ(qAlpha(images.images[0][kStateNormal].pixel(2, 9)), 255);

    settings.scrButton = settings.wndButton = settings.objButton = settings.rgnButton = settings.docButton = 0;
    // The same images and strip objects are used again, so the call has to clear the earlier
    // pictures: with no button visible, the width must return to 0 and the strip image to null.
    CreateSnapshotButtonImages(images, settings, style);
    BuildSnapshotButtons(strip, images, settings);
    EXPECT_EQ(strip.stripWidth, 0);
    EXPECT_TRUE(images.strip.isNull());
}

}  // namespace
