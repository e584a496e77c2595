#include "capture/MenuBarItemDetectors.h"

#include "capture/MenuPixels.h"

#include <algorithm>
#include <array>

using menupixels::at;
using menupixels::equals;
using menupixels::inside;
using menupixels::same;
using platform::Rect;

namespace {

constexpr int kMinItemWidth = 10;
constexpr int kMinSunkenItemWidth = 15;
constexpr int kMaxItemWidth = 200;
constexpr int kContrastThreshold = 40;
constexpr int kSimilarityThreshold = 10;

int middleRow(const Rect& strip)
{
    return (strip.top + strip.bottom) / 2;
}

// The ten rows around the strip's middle all match the colour.
bool probeMatches(const QImage& copy, const Rect& strip, int column, QRgb color)
{
    const int middle = middleRow(strip);
    for (int row = middle - 5; row <= middle + 4; ++row)
        if (!PixelMatchesColor(copy, column, row, color))
            return false;
    return true;
}

// The pixel differs from its right neighbour; a pixel outside the copy
// differs from everything.
bool differsFromRight(const QImage& copy, int x, int y)
{
    return !same(copy, x, y, x + 1, y);
}

std::optional<Rect> item(int left, int top, int right, const Rect& strip, int minWidth)
{
    const int width = right - left;
    if (width < minWidth || width > kMaxItemWidth)
        return std::nullopt;
    return Rect{left, top, right, strip.bottom};
}

// From `from` upwards, not above `highest`, the first row whose pixel in the
// column is the colour; `none` when there is none.
int firstRowUpwards(const QImage& copy, int column, int from, int highest, QRgb color, int none)
{
    for (int row = from; row >= highest; --row)
        if (equals(copy, column, row, color))
            return row;
    return none;
}

// Rows from..to of the column equal the colour and each differs from its
// right neighbour.
bool edgeColumn(const QImage& copy, int column, int from, int to, QRgb color)
{
    for (int row = from; row <= to; ++row)
        if (!equals(copy, column, row, color) || !differsFromRight(copy, column, row))
            return false;
    return true;
}

// The first column from `from` to `to` (inclusive, in steps of `step`) that
// the full test accepts; `to + step` when none does. `rowTest` is a condition
// of the full test read on one row of the copy: it passes over the plain
// columns of a menu bar at the cost of one pixel each.
template <class RowTest, class FullTest>
int scanColumns(const QImage& copy, int row, int from, int to, int step, RowTest rowTest, FullTest fullTest)
{
    const bool rowInside = row >= 0 && row < copy.height();
    const QRgb* line = rowInside ? reinterpret_cast<const QRgb*>(copy.constScanLine(row)) : nullptr;
    const int width = copy.width();
    for (int c = from; step > 0 ? c <= to : c >= to; c += step) {
        if (rowInside && c >= 0 && c < width && !rowTest(line, c, width))
            continue;
        if (fullTest(c))
            return c;
    }
    return to + step;
}

// Row tests.
auto matching(QRgb color)
{
    return [color](const QRgb* line, int c, int) { return menupixels::channelsMatch(line[c], color); };
}
bool differentFromRight(const QRgb* line, int c, int width)
{
    return c + 1 >= width || line[c] != line[c + 1];
}
bool contrastingSideways(const QRgb* line, int c, int width)
{
    return c >= 1 && c + 1 < width && ColorDistance(line[c], line[c - 1]) >= kContrastThreshold &&
           ColorDistance(line[c], line[c + 1]) >= kContrastThreshold;
}

}  // namespace

std::optional<Rect> FindMenuBarItemSunken(const QImage& copy, const MenuBarSearch& search)
{
    const Rect& s = search.strip;
    const QRgb shadow = search.colors.shadow, light = search.colors.light;
    const int probeTop = middleRow(s) - 5;
    const auto shadowProbe = [&](int c) { return probeMatches(copy, s, c, shadow); };
    int left = scanColumns(copy, probeTop, search.clickX, s.left, -1, matching(shadow), shadowProbe);
    if (left < s.left)
        return std::nullopt;
    const int right = scanColumns(copy, probeTop, left, s.right - 1, 1, matching(light),
                                  [&](int c) { return probeMatches(copy, s, c, light); });
    if (right >= s.right)
        return std::nullopt;
    // The shadow column nearest the light one is the item's left edge.
    left = scanColumns(copy, probeTop, right, s.left, -1, matching(shadow), shadowProbe);
    const int middleColumn = (left + right) / 2;
    int top = s.top - 1;
    for (int row = middleRow(s); row >= s.top; --row) {
        if (PixelMatchesColor(copy, middleColumn, row, shadow)) {
            top = row;
            break;
        }
    }
    return item(left, top, right, s, kMinSunkenItemWidth);
}

std::optional<Rect> FindMenuBarItemSelected(const QImage& copy, const MenuBarSearch& search)
{
    const Rect& s = search.strip;
    const QRgb highlight = search.colors.highlight;
    const int probeTop = middleRow(s) - 5;
    const auto probe = [&](int c) { return probeMatches(copy, s, c, highlight); };
    const int left = scanColumns(copy, probeTop, s.left, s.right - 1, 1, matching(highlight), probe);
    const int right = scanColumns(copy, probeTop, s.right - 1, s.left, -1, matching(highlight), probe);
    if (left >= s.right || right < s.left)
        return std::nullopt;
    return item(left, s.top, right, s, kMinItemWidth);
}

std::optional<Rect> FindMenuBarItemContrastEdge(const QImage& copy, const MenuBarSearch& search)
{
    const Rect& s = search.strip;
    const int b = s.bottom;
    // A one-colour column standing out from both neighbours: the edge of a
    // themed item.
    const auto contrastEdge = [&](int column) {
        if (!inside(copy, column, b - 6))
            return false;
        const QRgb t = at(copy, column, b - 6);
        if (same(copy, column, b - 6, column + 1, b - 6))
            return false;
        for (int row = b - 5; row <= b + 5; ++row)
            if (!equals(copy, column, row, t) || !HasHorizontalContrast(copy, column, row, kContrastThreshold))
                return false;
        return true;
    };
    int left = scanColumns(copy, b - 6, search.clickX, s.left + 1, -1, differentFromRight, contrastEdge);
    if (left < s.left + 2) {
        left = scanColumns(copy, b - 6, search.clickX, s.right - 1, 1, differentFromRight, [&](int c) {
            return inside(copy, c, b - 6) && edgeColumn(copy, c, b - 6, b + 5, at(copy, c, b - 6));
        });
        if (left >= s.right)
            return std::nullopt;
    }
    const QRgb t = at(copy, left, b - 6);
    int right = left + 1;
    while (right < s.right && !(equals(copy, right, s.top + 3, t) && equals(copy, right, b - 4, t)))
        ++right;
    if (right >= s.right)
        return std::nullopt;
    const int top = firstRowUpwards(copy, (left + right) / 2, b - 5, s.top + 1, t, s.top);
    return item(left, top, right, s, kMinItemWidth);
}

std::optional<Rect> FindMenuBarItemEdge(const QImage& copy, const MenuBarSearch& search)
{
    const Rect& s = search.strip;
    const int b = s.bottom;
    const auto edge = [&](int column) {
        return inside(copy, column, b - 15) && edgeColumn(copy, column, b - 15, b - 4, at(copy, column, b - 15));
    };
    int left = scanColumns(copy, b - 15, search.clickX, s.left, -1, differentFromRight, edge);
    if (left < s.left) {
        left = scanColumns(copy, b - 15, search.clickX, s.right - 1, 1, differentFromRight, edge);
        if (left >= s.right)
            return std::nullopt;
    }
    const QRgb a = at(copy, left, b - 15);
    int right = left + 1;
    while (right < s.right && !(equals(copy, right, s.top + 3, a) && equals(copy, right, b - 13, a)))
        ++right;
    if (right >= s.right)
        return std::nullopt;
    const int top = firstRowUpwards(copy, (left + right) / 2, b - 14, s.top + 1, a, s.top);
    return item(left, top, right, s, kMinItemWidth);
}

std::optional<Rect> FindMenuBarItemVista(const QImage& copy, const MenuBarSearch& search)
{
    const Rect& s = search.strip;
    const int b = s.bottom;
    // A soft vertical edge: each pixel like those above and below it, unlike
    // those beside it.
    // The contrast is tested first: it rejects a plain column at once.
    const auto softEdge = [&](int column) {
        for (int row = b - 12; row <= b - 5; ++row)
            if (!HasHorizontalContrast(copy, column, row, kContrastThreshold))
                return false;
        for (int row = b - 11; row <= b - 6; ++row)
            if (!HasVerticalSimilarity(copy, column, row, kSimilarityThreshold))
                return false;
        return true;
    };
    // A column of one colour K, with tolerance, that differs from its right
    // neighbour throughout.
    const auto keyedEdge = [&](int column) {
        if (!inside(copy, column, b - 12) || !differsFromRight(copy, column, b - 12))
            return false;
        const QRgb k = at(copy, column, b - 12);
        for (int row = b - 11; row <= b - 5; ++row)
            if (!PixelMatchesColor(copy, column, row, k) || !differsFromRight(copy, column, row))
                return false;
        return true;
    };
    QRgb k = 0;
    const int lowest = std::max(1, s.left);
    int left = scanColumns(copy, b - 12, search.clickX, lowest, -1, contrastingSideways, softEdge);
    if (left < lowest) {
        left = scanColumns(copy, b - 12, search.clickX, s.right - 1, 1, differentFromRight, keyedEdge);
        if (left >= s.right)
            return std::nullopt;
        k = at(copy, left, b - 12);
    }
    std::array<QRgb, 7> reference{};
    for (int row = b - 11; row <= b - 5; ++row)
        reference[size_t(row - (b - 11))] = at(copy, left, row);
    const auto closingEdge = [&](int column) {
        for (int row = b - 11; row <= b - 5; ++row)
            if (!PixelMatchesColor(copy, column, row, reference[size_t(row - (b - 11))]) ||
                equals(copy, column + 1, row, k))
                return false;
        return true;
    };
    int right = left + 1;
    while (right < s.right && !closingEdge(right))
        ++right;
    if (right >= s.right)
        return std::nullopt;
    const int top = firstRowUpwards(copy, (left + right) / 2, b - 11, s.top + 1, k, s.top);
    return item(left, top, right, s, kMinItemWidth);
}

std::optional<Rect> FindMenuBarItemByPixels(const QImage& copy, const MenuBarSearch& search, bool visualThemeActive)
{
    if (!visualThemeActive)
        if (std::optional<Rect> found = FindMenuBarItemSunken(copy, search))
            return found;
    for (const auto detector :
         {FindMenuBarItemSelected, FindMenuBarItemContrastEdge, FindMenuBarItemEdge, FindMenuBarItemVista})
        if (std::optional<Rect> found = detector(copy, search))
            return found;
    return std::nullopt;
}
