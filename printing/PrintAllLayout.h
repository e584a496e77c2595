#pragma once

#include "platform/core/Geometry.h"

#include <vector>

// The first page of a print-all run as the preview shows it: the page in
// window pixels split into columns x rows cells, numbered row by row, each
// holding one image of the print list.
class PrintAllLayout {
public:
    static constexpr int kMaxColumns = 20;
    static constexpr int kMaxRows = 20;

    // Columns and rows are held to 1-20.
    PrintAllLayout(const platform::Rect& page, int columns, int rows);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    int CellCount() const { return m_columns * m_rows; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    const platform::Rect& Page() const { return m_page; }

    platform::Rect CellRect(int cell) const;
    // The cell under the point, or -1 when it lies in none.
    int CellAt(platform::Point point) const;
    // An image of this size placed in the cell by a placement code (0-8,
    // and 9-17 for the same places): an image wider or taller than the
    // cell starts at the cell's left or top.
    platform::Rect ImageRect(int cell, platform::Size size, int alignCode) const;

private:
    platform::Rect m_page;
    int m_columns;
    int m_rows;
    int m_cellWidth;
    int m_cellHeight;
};

// Pages that a list of images needs at this many cells per page.
int PrintAllPageCount(int images, int cellsPerPage);

// An image's size in window pixels: at 100 percent one image pixel takes one
// printer pixel; the image's resolution plays no part.
platform::Size CellImageSize(int width, int height, int scale, int unitsPerPixel);
