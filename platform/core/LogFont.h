#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

namespace platform {

constexpr int32_t FW_DONTCARE = 0;
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;

constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;

constexpr uint8_t DEFAULT_QUALITY = 0;
constexpr uint8_t NONANTIALIASED_QUALITY = 3;
constexpr uint8_t ANTIALIASED_QUALITY = 4;
constexpr uint8_t CLEARTYPE_QUALITY = 5;

constexpr uint8_t DEFAULT_PITCH = 0;
constexpr uint8_t FIXED_PITCH = 1;
constexpr uint8_t VARIABLE_PITCH = 2;
constexpr uint8_t FF_DONTCARE = 0x00;
constexpr uint8_t FF_ROMAN = 0x10;
constexpr uint8_t FF_SWISS = 0x20;
constexpr uint8_t FF_MODERN = 0x30;
constexpr uint8_t FF_SCRIPT = 0x40;
constexpr uint8_t FF_DECORATIVE = 0x50;

// The screen resolution every stored pixel height refers to.
constexpr int kLogPixelsY = 96;

// The 28 bytes both stored forms of a font description share.
struct LogFontMetrics {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;

    static constexpr qsizetype kSize = 28;
    friend bool operator==(const LogFontMetrics&, const LogFontMetrics&) = default;
};

// A font description with a UTF-16 face name: 92 bytes, little-endian, no
// padding, as documents and settings store it.
struct LOGFONTW : LogFontMetrics {
    std::array<char16_t, 32> lfFaceName{};

    static constexpr qsizetype kSize = 92;
    friend bool operator==(const LOGFONTW&, const LOGFONTW&) = default;

    // Up to the first zero (all 32 units when a damaged record has none).
    QString faceName() const;
    // At most 31 units and a zero; a surrogate pair is never split.
    void setFaceName(QStringView face);

    void appendTo(QByteArray& out) const;
    QByteArray toBytes() const;
    // Reads the first kSize bytes; nullopt when fewer are there.
    static std::optional<LOGFONTW> parse(QByteArrayView bytes);
};

// The 60-byte form with a Windows-1252 face name, written by the 8-bit build
// and by older documents.
struct LOGFONTA : LogFontMetrics {
    std::array<char, 32> lfFaceName{};

    static constexpr qsizetype kSize = 60;
    friend bool operator==(const LOGFONTA&, const LOGFONTA&) = default;

    QString faceName() const;
    // At most 31 bytes and a zero; characters outside Windows-1252 become '?'.
    void setFaceName(QStringView face);

    void appendTo(QByteArray& out) const;
    QByteArray toBytes() const;
    static std::optional<LOGFONTA> parse(QByteArrayView bytes);
};

using LOGFONT = LOGFONTW;

// The 28 metric bytes unchanged, the face name converted.
LOGFONTW toWide(const LOGFONTA& font);
LOGFONTA toNarrow(const LOGFONTW& font);

// The font to draw with, at 96 pixels per inch:
// - lfHeight < 0: -lfHeight is the character (em) height in pixels;
// - lfHeight > 0: lfHeight is the cell height (ascent plus descent), so the
//   pixel size is scaled by the face's own em-to-cell ratio;
// - lfHeight == 0: the application font's size.
// Heights beyond 16384 pixels are capped there.
// lfWidth > 0 stretches the face so its average character is that wide;
// weight 0 is normal; escapement and orientation are left to the painter
// (rotate by -lfEscapement / 10 degrees). Positive heights and widths read
// font metrics and so need a QGuiApplication.
QFont toQFont(const LOGFONTW& font);

// The description of a Qt font: a negative character height in pixels at 96
// pixels per inch, weight, effects, pitch and family, and the face name
// (family) cut to 31 characters.
LOGFONTW logFontFromQFont(const QFont& font);

}  // namespace platform
