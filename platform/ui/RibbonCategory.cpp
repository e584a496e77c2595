#include "platform/ui/RibbonCategory.h"

#include "platform/ui/RibbonPanel.h"

#include <QFrame>
#include <QHBoxLayout>

namespace platform {

RibbonCategory::RibbonCategory(CommandRegistry& registry, const QString& name, const QString& keyTip,
                               QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
    , m_name(name)
    , m_keyTip(keyTip)
    , m_layout(new QHBoxLayout(this))
{
    setObjectName(name);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(4);
    m_layout->addStretch(1);
}

RibbonPanel* RibbonCategory::addPanel(const QString& caption) { return insertPanel(panelCount(), caption); }

RibbonPanel* RibbonCategory::insertPanel(int position, const QString& caption)
{
    position = qBound(0, position, panelCount());
    auto* panel = new RibbonPanel(m_registry, caption, this);
    m_panels.insert(position, panel);
    // The stretch after the last panel keeps its place at the end.
    m_layout->insertWidget(position, panel);
    return panel;
}

bool RibbonCategory::removePanel(int position)
{
    if (position < 0 || position >= panelCount())
        return false;
    RibbonPanel* panel = m_panels.takeAt(position);
    m_layout->removeWidget(panel);
    delete panel;
    return true;
}

int RibbonCategory::indexOf(const RibbonPanel* panel) const
{
    return int(m_panels.indexOf(const_cast<RibbonPanel*>(panel)));
}

}  // namespace platform
