/*
 * Small helpers that move whole numbers between settings and combo boxes, radio groups and edits.
 */
#include "capture/options/PageControls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>

void FillValueCombo(QComboBox& combo, std::initializer_list<std::pair<const char*, int32_t>> entries, int32_t value)
{
    for (const auto& [text, entryValue] : entries)
        combo.addItem(QString::fromUtf8(text), entryValue);
    SelectComboValue(combo, value);
}

void SelectComboValue(QComboBox& combo, int32_t value)
{
    // findData gives -1 for an unknown value, which becomes 0, the first entry.
    combo.setCurrentIndex(std::max(0, combo.findData(value)));
}

int32_t ComboValue(const QComboBox& combo)
{
    // With nothing chosen the data is an invalid QVariant, which reads as 0.
    return combo.currentData().toInt();
}

void CheckRadioValue(QButtonGroup& group, int32_t value)
{
    if (QAbstractButton* button = group.button(value)) {
        button->setChecked(true);
        return;
    }
    // Only a group that lets go of its choice can show none.
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(false);
    // Exclusive again, so the next click chooses exactly one button.
    group.setExclusive(true);
}

void SetEditNumber(QLineEdit& edit, int32_t value)
{
    edit.setText(QString::number(value));
}
