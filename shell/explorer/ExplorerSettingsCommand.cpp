/*
 * Copies the explorer choices out of the settings and the file dialog state, lets the dialog edit
 * them, and writes them back before refresh and save, so that both see the new values.
 */
#include "shell/explorer/ExplorerSettingsCommand.h"

#include "shell/explorer/XDialogQuorvaneExplorer.h"

void OnExplorerSettings(ExplorerSettings& settings, FileDialogState& fileDialogState, platform::SettingsStore& store,
                        const std::function<bool(XDialogQuorvaneExplorer&)>& run, const std::function<void()>& refresh)
{
    ExplorerChoices before;
    before.formats = fileDialogState.treeViewFormats();
    for (size_t i = 0; i < before.drives.size(); ++i)
        before.drives[i] = settings.drives[i].shown;
    before.showDesktop = settings.showDesktop;
    before.showDocuments = settings.showDocuments;
    before.showDownloads = settings.showDownloads;
    before.showPictures = settings.showPictures;

    XDialogQuorvaneExplorer dialog(before, settings);
    if (!run(dialog))
        return;
    const ExplorerChoices after = dialog.choices();
    // choices() yields only 0 or 1, so a value in before that is neither counts as a change even
    // when its box was left alone.
    if (after == before)
        return;
    fileDialogState.setTreeViewFormats(after.formats);
    for (size_t i = 0; i < after.drives.size(); ++i)
        settings.drives[i].shown = after.drives[i];
    settings.showDesktop = after.showDesktop;
    settings.showDocuments = after.showDocuments;
    settings.showDownloads = after.showDownloads;
    settings.showPictures = after.showPictures;
    if (refresh)
        refresh();
    settings.save(store);
}
