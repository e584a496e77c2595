/*
 * Maps sixteen colours to black or white, with one pair of radio buttons per colour. The
 * constructor copies the shared table into m_nBlackWhite and shows it; after that the buttons hold
 * the edits until accept copies them back into the array. ChooseBlackWhiteTable moves the array
 * into the shared table and saves it after OK, so Cancel leaves table and settings as they were.
 */
#include "imaging/XDialogBlackWhite.h"

#include "imaging/BWCell.h"
#include "platform/settings/SettingsStore.h"
#include "settings/BlackWhiteTable.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kBlack = 0;
constexpr int kWhite = 1;

std::array<int32_t, 16> choicesOf(const BlackWhiteTable& table)
{
    std::array<int32_t, 16> choices{};
    for (size_t i = 0; i < choices.size(); ++i)
        choices[i] = table.entries[i];
    return choices;
}

}  // namespace

XDialogBlackWhite::XDialogBlackWhite(QWidget* parent) : QDialog(parent), m_nBlackWhite(choicesOf(g_BlackWhiteTable))
{
    setWindowTitle(tr("Black and White"));
    auto* grid = new QGridLayout;
    // Two columns of eight colours, each with its own headings.
    for (int column = 0; column < 2; ++column) {
        grid->addWidget(new QLabel(tr("Black")), 0, column * 3 + 1);
        grid->addWidget(new QLabel(tr("White")), 0, column * 3 + 2);
    }
    for (int i = 0; i < 16; ++i) {
        // Entry 9, for example, lands in row 2 with its cell in grid column 3 and its buttons in
        // columns 4 and 5.
        const int row = 1 + i % 8;
        const int column = (i / 8) * 3;
        auto* cell = new BWCell(i);
        cell->setObjectName(QStringLiteral("cell%1").arg(i));
        auto* black = new QRadioButton;
        auto* white = new QRadioButton;
        black->setObjectName(QStringLiteral("black%1").arg(i));
        white->setObjectName(QStringLiteral("white%1").arg(i));
        // Radio buttons under one parent exclude one another, so each colour needs its own group
        // to keep its choice independent.
        auto* group = new QButtonGroup(this);
        group->addButton(black, kBlack);
        group->addButton(white, kWhite);
        m_groups[size_t(i)] = group;
        grid->addWidget(cell, row, column);
        grid->addWidget(black, row, column + 1);
        grid->addWidget(white, row, column + 2);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton* reset = buttons->addButton(tr("&Reset"), QDialogButtonBox::ResetRole);
    reset->setObjectName(QStringLiteral("reset"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, [this] { onReset(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    showChoices(m_nBlackWhite);
}

// A value other than kWhite shows as black, so one button in each group ends up checked.
void XDialogBlackWhite::showChoices(const std::array<int32_t, 16>& choices)
{
    for (size_t i = 0; i < choices.size(); ++i)
        m_groups[i]->button(choices[i] == kWhite ? kWhite : kBlack)->setChecked(true);
}

// Changes the buttons alone; m_nBlackWhite follows at OK, so Cancel also undoes a reset.
void XDialogBlackWhite::onReset()
{
    showChoices(choicesOf(BlackWhiteTable{}));
}

// An exclusive group keeps the button that showChoices checked or a later choice, so checkedId
// gives 0 or 1 here, not -1.
void XDialogBlackWhite::accept()
{
    for (size_t i = 0; i < m_groups.size(); ++i)
        m_nBlackWhite[i] = m_groups[i]->checkedId();
    QDialog::accept();
}

bool ChooseBlackWhiteTable(QWidget* parent)
{
    XDialogBlackWhite dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (size_t i = 0; i < dialog.m_nBlackWhite.size(); ++i)
        g_BlackWhiteTable.entries[i] = uint8_t(dialog.m_nBlackWhite[i]);
    SaveColorTable(platform::userSettings());
    return true;
}
