#include "settings/ViewSettings.h"

#include "platform/settings/SettingsStore.h"

ViewSettings g_ViewSettings;

void ViewSettings::load(const platform::SettingsStore& s)
{
    xOrigin = s.readInt("ViewOption", "xOrigin", 5);
    yOrigin = s.readInt("ViewOption", "yOrigin", 5);
    monitor = s.readIntInRange("ViewOption", "Monitor", 0, 0, 1);
    gradient1 = platform::COLORREF(s.readInt("ViewOption", "Gradient1", 0xC9978D));
    gradient2 = platform::COLORREF(s.readInt("ViewOption", "Gradient2", 0xE0E0E0));
}

void LoadViewOptions(const platform::SettingsStore& store)
{
    g_ViewSettings.load(store);
}
