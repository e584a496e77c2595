#pragma once

#include <QIcon>
#include <QWidget>

class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace platform {

class CommandRegistry;
class RibbonCategory;
class RibbonKeyTips;

// The ribbon across the top of a main window: the application button with
// its menu, the category tabs with buttons at the right of the tab row, and
// the active category's panels below. Every element carries a command id of
// the registry, so enabling and checking follow the update handlers.
class RibbonBar : public QWidget {
    Q_OBJECT
public:
    explicit RibbonBar(CommandRegistry& registry, QWidget* parent = nullptr);
    ~RibbonBar() override;

    CommandRegistry& registry() const { return m_registry; }

    void setApplicationButton(const QString& caption, const QString& keyTip, const QIcon& icon);
    QToolButton* applicationButton() const { return m_appButton; }
    QTabBar* tabBar() const { return m_tabs; }
    QList<QToolButton*> tabRowButtons() const;
    // Filled by the caller; the registry updates it each time it opens.
    QMenu* applicationMenu() const { return m_appMenu; }

    RibbonCategory* addCategory(const QString& name, const QString& keyTip);
    int categoryCount() const;
    RibbonCategory* category(int index) const;
    RibbonCategory* activeCategory() const;
    void setActiveCategory(RibbonCategory* category);

    // A button on the tab row, at its right end; a menu makes it open that menu.
    QToolButton* addTabRowButton(uint id, const QString& text, const QString& keyTip, const QIcon& icon,
                                 QMenu* menu = nullptr);

    // Key tips: Alt alone shows the tips of the tab row; a tip's letter
    // activates its element (a category shows its elements' tips next).
    static void setKeyTip(QWidget* element, const QString& keyTip);
    static QString keyTip(const QWidget* element);
    RibbonKeyTips& keyTips() const { return *m_keyTips; }

signals:
    void activeCategoryChanged(platform::RibbonCategory* category);
    // After the ribbon handled a release of the left button anywhere on it.
    void leftButtonReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CommandRegistry& m_registry;
    QToolButton* m_appButton;
    QMenu* m_appMenu;
    QTabBar* m_tabs;
    QWidget* m_tabRowButtons;
    QStackedWidget* m_stack;
    RibbonKeyTips* m_keyTips;
    bool m_releasePending = false;
};

}  // namespace platform
