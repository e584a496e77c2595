#pragma once

#include "settings/HotkeySettings.h"

#include <QDialog>
#include <QFont>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QPushButton;
class KeyCellWidget;

// "Hotkey Settings": for each of the ten capture hotkeys one key and the
// Esc, Shift, Ctrl and Alt it needs, chosen by clicking a drawn keyboard.
// The caller hands in the hotkey settings (CaptureType names the slot it
// opens on) and takes them after OK; OK refuses a choice that cannot work.
class XDialogHotkey : public QDialog {
    Q_OBJECT
public:
    explicit XDialogHotkey(const HotkeySettings& settings, QWidget* parent = nullptr);
    ~XDialogHotkey() override;

    // The choice as it stands; CaptureType is the slot selected now.
    const HotkeySettings& values() const { return m_settings; }

    // How a cell shows the current slot's choice.
    enum class CellState { Plain, Chosen, ModifierHeld, ModifierFree };
    CellState cellState(int cell) const;

    KeyCellWidget* cell(int index) const { return m_cells[size_t(index)]; }
    QAbstractButton* slotButton(int slot) const;
    QCheckBox* sleepBox() const { return m_sleep; }
    QPushButton* resetButton() const { return m_reset; }
    const QFont& cellFont() const { return m_cellFont; }

    // A click on a cell: F1 is refused, a modifier flips, any other key
    // becomes the current slot's.
    void OnCellClicked(int cell);
    void ToggleModifier(int cell);
    void AssignKeyCell(int cell);
    void OnCaptureTypeChanged();
    void OnSleepMode();
    void OnReset();
    // The checks of OK; a refusal is said in a message box.
    bool ValidateHotkeys();

    void accept() override;

private:
    QWidget* BuildKeyboard();
    void EnableKeyControls();
    void RepaintModifierCells();
    int modifierFlag(int cell) const;
    int& modifierFlag(HotkeySlot& slot, int cell) const;
    HotkeySlot& currentSlot() { return m_settings.hotkeys[size_t(m_settings.captureType)]; }
    const HotkeySlot& currentSlot() const { return m_settings.hotkeys[size_t(m_settings.captureType)]; }

    HotkeySettings m_settings;
    QFont m_cellFont;
    std::array<KeyCellWidget*, 101> m_cells{};
    QButtonGroup* m_slots = nullptr;
    QCheckBox* m_sleep = nullptr;
    QPushButton* m_reset = nullptr;
};

// Opens the hotkey editor on the slot; OK takes every hotkey, sleep mode and
// the slot then selected over and writes groups NormalKey and SystemKey;
// Cancel changes nothing.
void EditCaptureHotkeys(QWidget* parent, int slot);
