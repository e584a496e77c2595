#pragma once

#include "platform/ui/ColorButton.h"

namespace platform {

class CommandRegistry;
class RibbonCommand;

// A ribbon colour button: its picture and caption with the chosen colour as
// a bar under the picture; choosing a colour runs its command.
class RibbonColorButton : public ColorButton {
    Q_OBJECT
public:
    RibbonColorButton(CommandRegistry& registry, uint id, const QString& text, const QIcon& icon,
                      QWidget* parent = nullptr);

    RibbonCommand& command() const { return *m_command; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RibbonCommand* m_command;
};

}  // namespace platform
