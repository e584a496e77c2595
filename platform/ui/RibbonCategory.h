#pragma once

#include <QPointer>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QToolButton;

namespace platform {

class CommandRegistry;
class RibbonPanel;

// One tab of the ribbon: its panels from left to right. Panels can be
// inserted and removed at given positions while the ribbon is shown. When the
// window is too narrow for every panel at its full width, panels collapse
// from the rightmost leftwards into one large button with the panel's name
// that drops the whole panel down.
class RibbonCategory : public QWidget {
    Q_OBJECT
public:
    RibbonCategory(CommandRegistry& registry, const QString& name, const QString& keyTip, QWidget* parent = nullptr);

    QString name() const { return m_name; }
    QString keyTip() const { return m_keyTip; }

    RibbonPanel* addPanel(const QString& caption);
    // A position past the end appends.
    RibbonPanel* insertPanel(int position, const QString& caption);
    // Destroys the panel at the position; false when there is none.
    bool removePanel(int position);
    int panelCount() const { return int(m_panels.size()); }
    RibbonPanel* panel(int position) const { return m_panels.value(position); }
    int indexOf(const RibbonPanel* panel) const;
    // The button that stands for the panel while it is collapsed.
    QToolButton* collapsedButton(int position) const { return m_collapsed.value(position); }
    bool isCollapsed(int position) const;

    // Narrow enough for every panel collapsed, so that windows may shrink.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* makeCollapsedButton(RibbonPanel* panel);
    void dropDown(RibbonPanel* panel);
    // Puts the dropped-down panel back in its place once its popup hides.
    void foldBack();
    void fitPanels();

    CommandRegistry& m_registry;
    QString m_name;
    QString m_keyTip;
    QHBoxLayout* m_layout;
    QList<RibbonPanel*> m_panels;
    QList<QToolButton*> m_collapsed;
    QPointer<QFrame> m_dropDown;
    QPointer<RibbonPanel> m_droppedPanel;
    QPointer<QToolButton> m_droppedFrom;
};

}  // namespace platform
