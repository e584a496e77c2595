/*
 * Keeps the store and command pointers itself, so they can be set before or after the list exists:
 * the setters pass them to a live list, and Create hands over what was kept. The QPointer turns
 * null when the widget dies.
 */
#include "shell/mywork/XImageBar.h"

#include "common/VisualThemeSource.h"
#include "shell/mywork/XImageBarCtrl.h"

#include <QScrollBar>

XImageBar::XImageBar(MyWorkOptions& options) : m_options(options) {}

void XImageBar::SetStore(XMyWorkStore* store)
{
    m_store = store;
    if (m_ctrl)
        m_ctrl->SetStore(store);
}

void XImageBar::SetCommands(platform::CommandRegistry* commands)
{
    m_commands = commands;
    if (m_ctrl)
        m_ctrl->SetCommands(commands);
}

QWidget* XImageBar::Create(QWidget* parent)
{
    m_ctrl = new XImageBarCtrl(m_options, parent);
    m_ctrl->setObjectName(QStringLiteral("MyWorkList"));
    m_ctrl->SetStore(m_store);
    m_ctrl->SetCommands(m_commands);
    m_ctrl->ApplyTheme(GetVisualTheme());
    return m_ctrl;
}

void XImageBar::Refresh(bool updateLayout, bool expandToday)
{
    if (!m_ctrl)
        return;
    // Opening the group just sets a flag, so it comes before the range is worked out.
    if (expandToday)
        m_ctrl->ExpandToday();
    if (updateLayout)
        m_ctrl->UpdateScrollRange();
    m_ctrl->viewport()->update();
}

void XImageBar::ScrollToTop()
{
    if (m_ctrl)
        m_ctrl->verticalScrollBar()->setValue(0);
}
