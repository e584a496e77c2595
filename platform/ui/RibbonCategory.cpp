/*
 * Lays the panels out in a row and folds them from the right into buttons when the row is too
 * wide. m_panels and m_collapsed are parallel lists, and while no panel is dropped down the layout
 * holds the pair at 2 * i and 2 * i + 1, with the stretch last. fitPanels picks the folded ones
 * from size hints and runs again after an insertion, a removal, a resize or a panel's layout
 * request. Clicking a folded button moves its panel into a popup; the popup's Hide event, caught
 * in eventFilter, brings it back through foldBack.
 */
#include "platform/ui/RibbonCategory.h"

#include "platform/ui/MenuButtons.h"
#include "platform/ui/RibbonCommand.h"
#include "platform/ui/RibbonPanel.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

RibbonCategory::RibbonCategory(CommandRegistry& registry, const QString& name, const QString& keyTip, QWidget* parent)
    : QWidget(parent), m_registry(registry), m_name(name), m_keyTip(keyTip), m_layout(new QHBoxLayout(this))
{
    setObjectName(name);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(4);
    m_layout->addStretch(1);
}

RibbonPanel* RibbonCategory::addPanel(const QString& caption)
{
    return insertPanel(panelCount(), caption);
}

RibbonPanel* RibbonCategory::insertPanel(int position, const QString& caption)
{
    // With three panels, 7 becomes 3 (append) and -1 becomes 0.
    position = qBound(0, position, panelCount());
    auto* panel = new RibbonPanel(m_registry, caption, this);
    // Buttons arrive after the panel is made, so its width is known only
    // once its layout has settled.
    panel->installEventFilter(this);
    QToolButton* collapsed = makeCollapsedButton(panel);
    m_panels.insert(position, panel);
    m_collapsed.insert(position, collapsed);
    // Each panel sits next to its collapsed button; the stretch after the
    // last panel keeps its place at the end.
    m_layout->insertWidget(2 * position, collapsed);
    // Inserted second at the same index, the panel pushes its button one place right: for position
    // 1 the panel lands at 2 and the button at 3.
    m_layout->insertWidget(2 * position, panel);
    fitPanels();
    return panel;
}

bool RibbonCategory::removePanel(int position)
{
    if (position < 0 || position >= panelCount())
        return false;
    // Closing hides the popup, which runs foldBack at once. That needs the panel still listed,
    // because it looks up the panel's index, so this comes before takeAt.
    if (m_dropDown && m_droppedPanel == m_panels[position])
        m_dropDown->close();
    RibbonPanel* panel = m_panels.takeAt(position);
    QToolButton* collapsed = m_collapsed.takeAt(position);
    m_layout->removeWidget(panel);
    m_layout->removeWidget(collapsed);
    delete panel;
    delete collapsed;
    fitPanels();
    return true;
}

int RibbonCategory::indexOf(const RibbonPanel* panel) const
{
    return int(m_panels.indexOf(const_cast<RibbonPanel*>(panel)));
}

bool RibbonCategory::isCollapsed(int position) const
{
    const QToolButton* collapsed = m_collapsed.value(position);
    // isHidden tells the button's own flag, so the answer also holds while the whole category is
    // not on screen.
    return collapsed && !collapsed->isHidden();
}

QToolButton* RibbonCategory::makeCollapsedButton(RibbonPanel* panel)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("collapsed ") + panel->caption());
    button->setText(panel->caption());
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    button->hide();
    // Captures the panel rather than its position, since insertions and removals shift positions;
    // dropDown looks the index up when clicked.
    connect(button, &QToolButton::clicked, this, [this, panel] { dropDown(panel); });
    return button;
}

void RibbonCategory::dropDown(RibbonPanel* panel)
{
    // An unlisted panel has index -1, for which value() gives null. Only one drop-down is open at
    // a time.
    QToolButton* button = m_collapsed.value(indexOf(panel));
    if (!button || m_dropDown)
        return;
    // The panel itself moves into the drop-down while it is open, so every
    // element keeps its command binding; it comes back when the popup hides.
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(popup);
    column->setContentsMargins(2, 2, 2, 2);
    m_layout->removeWidget(panel);
    column->addWidget(panel);
    // fitPanels hid the panel when it folded, so it must be shown explicitly.
    panel->show();
    // Like a menu, the drop-down closes once one of its elements is used.
    for (QToolButton* part : panel->findChildren<QToolButton*>())
        connect(part, &QToolButton::triggered, popup, &QWidget::close);
    // used() comes before the command executes, so the popup is closed by the time the command
    // runs. The popup is the context of these connections, so they end with it and do not pile up
    // over repeated openings.
    for (RibbonCommand* command : panel->findChildren<RibbonCommand*>())
        connect(command, &RibbonCommand::used, popup, &QWidget::close);
    m_dropDown = popup;
    m_droppedPanel = panel;
    m_droppedFrom = button;
    popup->installEventFilter(this);
    // Below its button, kept inside the window (and the screen) where it
    // fits; its width is known once it shows.
    QPoint place = button->mapToGlobal(QPoint(0, button->height()));
    popup->move(place);
    popup->show();
    QRect within = window()->frameGeometry();
    if (const QScreen* screen = button->screen())
        within &= screen->availableGeometry();
    // In a window spanning 0 to 799, a 200 wide popup wanted at 700 moves to 600. If it is wider
    // than the window, the left edge wins.
    place.setX(qMax(within.left(), qMin(place.x(), within.right() + 1 - popup->frameGeometry().width())));
    popup->move(place);
}

void RibbonCategory::foldBack()
{
    QFrame* popup = m_dropDown;
    // Cleared first, so that another Hide event cannot enter here again and a new drop-down may
    // open.
    m_dropDown = nullptr;
    popup->removeEventFilter(this);
    // Deferred, because this runs while the popup's own Hide event is being delivered. The panel
    // has to leave the popup before that deletion, which would destroy it as a child.
    popup->deleteLater();
    if (m_droppedPanel) {
        m_droppedPanel->hide();
        m_droppedPanel->setParent(this);
        // With the panel out of the row its button had slid to 2 * i; inserting there restores the
        // pair.
        m_layout->insertWidget(2 * indexOf(m_droppedPanel), m_droppedPanel);
    }
    if (m_droppedFrom)
        ShowReleasedAfterPopup(*m_droppedFrom);
    fitPanels();
}

// Counts the folded buttons whatever is shown now; a minimum taken from the full panels would keep
// the window too wide for them to fold.
QSize RibbonCategory::minimumSizeHint() const
{
    int width = 0;
    for (const QToolButton* button : m_collapsed)
        width += button->sizeHint().width() + m_layout->spacing();
    return {width, QWidget::minimumSizeHint().height()};
}

void RibbonCategory::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitPanels();
}

bool RibbonCategory::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && m_dropDown && watched == m_dropDown)
        foldBack();
    if (event->type() == QEvent::LayoutRequest && m_panels.contains(watched))
        fitPanels();
    return QWidget::eventFilter(watched, event);
}

// Folds one more panel at a time until the row fits or all are folded. With 300 available, three
// panels of 150, buttons of 50 and spacing 4, the need falls from 462 to 362 to 262, so the last
// two fold.
void RibbonCategory::fitPanels()
{
    const QMargins margins = m_layout->contentsMargins();
    const int available = width() - margins.left() - margins.right();
    const int count = panelCount();
    // The width when the last `collapsed` panels show only their buttons.
    const auto needed = [&](int collapsed) {
        int total = 0;
        for (int i = 0; i < count; ++i) {
            const QWidget* shown = i < count - collapsed ? static_cast<const QWidget*>(m_panels[i]) : m_collapsed[i];
            total += shown->sizeHint().width() + m_layout->spacing();
        }
        return total;
    };
    int collapsed = 0;
    while (collapsed < count && needed(collapsed) > available)
        ++collapsed;
    for (int i = 0; i < count; ++i) {
        const bool fold = i >= count - collapsed;
        // A dropped-down panel belongs to the popup and must stay visible there although its place
        // in the row is folded.
        if (m_panels[i]->parentWidget() == this)
            m_panels[i]->setVisible(!fold);
        m_collapsed[i]->setVisible(fold);
        // The panel's own picture stands for it, else its first button's.
        if (fold && m_collapsed[i]->icon().isNull())
            m_collapsed[i]->setIcon(m_panels[i]->icon());
        // Takes the first icon found and stops. While none is found the button's icon stays null,
        // so a later pass tries again once buttons have arrived.
        for (const QToolButton* part : m_panels[i]->findChildren<QToolButton*>()) {
            if (!fold || !m_collapsed[i]->icon().isNull())
                break;
            m_collapsed[i]->setIcon(part->icon());
        }
    }
}

}  // namespace platform
