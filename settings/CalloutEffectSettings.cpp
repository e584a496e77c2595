#include "settings/CalloutEffectSettings.h"

#include "platform/settings/SettingsStore.h"
#include "settings/SettingsConversions.h"

CalloutEffectSettings g_CalloutEffectSettings;

CalloutEffectSettings::CalloutEffectSettings()
{
    angle = AngleToRadians(315);
}

void CalloutEffectSettings::load(const platform::SettingsStore& s)
{
    opacity = PercentToFraction(s.readIntInRange("CalloutEffects", "Opacity", 75, 1, 100));
    angle = AngleToRadians(s.readIntInRange("CalloutEffects", "Angle", 315, 0, 360));
    dspOpacity = PercentToFraction(s.readIntInRange("CalloutEffects", "DspOpacity", 75, 1, 100));
    distance = s.readIntInRange("CalloutEffects", "Distance", 5, 0, 20);
    size = s.readIntInRange("CalloutEffects", "Size", 5, 0, 20);
    flag = 1;
    reserved = 0;
}

void CalloutEffectSettings::save(platform::SettingsStore& s) const
{
    s.writeInt("CalloutEffects", "Opacity", FractionToPercent(opacity));
    s.writeInt("CalloutEffects", "Angle", RadiansToDegrees(angle));
    s.writeInt("CalloutEffects", "DspOpacity", FractionToPercent(dspOpacity));
    s.writeInt("CalloutEffects", "Distance", distance);
    s.writeInt("CalloutEffects", "Size", size);
}

void LoadCalloutEffectSettings(const platform::SettingsStore& store)
{
    g_CalloutEffectSettings.load(store);
}
