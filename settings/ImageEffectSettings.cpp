/*
 * Holds the settings of the image effects in one global struct and moves them to and from the
 * store through tables, one for each effect and one more for the common switch. A table row ties a
 * stored name to a field, and load and save walk the same effect table, so a value is read back
 * under the name it was written with. The Is and Set functions work on the global in memory alone;
 * a changed switch reaches the store when save runs.
 */
#include "settings/ImageEffectSettings.h"

#include "settings/SettingsConversions.h"
#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

ImageEffectSettings g_ImageEffectSettings;

namespace {

using DropShadow = ImageEffectSettings::DropShadow;
using Stroke = ImageEffectSettings::Stroke;
using Tear = ImageEffectSettings::Tear;
using Glare = ImageEffectSettings::Glare;

const SettingsTable<DropShadow>& dropShadowTable()
{
    // The ranges are in stored units, degrees and percent, while the fields hold radians and a
    // fraction.
    static const auto t = SettingsTable<DropShadow>(groups::kDropShadowPage)
                              .flag("Enabled", &DropShadow::enabled)
                              .degrees("Angle", &DropShadow::angle, 0, 360)
                              .percent("Opacity", &DropShadow::opacity, 1, 100)
                              .integer("Distance", &DropShadow::distance, 0, 20)
                              .integer("Size", &DropShadow::size, 0, 20);
    return t;
}

// Read at every load and never written: switching effects off while running
// lasts until the program ends.
const SettingsTable<ImageEffectSettings>& switchTable()
{
    // EnableFX lives in the drop shadow's group, though it belongs to the outer struct and so
    // needs a table of its own type. Adding it to the tables that save walks would make a
    // switch-off permanent.
    static const auto t =
        SettingsTable<ImageEffectSettings>(dropShadowTable().group()).flag("EnableFX", &ImageEffectSettings::enableFX);
    return t;
}

const SettingsTable<Stroke>& strokeTable()
{
    static const auto t = SettingsTable<Stroke>(groups::kStrokePage)
                              .flag("Enabled", &Stroke::enabled)
                              .integer("Color", &Stroke::color)
                              .integer("Radius", &Stroke::radius, 1, 15);
    return t;
}

const SettingsTable<Tear>& tearTable()
{
    // Sides covers the four edge bits: 0 tears no edge, 15 (1 + 2 + 4 + 8) tears all four.
    static const auto t = SettingsTable<Tear>(groups::kTearPage)
                              .flag("Enabled", &Tear::enabled)
                              .flag("Uniform", &Tear::uniform)
                              .percent("Max", &Tear::max, 1, 100)
                              .percent("Min", &Tear::min, 1, 100)
                              .integer("Size", &Tear::size, 1, 20)
                              .integer("Sides", &Tear::sides, 0, 15);
    return t;
}

const SettingsTable<Glare>& glareTable()
{
    static const auto t = SettingsTable<Glare>(groups::kGlarePage)
                              .flag("Enabled", &Glare::enabled)
                              .percent("Amount", &Glare::amount, 1, 100);
    return t;
}

}  // namespace

ImageEffectSettings::ImageEffectSettings()
{
    // Works out at about 5.498 radians. The nested struct's own default stays 0, so only a fully
    // constructed ImageEffectSettings carries the 315 degrees.
    dropShadow.angle = AngleToRadians(315);
}

void ImageEffectSettings::load(const platform::SettingsStore& s)
{
    // A fresh object supplies the fallbacks, since a bare DropShadow would bring the angle back as
    // 0 instead of 315 degrees.
    const ImageEffectSettings defaults;
    switchTable().load(s, *this, defaults);
    dropShadowTable().load(s, dropShadow, defaults.dropShadow);
    dropShadow.flag = 1;
    dropShadow.size2 = 0;
    strokeTable().load(s, stroke);
    tearTable().load(s, tear);
    tear.param = 0;
    glareTable().load(s, glare);
}

// Leaves syncing to the caller, which can then write several modules' settings before one sync.
void ImageEffectSettings::save(platform::SettingsStore& s) const
{
    dropShadowTable().save(s, dropShadow);
    strokeTable().save(s, stroke);
    tearTable().save(s, tear);
    glareTable().save(s, glare);
}
void LoadImageEffectSettings(const platform::SettingsStore& store)
{
    g_ImageEffectSettings.load(store);
}

bool IsDropShadowEnabled()
{
    return g_ImageEffectSettings.dropShadow.enabled != 0;
}
bool IsStrokeEnabled()
{
    return g_ImageEffectSettings.stroke.enabled != 0;
}
bool IsTearEnabled()
{
    return g_ImageEffectSettings.tear.enabled != 0;
}
bool IsGlareEnabled()
{
    return g_ImageEffectSettings.glare.enabled != 0;
}
void SetDropShadowEnabled(bool on)
{
    g_ImageEffectSettings.dropShadow.enabled = on ? 1 : 0;
}
void SetStrokeEnabled(bool on)
{
    g_ImageEffectSettings.stroke.enabled = on ? 1 : 0;
}
void SetTearEnabled(bool on)
{
    g_ImageEffectSettings.tear.enabled = on ? 1 : 0;
}
void SetGlareEnabled(bool on)
{
    g_ImageEffectSettings.glare.enabled = on ? 1 : 0;
}
