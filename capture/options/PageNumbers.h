#pragma once

#include <cstdint>
#include <limits>

class QLineEdit;

// The numbers typed into a page, read as the sheets always have: text that
// is no number is refused with "Please enter an integer." (or, for an edit
// that takes no sign, "Please enter a positive integer."), a number outside
// low-high with "Please enter an integer between low and high.". A refusal
// leaves value alone and puts the focus back into the edit.
bool ReadPageInteger(QLineEdit& edit, int32_t low, int32_t high, int32_t& value);
bool ReadPageUnsigned(QLineEdit& edit, int32_t& value, int32_t low = 0,
                      int32_t high = std::numeric_limits<int32_t>::max());
