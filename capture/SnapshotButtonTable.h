#pragma once

#include "settings/SnapshotButtonSettings.h"

#include <QImage>

#include <array>
#include <cstdint>

// The seven snapshot buttons in their fixed order: the switch that enables
// each, the capture it requests, its 7 x 7 letter glyph and its tooltip.
struct SnapshotButton {
    int32_t SnapshotButtonSettings::*setting;
    int32_t captureMode;
    // One byte a row, top to bottom: the seven pixels from the most
    // significant bit on; a 0 bit is ink.
    std::array<uint8_t, 7> rows;
    uint32_t tooltipId;
};

inline constexpr int kSnapshotButtonCount = 7;
inline constexpr int kSnapshotGlyphSize = 7;

// The table (S, W, O, R, F, D, I).
const std::array<SnapshotButton, kSnapshotButtonCount>& SnapshotButtonTable();
// The glyph as a 7 x 7 picture: opaque black ink on opaque white.
QImage SnapshotGlyph(int button);
