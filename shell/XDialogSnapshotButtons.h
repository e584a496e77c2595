#pragma once

#include <QDialog>
#include <QImage>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class XEdit;
namespace platform {
class ColorButton;
}

// "Snapshot Button Settings": which buttons the strip shows, their size,
// glyph colour and right margin, and when they show. Changes to the buttons,
// the size, the colour and the margin take effect at once, so the strip on
// this dialog's own title bar follows them; the caller keeps or undoes them.
class XDialogSnapshotButtons : public QDialog {
    Q_OBJECT
public:
    explicit XDialogSnapshotButtons(QWidget* parent = nullptr);

    // The members the caller copies back after OK.
    int32_t m_bHideSnapshotButtons = 0;
    int32_t m_bShowNonStandard = 0;
    int32_t m_nButtonSize = 0;
    uint32_t m_crButtonColor = 0;

    // The controls, for tests.
    QCheckBox* buttonBox(int button) const { return m_buttonBoxes[size_t(button)]; }
    QCheckBox* hideBox() const { return m_hide; }
    QCheckBox* nonStandardBox() const { return m_nonStandard; }
    QComboBox* sizeList() const { return m_size; }
    XEdit* marginEdit() const { return m_margin; }
    platform::ColorButton* colorButton() const { return m_color; }
    QPushButton* resetButton() const { return m_reset; }

    void ApplyButtonChoices();
    void OnMarginChanged();
    void OnColorChanged();
    void OnSizeChanged();
    void OnReset();

    // OK: the controls' state goes into the members.
    void accept() override;

private:
    void BuildGlyphPreviews();
    void FillSizeCombo();
    void ReadControls();

    bool m_bInitializing = true;
    std::array<int32_t, 7> m_buttons{};
    std::array<QCheckBox*, 7> m_buttonBoxes{};
    std::array<QLabel*, 7> m_previews{};
    std::array<QImage, 7> m_previewImages;
    QCheckBox* m_hide = nullptr;
    QCheckBox* m_nonStandard = nullptr;
    QComboBox* m_size = nullptr;
    XEdit* m_margin = nullptr;
    QSpinBox* m_spin = nullptr;
    platform::ColorButton* m_color = nullptr;
    QPushButton* m_reset = nullptr;
};

// Command 326: runs the dialog; OK writes group Snapshot, Cancel reads it
// again and undoes every live change.
void EditSnapshotButtons(QWidget* parent);
