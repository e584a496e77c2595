#pragma once

#include <QWidget>

namespace platform {
class CommandRegistry;
}

// The list of macros the note, header and footer texts may hold, and a
// button that runs the frame's date and time format command (nothing
// without a frame, or while the frame has no such command).
class XPropertyPageMacro final : public QWidget {
public:
    explicit XPropertyPageMacro(platform::CommandRegistry* commands, QWidget* parent = nullptr);

private:
    platform::CommandRegistry* m_pCommands;
};
