/*
 * Feeds tables of gallery item numbers and size texts to the ribbon's rule functions and compares
 * the results, values out of range included.
 */
#include "shell/ribbon/AnnotationToolRules.h"

#include <gtest/gtest.h>

TEST(AnnotationToolRules, HighlighterColours)
{
    // The top byte steps up from 0x50 through 0x80 to 0xB0 along the items. Both 24 and -1 expect
    // the colour of item 8.
    const std::pair<int, uint32_t> cases[] = {{0, 0x50FFFF00},  {1, 0x50FF0000},  {6, 0x50400080},
                                              {8, 0x80FFFF00},  {9, 0x80FF0000},  {19, 0xB0000000 | 0x0000FF},
                                              {23, 0xB0000000}, {24, 0x80FFFF00}, {-1, 0x80FFFF00}};
    for (const auto& [item, colour] : cases)
        EXPECT_EQ(HighlightColorOf(item), colour) << "item " << item;
}

TEST(AnnotationToolRules, GalleryItemsToClassCodes)
{
    const std::pair<int, int> callouts[] = {{0, 16}, {1, 17}, {2, 0}, {5, 3}, {19, 17}};
    for (const auto& [item, code] : callouts)
        EXPECT_EQ(CalloutShapeCodeOf(item), code) << "callout item " << item;
    // Codes do not follow item order: 0 and 7 share code 0, then 8 gives 5 and 9 gives 1.
    const std::pair<int, int> drawings[] = {{0, 0}, {7, 0}, {8, 5}, {9, 1}, {12, 4}, {13, 6}, {14, 7}};
    for (const auto& [item, code] : drawings)
        EXPECT_EQ(DrawingShapeCodeOf(item), code) << "drawing item " << item;
    EXPECT_EQ(LabelStyleOf(5), 5);
    EXPECT_EQ(LabelStyleOf(6), 0);
}

TEST(AnnotationToolRules, FontSizeText)
{
    // The height is minus points * dpi / 72, rounded: 1638 gives -2184, and 1 gives 1.33, so -1.
    // Blanks around the number are accepted; fractions, signs, units and anything above 1638 give
    // no height.
    const std::pair<const char*, std::optional<int32_t>> at96[] = {
        {"12", -16},          {" 12\t", -16},         {"72", -96},           {"1", -1},
        {"1638", -2184},      {"0.5", std::nullopt},  {"abc", std::nullopt}, {"", std::nullopt},
        {"  ", std::nullopt}, {"1639", std::nullopt}, {"-12", std::nullopt}, {"12pt", std::nullopt}};
    for (const auto& [text, height] : at96)
        EXPECT_EQ(FontHeightFromSizeText(QString::fromLatin1(text), 96), height) << '"' << text << '"';
    EXPECT_EQ(FontHeightFromSizeText("12", 120), -20);
    EXPECT_EQ(FontSizeItemOf(8), 0);
    EXPECT_EQ(FontSizeItemOf(72), 15);
    EXPECT_EQ(FontSizeItemOf(13), 0) << "sizes not offered select the first item";
}
