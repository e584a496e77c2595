#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <functional>

class QEvent;
class QLabel;
class QObject;
class QWidget;

namespace platform {

class RibbonBar;

// The ribbon's key tips: letters shown over its elements while the user
// works it from the keyboard. Alt alone shows the tab row's tips; choosing a
// category shows the tips of its elements; Esc goes back one level.
class RibbonKeyTips {
public:
    explicit RibbonKeyTips(RibbonBar& ribbon);
    ~RibbonKeyTips();

    enum class Level { Hidden, TabRow, Category };
    Level level() const { return m_level; }
    void showTabRow();
    void hide();
    // The tips now shown, in display order.
    QStringList shownTips() const;
    // Activates the element with that tip; false when no shown tip has it.
    bool press(const QString& tip);

    // Called for every application event while the ribbon exists; true
    // when the event was used up.
    bool filter(QObject* watched, QEvent* event);

private:
    struct Target {
        QString tip;
        QRect area;  // in the ribbon's coordinates
        std::function<void()> activate;
    };
    void show(Level level);
    QList<Target> targets(Level level);
    void clearLabels();

    RibbonBar& m_ribbon;
    Level m_level = Level::Hidden;
    QList<Target> m_targets;
    QList<QPointer<QLabel>> m_labels;
    bool m_altAlone = false;
};

}  // namespace platform
