/*
 * Builds the ribbon from a row of application button, category tabs and extra buttons above a
 * stack of category pages. Tabs and pages are added in pairs, so one index serves both; the tab
 * bar leads, and its currentChanged signal switches the page and announces the category. An event
 * filter on the whole application reports left button releases within the ribbon and feeds the key
 * tips. Commands and menus go through the shared registry.
 */
#include "platform/ui/RibbonBar.h"

#include "platform/framework/CommandRegistry.h"
#include "platform/ui/MenuButtons.h"
#include "platform/ui/RibbonCategory.h"
#include "platform/ui/RibbonKeyTips.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

namespace {

const char* const KeyTipProperty = "ribbonKeyTip";

}  // namespace

RibbonBar::RibbonBar(CommandRegistry& registry, QWidget* parent)
    : QWidget(parent),
      m_registry(registry),
      m_appButton(new QToolButton(this)),
      m_appMenu(new QMenu(this)),
      m_tabs(new QTabBar(this)),
      m_tabRowButtons(new QWidget(this)),
      m_stack(new QStackedWidget(this)),
      m_keyTips(new RibbonKeyTips(*this))
{
    setObjectName(QStringLiteral("ribbon"));
    m_appButton->setObjectName(QStringLiteral("applicationButton"));
    SetInstantMenu(*m_appButton, m_appMenu);
    m_appButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_registry.watchMenu(m_appMenu);
    m_tabs->setObjectName(QStringLiteral("categoryTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);

    auto* buttonRow = new QHBoxLayout(m_tabRowButtons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(0);

    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->addWidget(m_appButton);
    tabRow->addWidget(m_tabs);
    tabRow->addStretch(1);
    tabRow->addWidget(m_tabRowButtons);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(tabRow);
    column->addWidget(m_stack);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // Connected before any tab exists, so the first tab's becoming current is handled too. The
    // page switches before the signal goes out, so listeners find the new category showing; index
    // -1 announces a null category.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_stack->setCurrentIndex(index);
        emit activeCategoryChanged(category(index));
    });
    qApp->installEventFilter(this);
}

RibbonBar::~RibbonBar()
{
    // Removed first, so that no event reaches the filter while the members are being destroyed.
    qApp->removeEventFilter(this);
}

void RibbonBar::setApplicationButton(const QString& caption, const QString& keyTip, const QIcon& icon)
{
    m_appButton->setText(caption);
    m_appButton->setIcon(icon);
    m_appButton->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    setKeyTip(m_appButton, keyTip);
}

RibbonCategory* RibbonBar::addCategory(const QString& name, const QString& keyTip)
{
    auto* category = new RibbonCategory(m_registry, name, keyTip, m_stack);
    m_stack->addWidget(category);
    // Adding the first tab makes it current; the stack must hold it first.
    m_tabs->addTab(QString(name).remove(QLatin1Char('&')));
    // A hidden tab bar does not tell its layout that it grew, which would
    // keep the width of the tabs it had when the layout last asked.
    m_tabs->updateGeometry();
    return category;
}

int RibbonBar::categoryCount() const
{
    return m_stack->count();
}

RibbonCategory* RibbonBar::category(int index) const
{
    // An index outside the stack gives null.
    return qobject_cast<RibbonCategory*>(m_stack->widget(index));
}

RibbonCategory* RibbonBar::activeCategory() const
{
    return category(m_tabs->currentIndex());
}

void RibbonBar::setActiveCategory(RibbonCategory* category)
{
    // A category that is not in this ribbon gives -1 and is ignored. Otherwise only the tab is
    // changed, and the page follows through currentChanged.
    const int index = m_stack->indexOf(category);
    if (index >= 0)
        m_tabs->setCurrentIndex(index);
}

QToolButton* RibbonBar::addTabRowButton(uint id, const QString& text, const QString& keyTip, const QIcon& icon,
                                        QMenu* menu)
{
    auto* button = new QToolButton(m_tabRowButtons);
    QAction* action = m_registry.createAction(id, text, button);
    // Without an icon argument, the action keeps whatever icon it has.
    if (!icon.isNull())
        action->setIcon(icon);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // Asks the action, not the argument, so an icon it already had also counts. This follows
    // setDefaultAction, once the icon is settled.
    button->setToolButtonStyle(action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    if (menu) {
        SetInstantMenu(*button, menu);
        m_registry.watchMenu(menu);
    }
    m_registry.updateActions({action});
    setKeyTip(button, keyTip);
    m_tabRowButtons->layout()->addWidget(button);
    return button;
}

QList<QToolButton*> RibbonBar::tabRowButtons() const
{
    // Direct children only, so a tool button nested inside one of these is not listed.
    return m_tabRowButtons->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
}

void RibbonBar::setKeyTip(QWidget* element, const QString& keyTip)
{
    // Kept as a dynamic property, so any widget can have a key tip without a class of its own. "h"
    // is stored as "H"; a widget never given one reads back as an empty string.
    element->setProperty(KeyTipProperty, keyTip.toUpper());
}

QString RibbonBar::keyTip(const QWidget* element)
{
    return element->property(KeyTipProperty).toString();
}

bool RibbonBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The application's filter also sees objects that are not widgets, such as windows; the
        // cast gives null for those.
        auto* widget = qobject_cast<QWidget*>(watched);
        // Queued, so that the element's own handling of the release comes
        // first; a release passed on to parent widgets is reported once.
        if (widget && !m_releasePending && (widget == this || isAncestorOf(widget))) {
            m_releasePending = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared before the signal, so a release that happens while a listener runs
                    // is reported again. If the ribbon is destroyed first, the queued call is
                    // dropped.
                    m_releasePending = false;
                    emit leftButtonReleased();
                },
                Qt::QueuedConnection);
        }
    }
    // The key tips see every event, releases included, and their answer alone decides whether it
    // goes on to its target.
    return m_keyTips->filter(watched, event);
}

}  // namespace platform
