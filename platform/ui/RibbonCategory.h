#pragma once

#include <QWidget>

class QHBoxLayout;

namespace platform {

class CommandRegistry;
class RibbonPanel;

// One tab of the ribbon: its panels from left to right. Panels can be
// inserted and removed at given positions while the ribbon is shown.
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

private:
    CommandRegistry& m_registry;
    QString m_name;
    QString m_keyTip;
    QHBoxLayout* m_layout;
    QList<RibbonPanel*> m_panels;
};

}  // namespace platform
