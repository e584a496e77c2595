/*
 * Copies the global shadow and canvas settings into one value, so a later change of settings does
 * not reach defaults already handed out.
 */
#include "annotation/AnnotationDefaults.h"

#include "settings/AnnotationSettings.h"
#include "settings/CalloutEffectSettings.h"

AnnotationDefaults CurrentAnnotationDefaults()
{
    const CalloutEffectSettings& shadow = g_CalloutEffectSettings;
    AnnotationDefaults defaults;
    // Filled by position, so the order must match ShadowRecord's fields.
    defaults.shadow =
        ShadowRecord{shadow.opacity, shadow.distance, shadow.size, shadow.reserved, shadow.angle, shadow.flag != 0};
    defaults.canvasColor = g_AnnotationSettings.canvasColor;
    defaults.handleColor = g_AnnotationSettings.handleColor;
    return defaults;
}
