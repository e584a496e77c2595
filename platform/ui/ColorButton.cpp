/*
 * A tool button that shows a colour and opens a popup to pick another: an optional automatic
 * entry, a grid of standard colours and an optional entry that leads to a colour dialog. The popup
 * is built anew before each mouse or key press is handled, so it always shows the current labels
 * and selection. Picks from the popup and from the dialog end in choose(), which stores the
 * result, closes the popup and emits colorChosen().
 */
#include "platform/ui/ColorButton.h"

#include "platform/ui/MenuButtons.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace platform {

namespace {

// Shared by all colour buttons of the process. While it is set, it runs in place of the Qt dialog.
ColorButton::ColorDialogRunner g_dialogRunner;

// An empty result means that nothing was chosen: QColorDialog returns an invalid colour when it is
// cancelled.
std::optional<QColor> runColorDialog(const QColor& initial, QWidget* parent)
{
    if (g_dialogRunner)
        return g_dialogRunner(initial, parent);
    const QColor chosen = QColorDialog::getColor(initial, parent);
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

constexpr int kPaletteColumns = 8;

}  // namespace

ColorButton::ColorButton(QWidget* parent) : QToolButton(parent)
{
    // A menu from the start, so the button draws its arrow before the first press.
    SetInstantMenu(*this, popupMenu());
}

void ColorButton::mousePressEvent(QMouseEvent* event)
{
    // Has to come before the base class handles the press, since that is what opens the menu.
    SetInstantMenu(*this, popupMenu());
    QToolButton::mousePressEvent(event);
}

void ColorButton::keyPressEvent(QKeyEvent* event)
{
    SetInstantMenu(*this, popupMenu());
    QToolButton::keyPressEvent(event);
}

// The order matters: the index gives a swatch both its place in the grid and its object name.
const QList<COLORREF>& ColorButton::standardColors()
{
    static const QList<COLORREF> colors = {
        RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
        RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
        RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
        RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
        RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),
        RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
        RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
        RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
    };
    return colors;
}

void ColorButton::setColorDialogRunner(ColorDialogRunner runner)
{
    g_dialogRunner = std::move(runner);
}

void ColorButton::setColor(COLORREF color)
{
    // Drops the top byte, so that the colour can be compared directly with the standard ones when
    // the popup marks the current swatch.
    m_color = color & 0xFFFFFF;
    m_automatic = false;
    update();
}

void ColorButton::setAutomatic(bool automatic)
{
    // The automatic state needs a label to go with it. Turning it on before
    // enableAutomaticButton() has given one has no effect.
    m_automatic = automatic && !m_automaticLabel.isEmpty();
    update();
}

void ColorButton::enableAutomaticButton(const QString& label, COLORREF automaticColor)
{
    m_automaticLabel = label;
    m_automaticColor = automaticColor & 0xFFFFFF;
    // Without a label the popup has no automatic entry, so the state must not stay on.
    if (label.isEmpty())
        m_automatic = false;
    update();
}

void ColorButton::enableOtherButton(const QString& label)
{
    // No repaint is needed: the label appears only in the popup, which takes it up when next
    // built.
    m_otherLabel = label;
}

void ColorButton::choose(COLORREF color, bool automatic)
{
    // An automatic pick leaves m_color as it was and ignores the colour passed in.
    if (automatic)
        setAutomatic(true);
    else
        setColor(color);
    if (m_menu)
        m_menu->close();
    // setColor() and setAutomatic() do not emit this, so a program that sets the colour itself
    // gets no signal back.
    emit colorChosen();
}

void ColorButton::chooseOther()
{
    if (m_menu)
        m_menu->close();
    // A cancelled dialog leaves the colour as it is and emits nothing.
    if (const auto chosen = runColorDialog(toQColor(effectiveColor()), this))
        choose(fromQColor(*chosen), false);
}

QMenu* ColorButton::popupMenu()
{
    // The panel, its buttons and the action all descend from the menu, so this frees the whole
    // former popup. A pointer to the old menu or its entries is invalid from here on.
    delete m_menu;
    m_menu = new QMenu(this);
    auto* panel = new QWidget(m_menu);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    if (!m_automaticLabel.isEmpty()) {
        auto* automatic = new QPushButton(m_automaticLabel, panel);
        automatic->setObjectName(QStringLiteral("automatic"));
        automatic->setCheckable(true);
        automatic->setChecked(m_automatic);
        connect(automatic, &QPushButton::clicked, this, [this] { choose(m_automaticColor, true); });
        layout->addWidget(automatic);
    }
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    const QList<COLORREF>& colors = standardColors();
    for (int i = 0; i < colors.size(); ++i) {
        auto* swatch = new QToolButton(panel);
        swatch->setObjectName(QStringLiteral("swatch%1").arg(i));
        swatch->setFixedSize(18, 18);
        swatch->setCheckable(true);
        // With the automatic state on, no swatch is marked, even if one matches the last colour
        // picked.
        swatch->setChecked(!m_automatic && colors[i] == m_color);
        swatch->setStyleSheet(QStringLiteral("background-color: %1").arg(toQColor(colors[i]).name()));
        const COLORREF c = colors[i];
        connect(swatch, &QToolButton::clicked, this, [this, c] { choose(c, false); });
        // Fills the grid row by row: swatch 13 goes to row 1, column 5, and the 40 colours make
        // five rows.
        grid->addWidget(swatch, i / kPaletteColumns, i % kPaletteColumns);
    }
    layout->addLayout(grid);
    if (!m_otherLabel.isEmpty()) {
        auto* other = new QPushButton(m_otherLabel, panel);
        other->setObjectName(QStringLiteral("other"));
        connect(other, &QPushButton::clicked, this, &ColorButton::chooseOther);
        layout->addWidget(other);
    }
    auto* action = new QWidgetAction(m_menu);
    action->setDefaultWidget(panel);
    m_menu->addAction(action);
    return m_menu;
}

void ColorButton::drawButtonFace(QStylePainter& painter) const
{
    // The face and its arrow only: the colour takes the place of text and icon.
    QStyleOptionToolButton option;
    // Fills in the text and icon from the button, so it has to run before they are cleared.
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

void ColorButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    drawButtonFace(painter);
    // Leaves 4 pixels at the left, top and bottom and 16 at the right, beside the arrow. On a
    // button of 60 by 24 the swatch is 40 by 16.
    const QRect swatch = rect().adjusted(4, 4, -16, -4);
    painter.fillRect(swatch, toQColor(effectiveColor()));
    painter.setPen(palette().color(QPalette::WindowText));
    // A one-pixel outline covers one pixel more than the rectangle's width and height, so the
    // rectangle is made smaller to keep the outline within the swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

}  // namespace platform
