/*
 * Fills a grid from left to right, with m_column and m_smallRow as the cursor for the next free
 * slot. The add functions create or adopt an element and hand it to placeLarge() or placeSmall(),
 * which move the cursor; a separator moves it in the same way. After each placement placeCaption()
 * stretches the caption over the columns now in use and moves the launch button behind them.
 * Buttons with a command id get their action from the registry.
 */
#include "platform/ui/RibbonPanel.h"

#include "platform/framework/CommandRegistry.h"
#include "platform/ui/MenuButtons.h"
#include "platform/ui/RibbonColorButton.h"
#include "platform/ui/RibbonGallery.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace platform {

namespace {

constexpr int SmallRows = 3;
// Rows count from 0, so the caption's row 3 lies just below the small rows 0 to 2.
constexpr int CaptionRow = SmallRows;

}  // namespace

RibbonGroup::RibbonGroup(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void RibbonGroup::addElement(QWidget* element)
{
    // The group becomes the parent and so deletes the element with itself.
    element->setParent(this);
    // The cast holds because the constructor installs a QHBoxLayout and nothing here replaces it.
    static_cast<QHBoxLayout*>(layout())->addWidget(element);
}

RibbonPanel::RibbonPanel(CommandRegistry& registry, const QString& caption, QWidget* parent)
    : QWidget(parent),
      m_registry(registry),
      m_caption(caption),
      m_grid(new QGridLayout(this)),
      m_captionLabel(new QLabel(caption, this))
{
    setObjectName(caption);
    m_grid->setContentsMargins(3, 2, 3, 0);
    m_grid->setHorizontalSpacing(2);
    m_grid->setVerticalSpacing(0);
    m_captionLabel->setAlignment(Qt::AlignCenter);
    m_captionLabel->setForegroundRole(QPalette::PlaceholderText);
}

QToolButton* RibbonPanel::createButton(uint id, const QString& text, const QIcon& icon, bool large)
{
    auto* button = new QToolButton(this);
    // Id 0 means no command: the button carries its own text and icon and has no default action.
    if (id != 0) {
        QAction* action = m_registry.createAction(id, text, button);
        // An empty icon must not wipe one the action may already have.
        if (!icon.isNull())
            action->setIcon(icon);
        button->setDefaultAction(action);
        m_registry.updateActions({action});
    } else {
        button->setText(text);
        button->setIcon(icon);
    }
    button->setAutoRaise(true);
    button->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    button->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    button->setProperty("ribbonLarge", large);
    // A button never shrinks below its text; a narrow window collapses
    // whole panels instead.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    return button;
}

QToolButton* RibbonPanel::addLargeButton(uint id, const QString& text, const QIcon& icon)
{
    QToolButton* button = createButton(id, text, icon, true);
    placeLarge(button);
    return button;
}

QToolButton* RibbonPanel::addSmallButton(uint id, const QString& text, const QIcon& icon)
{
    QToolButton* button = createButton(id, text, icon, false);
    placeSmall(button);
    return button;
}

QToolButton* RibbonPanel::addMenuButton(uint id, const QString& text, const QIcon& icon, QMenu* menu, bool large)
{
    QToolButton* button = createButton(id, text, icon, large);
    // This works with id 0 as well; the button then opens its menu without standing for a command.
    SetInstantMenu(*button, menu);
    m_registry.watchMenu(menu);
    large ? placeLarge(button) : placeSmall(button);
    return button;
}

RibbonGallery* RibbonPanel::addGallery(uint id, const QString& caption)
{
    auto* gallery = new RibbonGallery(m_registry, id, caption, this);
    placeLarge(gallery);
    return gallery;
}

RibbonColorButton* RibbonPanel::addColorButton(uint id, const QString& text, const QIcon& icon, bool large)
{
    auto* button = new RibbonColorButton(m_registry, id, text, icon, this);
    large ? placeLarge(button) : placeSmall(button);
    return button;
}

RibbonGroup* RibbonPanel::addGroup()
{
    auto* group = new RibbonGroup(this);
    placeSmall(group);
    return group;
}

void RibbonPanel::addElement(QWidget* element, bool large)
{
    element->setParent(this);
    large ? placeLarge(element) : placeSmall(element);
}

void RibbonPanel::addSeparator()
{
    // A started column is closed first; a fresh one is used as it is, or an empty column would
    // remain. After two small buttons in column 0, the line goes to column 1 and the next element
    // to column 2.
    if (m_smallRow > 0)
        ++m_column;
    m_smallRow = 0;
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_grid->addWidget(line, 0, m_column++, SmallRows, 1);
    placeCaption();
}

QToolButton* RibbonPanel::setLaunchButton(uint id)
{
    // Only the first call creates the launcher; later calls return the same button and ignore
    // their id.
    if (!m_launcher) {
        m_launcher = createButton(id, QString(), QIcon(), false);
        m_launcher->setObjectName(QStringLiteral("launcher"));
        m_launcher->setArrowType(Qt::DownArrow);
        m_launcher->setFixedSize(14, 14);
        placeCaption();
    }
    return m_launcher;
}

void RibbonPanel::placeLarge(QWidget* element)
{
    // A large element cannot share a column with small ones, so a partly filled column is left
    // behind with its lower slots empty.
    if (m_smallRow > 0)
        ++m_column;
    m_smallRow = 0;
    m_grid->addWidget(element, 0, m_column++, SmallRows, 1);
    placeCaption();
}

void RibbonPanel::placeSmall(QWidget* element)
{
    m_grid->addWidget(element, m_smallRow, m_column, Qt::AlignLeft);
    // Four small elements go to rows 0, 1 and 2 of one column and then to row 0 of the next.
    if (++m_smallRow == SmallRows) {
        m_smallRow = 0;
        ++m_column;
    }
    placeCaption();
}

void RibbonPanel::placeCaption()
{
    // The caption spans every column so far, the launch button after it.
    const int columns = qMax(m_column + (m_smallRow > 0 ? 1 : 0), 1);
    // Adding a widget that is already in the layout moves it, so repeated calls leave one caption
    // and one launcher.
    m_grid->addWidget(m_captionLabel, CaptionRow, 0, 1, columns);
    if (m_launcher)
        m_grid->addWidget(m_launcher, CaptionRow, columns, Qt::AlignRight);
}

QList<QToolButton*> RibbonPanel::buttons() const
{
    QList<QToolButton*> result;
    // Groups hold buttons too; gallery and colour-button parts carry no action.
    for (QToolButton* button : findChildren<QToolButton*>()) {
        // Buttons made with id 0 have no default action and are left out, such as menu buttons
        // without a command.
        if (button->defaultAction() && button != m_launcher)
            result.append(button);
    }
    return result;
}

}  // namespace platform
