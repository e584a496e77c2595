#pragma once

#include <functional>

struct ExplorerSettings;
class FileDialogState;
class XDialogQuorvaneExplorer;

namespace platform {
class SettingsStore;
}

// The explorer settings command: runs the dialog on copies; when OK changed
// any value, takes them, refills the tree and saves group Explorer (the
// formats are written with the run state at exit). run is the dialog's
// modal loop, true for OK.
void OnExplorerSettings(ExplorerSettings& settings, FileDialogState& fileDialogState, platform::SettingsStore& store,
                        const std::function<bool(XDialogQuorvaneExplorer&)>& run, const std::function<void()>& refresh);
