#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <utility>

class QButtonGroup;
class QComboBox;
class QLineEdit;

// A combo box whose entries carry their values: the entry carrying the value
// is chosen, the first one when none does.
void FillValueCombo(QComboBox& combo, std::initializer_list<std::pair<const char*, int32_t>> entries, int32_t value);
void SelectComboValue(QComboBox& combo, int32_t value);
int32_t ComboValue(const QComboBox& combo);

// A radio group whose buttons carry 0, 1, ... in the order added; a value
// no button carries leaves none chosen.
void CheckRadioValue(QButtonGroup& group, int32_t value);

// An edit that holds one whole number.
void SetEditNumber(QLineEdit& edit, int32_t value);
