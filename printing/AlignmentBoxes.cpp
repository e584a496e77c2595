/*
 * Shows one placement code in two linked grids and changes it by click or keyboard focus. Every
 * box refers to the shared group, which must outlive it: painting asks IsMarked for the colour,
 * while a press or focus goes to Select, which stores the code, repaints the boxes and then
 * refreshes the preview.
 */
#include "printing/AlignmentBoxes.h"

#include "printing/DialogUnits.h"
#include "printing/PrintPreviewLink.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kBoxesPerGrid = 9;
constexpr int kGap = 2;  // dialog units between boxes

}  // namespace

bool AlignmentBoxes::IsMarked(int index) const
{
    // Codes 2 and 11 both mark boxes 2 and 11.
    return index == m_nCode || index == m_nCode - kBoxesPerGrid || index == m_nCode + kBoxesPerGrid;
}

void AlignmentBoxes::Select(int index)
{
    const bool changed = index != m_nCode;
    m_nCode = index;
    for (XAlignmentBox* box : m_boxes) {
        // Entries stay null until their grid is created.
        if (box)
            box->update();
    }
    // A click can select twice, through focus and through the press; the second finds the code
    // unchanged and spares the preview.
    if (!changed)
        return;
    PrintPreviewLink* preview = OpenPrintPreview(false);
    if (!preview)
        preview = OpenPrintPreview(true);
    if (preview)
        preview->InvalidatePreview();
}

QWidget* AlignmentBoxes::CreateGrid(bool landscape, QWidget* parent)
{
    auto* grid = new QWidget(parent);
    grid->setObjectName(landscape ? QStringLiteral("landscapeBoxes") : QStringLiteral("portraitBoxes"));
    const DialogUnits units(*parent);
    const int width = landscape ? 12 : 9;
    const int height = landscape ? 9 : 12;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // Landscape column 1, row 2 is 9 + 3 + 2 = 14.
            const int index = (landscape ? kBoxesPerGrid : 0) + column * 3 + row;
            auto* box = new XAlignmentBox(*this, index, grid);
            box->setGeometry(units.rect(column * (width + kGap), row * (height + kGap), width, height));
            m_boxes[index] = box;
        }
    }
    // Three boxes and two gaps: 31 x 40 units in portrait.
    grid->setFixedSize(units.x(3 * width + 2 * kGap) + 1, units.y(3 * height + 2 * kGap) + 1);
    return grid;
}

XAlignmentBox::XAlignmentBox(AlignmentBoxes& group, int index, QWidget* parent)
    : QWidget(parent), m_group(group), m_nIndex(index)
{
    setObjectName(QStringLiteral("alignBox%1").arg(index));
    setFocusPolicy(Qt::StrongFocus);
}

void XAlignmentBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(m_group.IsMarked(m_nIndex) ? Qt::black : Qt::white);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void XAlignmentBox::mousePressEvent(QMouseEvent* event)
{
    m_group.Select(m_nIndex);
    event->accept();
}

void XAlignmentBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_group.Select(m_nIndex);
}
