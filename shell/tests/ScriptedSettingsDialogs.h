#pragma once

#include "shell/SettingsDialogRunner.h"

#include <functional>

class QDialog;

// Answers every settings dialog the program runs while it lives: the script
// sets the controls and says whether to press OK (true) or Cancel. OK goes
// through the dialog's own accept, so its checks run as for a user.
class ScriptedSettingsDialogs {
public:
    using Script = std::function<bool(QDialog&)>;
    explicit ScriptedSettingsDialogs(Script script);
    ~ScriptedSettingsDialogs();
    ScriptedSettingsDialogs(const ScriptedSettingsDialogs&) = delete;
    ScriptedSettingsDialogs& operator=(const ScriptedSettingsDialogs&) = delete;

    int runs() const { return m_runs; }

private:
    Script m_script;
    SettingsDialogRunner m_previous;
    int m_runs = 0;
};
