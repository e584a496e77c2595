/*
 * Checks that whole degrees and percents come back unchanged from their float form, so repeated
 * loading and saving cannot shift a setting.
 */
#include "settings/SettingsConversions.h"

#include <gtest/gtest.h>

TEST(SettingsConversions, EveryWholeDegreeSurvivesRepeatedRoundTrips)
{
    for (int32_t deg = 0; deg <= 360; ++deg) {
        int32_t d = deg;
        // Each round feeds on the last result, so a loss such as 135 becoming 134 would show.
        for (int round = 0; round < 3; ++round)
            d = RadiansToDegrees(AngleToRadians(d));
        EXPECT_EQ(d, deg);
    }
    EXPECT_NEAR(AngleToRadians(180), 3.1415927f, 1e-6);
    EXPECT_EQ(RadiansToDegrees(AngleToRadians(135)), 135);
    EXPECT_EQ(RadiansToDegrees(AngleToRadians(315)), 315);
}

TEST(SettingsConversions, EveryWholePercentSurvivesRepeatedRoundTrips)
{
    for (int32_t p = 0; p <= 100; ++p) {
        int32_t v = p;
        for (int round = 0; round < 3; ++round)
            v = FractionToPercent(PercentToFraction(v));
        EXPECT_EQ(v, p);
    }
    EXPECT_FLOAT_EQ(PercentToFraction(95), 0.95f);
    EXPECT_EQ(FractionToPercent(0.95f), 95);
}
