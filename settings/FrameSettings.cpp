#include "settings/FrameSettings.h"

#include "platform/settings/SettingsStore.h"

#include <limits>

FrameSettings g_FrameSettings;

namespace {
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
}

void FrameSettings::load(const platform::SettingsStore& s)
{
    frameWidth = s.readIntInRange("Frame", "FrameWidth", 1, 0, kIntMax);
    matWidth = s.readIntInRange("Frame", "MatWidth", 0, 0, kIntMax);
    frameColor = platform::COLORREF(s.readInt("Frame", "FrameColor", 0));
    matColor = platform::COLORREF(s.readInt("Frame", "MatColor", 0xFFFFFF));
    scaleType = s.readIntInRange("Frame", "ScaleType", 1, 0, 1);
    scaleVert = s.readInt("Frame", "ScaleVert", 100);
    scaleHorz = s.readInt("Frame", "ScaleHorz", 100);
}

void FrameSettings::save(platform::SettingsStore& s) const
{
    s.writeInt("Frame", "FrameWidth", frameWidth);
    s.writeInt("Frame", "MatWidth", matWidth);
    s.writeInt("Frame", "FrameColor", int32_t(frameColor));
    s.writeInt("Frame", "MatColor", int32_t(matColor));
    s.writeInt("Frame", "ScaleType", scaleType);
    s.writeInt("Frame", "ScaleVert", scaleVert);
    s.writeInt("Frame", "ScaleHorz", scaleHorz);
}

void LoadFrameSettings(const platform::SettingsStore& store)
{
    g_FrameSettings.load(store);
}

void SaveFrameSettings(platform::SettingsStore& store)
{
    g_FrameSettings.save(store);
    store.sync();
}
