/*
 * Runs a small state machine over the levels Hidden, TabRow and Category. For each shown level,
 * show() collects targets (a tip, an area and an action) and lays one label over each. filter()
 * watches the keyboard: Alt pressed and released alone toggles the tips, and letters or digits go
 * to press(), which runs the matching target's action. A category's action calls show() again for
 * the next level, while other actions leave the level alone and so end the tips.
 */
#include "platform/ui/RibbonKeyTips.h"

#include "platform/ui/RibbonBar.h"
#include "platform/ui/RibbonCategory.h"
#include "platform/ui/RibbonGallery.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

namespace platform {

namespace {

QRect areaIn(const RibbonBar& ribbon, const QWidget* widget)
{
    return QRect(widget->mapTo(&ribbon, QPoint(0, 0)), widget->size());
}

// Menus open without waiting, so the keyboard stays with the application.
void activateElement(QWidget* element)
{
    // The order of the tests matters: a QToolButton is also a QAbstractButton, so the menu case
    // must come before the plain click. A tool button without a menu falls through to click().
    if (auto* gallery = qobject_cast<RibbonGallery*>(element)) {
        gallery->openPopup();
    } else if (auto* button = qobject_cast<QToolButton*>(element); button && button->menu()) {
        button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
    } else if (auto* plain = qobject_cast<QAbstractButton*>(element)) {
        plain->click();
    } else if (auto* combo = qobject_cast<QComboBox*>(element)) {
        combo->setFocus();
        combo->showPopup();
    } else {
        element->setFocus();
    }
}

}  // namespace

RibbonKeyTips::RibbonKeyTips(RibbonBar& ribbon) : m_ribbon(ribbon) {}

// The labels are children of the ribbon and may already be gone with it; their QPointers are then
// null, and deleting null does nothing.
RibbonKeyTips::~RibbonKeyTips()
{
    clearLabels();
}

// Collected afresh for each show(), because the actions hold plain pointers to the ribbon's
// widgets and the areas are a snapshot of the layout.
QList<RibbonKeyTips::Target> RibbonKeyTips::targets(Level level)
{
    QList<Target> result;
    if (level == Level::TabRow) {
        QToolButton* app = m_ribbon.applicationButton();
        result.append({RibbonBar::keyTip(app), areaIn(m_ribbon, app), [app] { activateElement(app); }});
        for (int i = 0; i < m_ribbon.categoryCount(); ++i) {
            RibbonCategory* category = m_ribbon.category(i);
            // tabRect() is relative to the tab bar, so it is shifted by the bar's place in the
            // ribbon.
            const QRect tab = m_ribbon.tabBar()->tabRect(i).translated(m_ribbon.tabBar()->mapTo(&m_ribbon, QPoint()));
            result.append({category->keyTip().toUpper(), tab, [this, category] {
                               // The category must be active first: the Category level takes its
                               // elements from activeCategory().
                               m_ribbon.setActiveCategory(category);
                               show(Level::Category);
                           }});
        }
        for (QToolButton* button : m_ribbon.tabRowButtons())
            result.append({RibbonBar::keyTip(button), areaIn(m_ribbon, button), [button] { activateElement(button); }});
    } else if (level == Level::Category) {
        if (RibbonCategory* category = m_ribbon.activeCategory()) {
            for (QWidget* element : category->findChildren<QWidget*>()) {
                // isVisibleTo() asks whether the element would show if the category did, so
                // elements hidden inside it are skipped even when the category is not on screen
                // yet.
                if (!RibbonBar::keyTip(element).isEmpty() && element->isVisibleTo(category))
                    result.append({RibbonBar::keyTip(element), areaIn(m_ribbon, element),
                                   [element] { activateElement(element); }});
            }
        }
    }
    // Tab row entries were added without a check, so those with no tip drop out here and get no
    // label.
    result.removeIf([](const Target& target) { return target.tip.isEmpty(); });
    return result;
}

void RibbonKeyTips::showTabRow()
{
    show(Level::TabRow);
}

void RibbonKeyTips::show(Level level)
{
    clearLabels();
    m_level = level;
    m_targets = targets(level);
    for (const Target& target : m_targets) {
        auto* label = new QLabel(target.tip, &m_ribbon);
        label->setObjectName(QStringLiteral("keyTip"));
        label->setFrameShape(QFrame::Box);
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::ToolTipBase);
        label->setForegroundRole(QPalette::ToolTipText);
        label->adjustSize();
        // Centred on the element's lower edge but kept inside the ribbon: for a 100-high ribbon, a
        // 16-high label and a bottom of 99, min(99 - 8, 100 - 16) puts it at 84.
        label->move(target.area.center().x() - label->width() / 2,
                    qMin(target.area.bottom() - label->height() / 2, m_ribbon.height() - label->height()));
        label->show();
        label->raise();
        m_labels.append(label);
    }
}

void RibbonKeyTips::hide()
{
    clearLabels();
    m_targets.clear();
    m_level = Level::Hidden;
}

void RibbonKeyTips::clearLabels()
{
    for (const QPointer<QLabel>& label : m_labels)
        delete label.data();
    m_labels.clear();
}

QStringList RibbonKeyTips::shownTips() const
{
    QStringList tips;
    for (const Target& target : m_targets)
        tips.append(target.tip);
    return tips;
}

bool RibbonKeyTips::press(const QString& tip)
{
    const QString wanted = tip.toUpper();
    for (const Target& target : m_targets) {
        if (target.tip == wanted) {
            // Copied, because a category's action calls show(), which replaces m_targets and would
            // destroy the function while it runs.
            const auto activate = target.activate;
            // A category leads to the next level; anything else ends key tips.
            const Level before = m_level;
            activate();
            if (m_level == before)
                hide();
            return true;
        }
    }
    return false;
}

bool RibbonKeyTips::filter(QObject* watched, QEvent* event)
{
    // True stops the event here; false lets it go on to its receiver.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // Key events also pass through objects that are not widgets, such as the native window, and
    // those are ignored.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_ribbon.window() || !m_ribbon.isVisible())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        // An auto-repeated Alt falls through and clears m_altAlone, so holding the key down shows
        // no tips on release.
        if (key->key() == Qt::Key_Alt && !key->isAutoRepeat()) {
            m_altAlone = true;
            return false;
        }
        // With any other key in between, Alt was part of a combination: after Alt+F, releasing Alt
        // must not open the tips.
        m_altAlone = false;
        if (m_level == Level::Hidden)
            return false;
        if (key->key() == Qt::Key_Escape) {
            m_level == Level::Category ? show(Level::TabRow) : hide();
            return true;
        }
        if (!key->text().isEmpty() && key->text().at(0).isLetterOrNumber()) {
            // The key is used up even when no tip matches, so a mistyped letter does not reach the
            // focused widget and the tips stay.
            press(key->text());
            return true;
        }
        // Other keys, such as the arrows, end the tips but still do their normal work.
        hide();
        return false;
    }
    if (key->key() == Qt::Key_Alt && m_altAlone) {
        m_altAlone = false;
        m_level == Level::Hidden ? showTabRow() : hide();
        return true;
    }
    return false;
}

}  // namespace platform
