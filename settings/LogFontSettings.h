#pragma once

#include "platform/core/LogFont.h"

#include <QString>

namespace platform {
class SettingsStore;
}

// A font kept as fourteen values of one group: the five 32-bit fields, the
// eight byte fields as integers (low 8 bits kept) and FaceName (cut to 31
// characters). The byte field lfClipPrecision is stored as "ClipPrecisiont".
platform::LOGFONTW ReadLogFont(const platform::SettingsStore& store, const QString& group,
                               const platform::LOGFONTW& defaults);
void WriteLogFont(platform::SettingsStore& store, const QString& group, const platform::LOGFONTW& font);
