/*
 * Draws one key and reports left clicks on it. The cell keeps only its index and asks the dialog
 * for font and state at each paint, so the dialog must outlive it and a changed state shows only
 * after a repaint. Painting lays down the common raised face first, then the colours of the state
 * over it.
 */
#include "shell/KeyCellWidget.h"

#include "settings/KeyCellTable.h"
#include "shell/XDialogHotkey.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr QRgb kLabelBackground = qRgb(0xC0, 0xC0, 0xC0);
constexpr int kInset = 2;

}  // namespace

KeyCellWidget::KeyCellWidget(XDialogHotkey& dialog, int index, QWidget* parent)
    : QWidget(parent), m_dialog(dialog), m_index(index)
{
}

void KeyCellWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& colors = palette();
    const QRect whole = rect();
    p.fillRect(whole, colors.color(QPalette::Button));
    p.setPen(Qt::black);
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's size, so it is
    // shrunk to stay inside the widget.
    p.drawRect(whole.adjusted(0, 0, -1, -1));
    // A raised edge two pixels wide inside the black outline.
    for (int i = 1; i <= 2; ++i) {
        const QRect edge = whole.adjusted(i, i, -i - 1, -i - 1);
        p.setPen(colors.color(QPalette::Light));
        p.drawLine(edge.topLeft(), edge.topRight());
        p.drawLine(edge.topLeft(), edge.bottomLeft());
        // The dark lines come second and so take the two corners they share with the light ones.
        p.setPen(colors.color(QPalette::Dark));
        p.drawLine(edge.bottomLeft(), edge.bottomRight());
        p.drawLine(edge.topRight(), edge.bottomRight());
    }
    p.setFont(m_dialog.cellFont());
    // Opaque text fills the ground behind its letters, so each case sets a background matching the
    // face it draws on.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(QColor(kLabelBackground));

    const QString label = QString::fromLatin1(KeyCellTable()[size_t(m_index)].label);
    const QRect inset = whole.adjusted(kInset, kInset, -kInset, -kInset);
    // Text is placed by its baseline. With an ascent of 12, both 2 + 1 + 12 and 3 + 12 give y =
    // 15, so the label does not move between states.
    const int ascent = p.fontMetrics().ascent();
    switch (m_dialog.cellState(m_index)) {
    case XDialogHotkey::CellState::ModifierHeld:
        p.fillRect(whole, Qt::white);
        p.fillRect(inset, Qt::red);
        p.setPen(Qt::white);
        p.setBackground(Qt::red);
        p.drawText(inset.topLeft() + QPoint(1, 1 + ascent), label);
        break;
    case XDialogHotkey::CellState::ModifierFree:
        p.setPen(Qt::red);
        p.setBackground(colors.color(QPalette::Button));
        p.drawText(inset.topLeft() + QPoint(1, 1 + ascent), label);
        break;
    case XDialogHotkey::CellState::Chosen:
        // The chosen key shows dark with a light label.
        p.fillRect(whole, Qt::white);
        p.setPen(Qt::black);
        p.setBackground(Qt::white);
        p.drawText(QPoint(3, 3 + ascent), label);
        // Combining with white inverts the inset, label included, so this fill must come after the
        // text. The two-pixel rim outside it stays white.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(inset, Qt::white);
        break;
    case XDialogHotkey::CellState::Plain:
        p.setPen(Qt::black);
        p.setBackground(colors.color(QPalette::Button));
        p.drawText(QPoint(3, 3 + ascent), label);
        break;
    }
}

void KeyCellWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dialog.OnCellClicked(m_index);
}
