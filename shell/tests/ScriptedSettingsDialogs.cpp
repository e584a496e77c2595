/*
 * Puts a script in the place of the settings dialog runner and restores the earlier runner on
 * destruction, so nested instances must end in reverse order of creation.
 */
#include "shell/tests/ScriptedSettingsDialogs.h"

#include <QDialog>

#include <utility>

ScriptedSettingsDialogs::ScriptedSettingsDialogs(Script script) : m_script(std::move(script))
{
    m_previous = SetSettingsDialogRunner([this](QDialog& dialog) {
        ++m_runs;
        if (m_script(dialog))
            dialog.accept();
        else
            dialog.reject();
        return dialog.result();
    });
}

ScriptedSettingsDialogs::~ScriptedSettingsDialogs()
{
    SetSettingsDialogRunner(std::move(m_previous));
}
