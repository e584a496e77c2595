#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class SpinEdit;

// "Label Settings": the stamp style and size of numbered labels and the
// number the next label starts from. When the settings go to the selected
// labels only, the starting number has no meaning and is not offered.
class CLabelSettings : public QDialog {
public:
    static constexpr int32_t kMinSize = 10;
    static constexpr int32_t kMaxSize = 800;

    CLabelSettings(QWidget* parent, bool applyToSelected, int32_t style, int32_t size, int32_t startNumber);

    int32_t GetStyle() const { return m_style; }
    int32_t GetSize() const { return m_size; }
    int32_t GetStartNumber() const { return m_startNumber; }
    bool AppliesToSelectedOnly() const { return m_applyToSelected; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the edits as the dialog's values; false after telling the user
    // which edit is wrong and putting the focus back in it.
    bool Exchange();
    bool ReadInteger(QLineEdit* edit, int32_t& value);

    std::array<QRadioButton*, 6> m_styles{};
    QLineEdit* m_sizeEdit = nullptr;
    SpinEdit* m_startSpin = nullptr;
    QLineEdit* m_startEdit = nullptr;
    QLabel* m_startLabel = nullptr;
    QCheckBox* m_selectedOnly = nullptr;
    QWidget* m_cancel = nullptr;
    bool m_exchanging = false;

    int32_t m_style;
    int32_t m_size;
    int32_t m_startNumber;
    bool m_applyToSelected;
};
