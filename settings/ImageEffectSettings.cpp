#include "settings/ImageEffectSettings.h"

#include "platform/settings/SettingsStore.h"
#include "settings/SettingsConversions.h"

ImageEffectSettings g_ImageEffectSettings;

namespace {
uint8_t flag(const platform::SettingsStore& s, const char* group, const char* name, int32_t def)
{
    return s.readInt(group, name, def) != 0 ? 1 : 0;
}
}  // namespace

ImageEffectSettings::ImageEffectSettings()
{
    dropShadow.angle = AngleToRadians(315);
}

void ImageEffectSettings::load(const platform::SettingsStore& s)
{
    enableFX = flag(s, "DropShadowPage", "EnableFX", 1);
    dropShadow.enabled = flag(s, "DropShadowPage", "Enabled", 0);
    dropShadow.angle = AngleToRadians(s.readIntInRange("DropShadowPage", "Angle", 315, 0, 360));
    dropShadow.opacity = PercentToFraction(s.readIntInRange("DropShadowPage", "Opacity", 75, 1, 100));
    dropShadow.distance = s.readIntInRange("DropShadowPage", "Distance", 5, 0, 20);
    dropShadow.size = s.readIntInRange("DropShadowPage", "Size", 5, 0, 20);
    dropShadow.flag = 1;
    dropShadow.size2 = 0;

    stroke.enabled = flag(s, "StrokePage", "Enabled", 0);
    stroke.color = uint32_t(s.readInt("StrokePage", "Color", int32_t(0xFF000000)));
    stroke.radius = s.readIntInRange("StrokePage", "Radius", 1, 1, 15);

    tear.enabled = flag(s, "TearPage", "Enabled", 0);
    tear.uniform = flag(s, "TearPage", "Uniform", 0);
    tear.max = PercentToFraction(s.readIntInRange("TearPage", "Max", 99, 1, 100));
    tear.min = PercentToFraction(s.readIntInRange("TearPage", "Min", 95, 1, 100));
    tear.size = s.readIntInRange("TearPage", "Size", 3, 1, 20);
    tear.sides = uint8_t(s.readIntInRange("TearPage", "Sides", 1, 0, 15));
    tear.param = 0;

    glare.enabled = flag(s, "GlarePage", "Enabled", 0);
    glare.amount = PercentToFraction(s.readIntInRange("GlarePage", "Amount", 75, 1, 100));
}

void ImageEffectSettings::save(platform::SettingsStore& s) const
{
    s.writeInt("DropShadowPage", "Enabled", dropShadow.enabled);
    s.writeInt("DropShadowPage", "Angle", RadiansToDegrees(dropShadow.angle));
    s.writeInt("DropShadowPage", "Opacity", FractionToPercent(dropShadow.opacity));
    s.writeInt("DropShadowPage", "Distance", dropShadow.distance);
    s.writeInt("DropShadowPage", "Size", dropShadow.size);

    s.writeInt("StrokePage", "Enabled", stroke.enabled);
    s.writeInt("StrokePage", "Color", int32_t(stroke.color));
    s.writeInt("StrokePage", "Radius", stroke.radius);

    s.writeInt("TearPage", "Enabled", tear.enabled);
    s.writeInt("TearPage", "Uniform", tear.uniform);
    s.writeInt("TearPage", "Max", FractionToPercent(tear.max));
    s.writeInt("TearPage", "Min", FractionToPercent(tear.min));
    s.writeInt("TearPage", "Size", tear.size);
    s.writeInt("TearPage", "Sides", tear.sides);

    s.writeInt("GlarePage", "Enabled", glare.enabled);
    s.writeInt("GlarePage", "Amount", FractionToPercent(glare.amount));
}

void LoadImageEffectSettings(const platform::SettingsStore& store)
{
    g_ImageEffectSettings.load(store);
}

bool IsDropShadowEnabled() { return g_ImageEffectSettings.dropShadow.enabled != 0; }
bool IsStrokeEnabled() { return g_ImageEffectSettings.stroke.enabled != 0; }
bool IsTearEnabled() { return g_ImageEffectSettings.tear.enabled != 0; }
bool IsGlareEnabled() { return g_ImageEffectSettings.glare.enabled != 0; }
void SetDropShadowEnabled(bool on) { g_ImageEffectSettings.dropShadow.enabled = on ? 1 : 0; }
void SetStrokeEnabled(bool on) { g_ImageEffectSettings.stroke.enabled = on ? 1 : 0; }
void SetTearEnabled(bool on) { g_ImageEffectSettings.tear.enabled = on ? 1 : 0; }
void SetGlareEnabled(bool on) { g_ImageEffectSettings.glare.enabled = on ? 1 : 0; }
