/*
 * Puts the explorer tree into the frame's dock and later hands out its fill work. Create must run
 * before Fill: without a tree, or once Qt has deleted it, Fill returns empty work.
 */
#include "shell/ExplorerHookup.h"

#include "settings/ExplorerSettings.h"
#include "settings/FileDialogState.h"
#include "shell/explorer/XWorkspaceBar.h"

ExplorerHookup::ExplorerHookup(XExplorerCtrl::Links links)
    : m_links(std::move(links)), m_paneWire(g_ExplorerPane, *this), m_panesWire(g_MainFramePanes, *this)
{
}

QWidget* ExplorerHookup::Create(QWidget* parent)
{
    m_tree = new XExplorerCtrl(g_ExplorerSettings, g_FileDialogState, m_links);
    return new XWorkspaceBar(m_tree, parent);
}

WorkerThreads::Work ExplorerHookup::Fill()
{
    if (!m_tree)
        return {};
    return m_tree->StartFill();
}
