#pragma once

#include <cstdint>

// Angles are stored in whole degrees and held as radians; percentages are
// stored as whole numbers and held as fractions. Writing rounds to the
// nearest whole number, so a value survives any number of load/save rounds.
float AngleToRadians(int32_t degrees);
int32_t RadiansToDegrees(float radians);
float PercentToFraction(int32_t percent);
int32_t FractionToPercent(float fraction);
