/*
 * Converts shadow angles between stored radians and whole degrees, maps degrees to preset
 * directions and back, and turns fractions into per cent. The direction number is the index into
 * the preset table, so the order of that table is part of the contract.
 */
#include "annotation/ShadowAngle.h"

#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int kPresetDegrees[] = {315, 225, 45, 135};

}  // namespace

int ShadowDegreesFromRadians(float radians)
{
    const int degrees = int(std::lround(double(radians) * 360.0 / double(kTwoPi)));
    // The bands snap upwards only: 313 and 314 both become 315, while 316 stays 316 and counts as
    // custom.
    switch (degrees) {
    case 44:
        return 45;
    case 134:
        return 135;
    case 224:
        return 225;
    case 313:
    case 314:
        return 315;
    default:
        return degrees;
    }
}

float ShadowRadiansFromDegrees(int degrees)
{
    return float(degrees) * 2 * 3.1415927f / 360;
}

int ShadowDirectionOfDegrees(int degrees)
{
    for (int i = 0; i < 4; ++i)
        if (kPresetDegrees[i] == degrees)
            return i;
    return 4;
}

int ShadowDegreesOfDirection(int direction)
{
    return direction >= 0 && direction < 4 ? kPresetDegrees[direction] : -1;
}

int PercentFromFraction(float fraction)
{
    return int(std::lround(double(fraction) * 100.0));
}
