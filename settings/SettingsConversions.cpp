/*
 * Converts between stored whole numbers and the floats used in memory; 315 degrees becomes about
 * 5.498 radians and rounds back to 315.
 */
#include "settings/SettingsConversions.h"

#include <cmath>

float AngleToRadians(int32_t degrees)
{
    return float(degrees) * 2.0f * 3.1415927f / 360.0f;
}

int32_t RadiansToDegrees(float radians)
{
    return int32_t(std::lround(radians * 360.0f / 6.2831855f));
}

float PercentToFraction(int32_t percent)
{
    return float(percent) / 100.0f;
}

int32_t FractionToPercent(float fraction)
{
    return int32_t(std::lround(fraction * 100.0f));
}
