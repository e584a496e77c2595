#pragma once

#include "shell/mywork/XDialogSettingsMyWork.h"

#include <functional>

class XMyWorkStore;

// Command "Settings..." of My Work: the settings dialog works on copies;
// OK brings the options back (a height outside 70 to 180 becomes 100),
// saves them and repaints the pane. A store that moved meanwhile works in
// its new folder from the moment of the move, whatever button ends the
// dialog. exec runs the dialog (QDialog::exec by default).
void RunMyWorkSettings(XMyWorkStore& store, MyWorkOptions& options, platform::SettingsStore& settings,
                       const XDialogSettingsMyWork::PaneColors& colors, QWidget* parent,
                       const std::function<int(XDialogSettingsMyWork&)>& exec = {});
