#pragma once

#include <QImage>
#include <QWidget>

struct CaptureSheetRunners;
struct HotkeySlot;
class QLabel;
class QPushButton;

// The hotkey of a slot in words: "Hotkey: ", the held keys Esc, Ctrl, Shift
// and Alt in that order, then the key's name.
QString HotkeyText(const HotkeySlot& slot);

// The head of a capture page: the mode's snapshot button as it looks without
// skin, the mode's hotkey in words and the button that changes it.
class SnapshotHotkeyPanel : public QWidget {
    Q_OBJECT
public:
    // button: the snapshot button's index in the button table, -1 when the
    // mode has none.
    SnapshotHotkeyPanel(int slot, int button, const QString& changeText, const CaptureSheetRunners& runners,
                        QWidget* parent = nullptr);

    // Empty when the mode has no button.
    const QImage& preview() const { return m_preview; }
    QLabel* hotkeyLabel() const { return m_hotkey; }
    QPushButton* changeButton() const { return m_change; }

    // Shows the slot's hotkey as it is stored now.
    void ShowHotkeyText();

private:
    void OnChangeHotkey();

    const CaptureSheetRunners& m_runners;
    int m_slot;
    QImage m_preview;
    QLabel* m_hotkey;
    QPushButton* m_change;
};

// The preview of a snapshot button for the settings pages (24 x 18).
QImage SnapshotButtonPreview(int button);
