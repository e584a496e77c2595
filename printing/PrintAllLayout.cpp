/*
 * Splits a preview page into equal cells, places images in them and counts the pages a list needs.
 * The constructor fixes the cell size once; CellAt and ImageRect both take their cells from
 * CellRect, so they agree on the borders.
 */
#include "printing/PrintAllLayout.h"

#include <algorithm>
#include <cstdint>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// Where an extent starts inside a cell's extent: 0 at the start, 1 centred,
// 2 at the end.
int placeIn(int cell, int extent, int where)
{
    if (extent > cell || where == 0)
        return 0;
    return where == 1 ? (cell - extent) / 2 : cell - extent;
}

}  // namespace

// The added 1 lets the cells cover a page that does not divide evenly: 100 pixels in 3 columns
// give cells 34 wide, 102 in all, so the last one can pass the page's edge.
PrintAllLayout::PrintAllLayout(const Rect& page, int columns, int rows)
    : m_page(page),
      m_columns(std::clamp(columns, 1, kMaxColumns)),
      m_rows(std::clamp(rows, 1, kMaxRows)),
      m_cellWidth(page.width() / m_columns + 1),
      m_cellHeight(page.height() / m_rows + 1)
{
}

Rect PrintAllLayout::CellRect(int cell) const
{
    const int row = cell / m_columns;
    const int column = cell % m_columns;
    return Rect::fromXYWH(m_page.left + column * m_cellWidth, m_page.top + row * m_cellHeight, m_cellWidth,
                          m_cellHeight);
}

int PrintAllLayout::CellAt(Point point) const
{
    for (int cell = 0; cell < CellCount(); ++cell) {
        if (CellRect(cell).contains(point))
            return cell;
    }
    return -1;
}

Rect PrintAllLayout::ImageRect(int cell, Size size, int alignCode) const
{
    const Rect box = CellRect(cell);
    // Brings negative codes into 0-8 as well. The quotient by 3 then places across and the
    // remainder down: 14 becomes 5, centred across and at the bottom.
    const int code = ((alignCode % 9) + 9) % 9;
    const int x = placeIn(box.width(), size.cx, code / 3);
    const int y = placeIn(box.height(), size.cy, code % 3);
    return Rect::fromXYWH(box.left + x, box.top + y, size.cx, size.cy);
}

int PrintAllPageCount(int images, int cellsPerPage)
{
    if (images <= 0 || cellsPerPage <= 0)
        return 0;
    return (images + cellsPerPage - 1) / cellsPerPage;
}

Size CellImageSize(int width, int height, int scale, int unitsPerPixel)
{
    // Units per pixel are 0 while the preview maps nothing; taking them as 1 avoids a division by
    // zero.
    const int64_t divisor = int64_t(100) * std::max(unitsPerPixel, 1);
    return {int32_t(int64_t(scale) * width / divisor), int32_t(int64_t(scale) * height / divisor)};
}
