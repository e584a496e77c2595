#include "settings/AnnotationSettings.h"

#include "platform/settings/SettingsStore.h"

AnnotationSettings g_AnnotationSettings;

void AnnotationSettings::load(const platform::SettingsStore& s)
{
    canvasColor = platform::COLORREF(s.readInt("Annotate", "CanvasColor", 0xFFFFFF));
    labelSize = s.readIntInRange("Annotate", "LabelSize", 20, 10, 800);
    labelStyle = s.readIntInRange("Annotate", "LabelStyle", 0, 0, 5);
    handleColor = platform::COLORREF(s.readInt("Annotate", "HandleColor", 0x00FF00));
}

void AnnotationSettings::save(platform::SettingsStore& s) const
{
    s.writeInt("Annotate", "CanvasColor", int32_t(canvasColor));
    s.writeInt("Annotate", "LabelSize", labelSize);
    s.writeInt("Annotate", "LabelStyle", labelStyle);
    s.writeInt("Annotate", "HandleColor", int32_t(handleColor));
}

void LoadAnnotationSettings(const platform::SettingsStore& store)
{
    g_AnnotationSettings.load(store);
}

void SaveAnnotationDefaults(platform::SettingsStore& store)
{
    const AnnotationSettings& a = g_AnnotationSettings;
    store.writeInt("Annotate", "LineColor", int32_t(a.lineColor));
    store.writeInt("Annotate", "FillColor", int32_t(a.fillColor));
    store.writeInt("Annotate", "GradColor", int32_t(a.gradColor));
    store.writeInt("Annotate", "LineWidth", a.lineWidth);
    store.writeInt("Annotate", "LineEndStyle", a.lineEndStyle);
    store.sync();
}
