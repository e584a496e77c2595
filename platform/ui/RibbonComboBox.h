#pragma once

#include <QComboBox>
#include <QFontComboBox>

namespace platform {

class CommandRegistry;
class RibbonCommand;

// A combo box in the ribbon: choosing an item, or typing text and pressing
// Enter in an editable one, runs its command, which reads the box.
class RibbonComboBox : public QComboBox {
    Q_OBJECT
public:
    RibbonComboBox(CommandRegistry& registry, uint id, bool editable, QWidget* parent = nullptr);
    RibbonCommand& command() const { return *m_command; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RibbonCommand* m_command;
};

// The font-name box: the installed font families.
class RibbonFontComboBox : public QFontComboBox {
    Q_OBJECT
public:
    RibbonFontComboBox(CommandRegistry& registry, uint id, QWidget* parent = nullptr);
    RibbonCommand& command() const { return *m_command; }

private:
    RibbonCommand* m_command;
};

}  // namespace platform
