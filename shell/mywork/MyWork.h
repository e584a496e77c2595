#pragma once

#include "shell/mywork/MyWorkCommands.h"
#include "shell/mywork/MyWorkDocumentHost.h"
#include "shell/mywork/XMyWorkStore.h"

#include <QString>

#include <ctime>
#include <functional>
#include <optional>

class CImgEditDoc;
class QObject;
namespace platform {
class CommandRegistry;
class SettingsStore;
}  // namespace platform

// The application's My Work: the store, the editor document's hooks into it
// (installed as the document host while this lives) and the commands. It
// must die before the main window, which its loader posts to.
class MyWork {
public:
    // mainWindow receives WM_MYWORK_LOADED and shows the reminder.
    MyWork(platform::SettingsStore& settings, QObject* mainWindow, CImgEditDoc& document,
           platform::CommandRegistry& commands, std::function<time_t()> clock = [] { return ::time(nullptr); });
    ~MyWork();
    MyWork(const MyWork&) = delete;
    MyWork& operator=(const MyWork&) = delete;

    XMyWorkStore& store() { return m_store; }
    MyWorkCommands& commands() { return m_commands; }

    // What the status bar shows for the document: inside the My Work folder
    // the title of its record (empty without one); nothing elsewhere.
    std::optional<QString> StatusText(const QString& path, int entry) const;

private:
    XMyWorkStore m_store;
    MyWorkDocumentHost m_host;
    MyWorkCommands m_commands;
    platform::CommandRegistry& m_registry;
};
