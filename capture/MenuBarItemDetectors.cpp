#include "capture/MenuBarItemDetectors.h"

#include "capture/MenuPixels.h"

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

}  // namespace

std::optional<Rect> FindMenuBarItemSunken(const QImage& copy, const MenuBarSearch& search)
{
    const Rect& s = search.strip;
    const QRgb shadow = search.colors.shadow, light = search.colors.light;
    int left = search.clickX;
    while (left >= s.left && !probeMatches(copy, s, left, shadow))
        --left;
    if (left < s.left)
        return std::nullopt;
    int right = left;
    while (right < s.right && !probeMatches(copy, s, right, light))
        ++right;
    if (right >= s.right)
        return std::nullopt;
    // The shadow column nearest the light one is the item's left edge.
    left = right;
    while (left >= s.left && !probeMatches(copy, s, left, shadow))
        --left;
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
    int left = s.left;
    while (left < s.right && !probeMatches(copy, s, left, highlight))
        ++left;
    int right = s.right - 1;
    while (right >= s.left && !probeMatches(copy, s, right, highlight))
        --right;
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
    int left = search.clickX;
    while (left >= s.left + 1 && !contrastEdge(left))
        --left;
    if (left < s.left + 2) {
        left = search.clickX;
        while (left < s.right &&
               !(inside(copy, left, b - 6) && edgeColumn(copy, left, b - 6, b + 5, at(copy, left, b - 6))))
            ++left;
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
    int left = search.clickX;
    while (left >= s.left && !edge(left))
        --left;
    if (left < s.left) {
        left = search.clickX;
        while (left < s.right && !edge(left))
            ++left;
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
    const auto softEdge = [&](int column) {
        for (int row = b - 11; row <= b - 6; ++row)
            if (!HasVerticalSimilarity(copy, column, row, kSimilarityThreshold))
                return false;
        for (int row = b - 12; row <= b - 5; ++row)
            if (!HasHorizontalContrast(copy, column, row, kContrastThreshold))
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
    int left = search.clickX;
    while (left >= 1 && left >= s.left && !softEdge(left))
        --left;
    if (left < 1 || left < s.left) {
        left = search.clickX;
        while (left < s.right && !keyedEdge(left))
            ++left;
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
