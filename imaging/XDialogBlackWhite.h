#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QButtonGroup;

// Chooses, per colour of the 16-colour table, whether it becomes black (0)
// or white (1).
class XDialogBlackWhite : public QDialog {
public:
    explicit XDialogBlackWhite(QWidget* parent = nullptr);

    std::array<int32_t, 16> m_nBlackWhite{};

    void accept() override;

private:
    void onReset();
    void showChoices(const std::array<int32_t, 16>& choices);

    std::array<QButtonGroup*, 16> m_groups{};
};

// Runs the dialog on the current table; OK stores the choices in the table
// and saves it to the user settings (true), Cancel leaves it (false).
bool ChooseBlackWhiteTable(QWidget* parent = nullptr);
