#pragma once

#include <QIcon>

#include <span>
#include <utility>

namespace platform {
class CommandRegistry;
}

// The picture of each command the windows show: a freedesktop icon-naming
// name where one fits, else one of the program's own drawings (names that
// start with "qv-", kept as resources). Empty for a command without one.
const char* CommandIconName(uint id);
// Every command that has a picture, with its name.
std::span<const std::pair<uint, const char*>> CommandIconTable();
// The icon of a name: our own drawing or the icon theme's.
QIcon NamedIcon(const char* name);
QIcon CommandIcon(uint id);
// The program's own picture: its windows' icon and its About box.
QIcon ProgramIcon();
// Every action the registry binds from now on shows its command's icon.
void InstallCommandIcons(platform::CommandRegistry& registry);
// The desktop's theme first and breeze after it; a dark skin takes
// breeze-dark so that the pictures keep their contrast.
void UseIconTheme(bool dark);
