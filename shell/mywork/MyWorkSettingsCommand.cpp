/*
 * Runs the settings dialog and, on OK, takes its options over, corrects the height, saves and
 * repaints, in that order.
 */
#include "shell/mywork/MyWorkSettingsCommand.h"

#include "shell/mywork/XMyWorkStore.h"

void RunMyWorkSettings(XMyWorkStore& store, MyWorkOptions& options, platform::SettingsStore& settings,
                       const XDialogSettingsMyWork::PaneColors& colors, QWidget* parent,
                       const std::function<int(XDialogSettingsMyWork&)>& exec)
{
    XDialogSettingsMyWork dialog(options, store.GetMyWorkFolder(), colors, store.IsLoaded(), settings, parent);
    dialog.SetMovedHandler([&store](const QString& folder) { store.SetMyWorkFolder(folder); });
    const int result = exec ? exec(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    options = dialog.Options();
    // An outside height goes to 100, not to the nearer bound: 69 and 181 both become 100, and so
    // does an empty field, which reads as 0.
    if (options.imageHeight < 70 || options.imageHeight > 180)
        options.imageHeight = 100;
    options.save(settings);
    store.RefreshPane(false);
}
