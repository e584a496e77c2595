#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

constexpr int16_t DMORIENT_PORTRAIT = 1;
constexpr int16_t DMORIENT_LANDSCAPE = 2;
constexpr int16_t DMDUP_SIMPLEX = 1;
constexpr int16_t DMDUP_VERTICAL = 2;
constexpr int16_t DMDUP_HORIZONTAL = 3;
constexpr int16_t DMCOLOR_MONOCHROME = 1;
constexpr int16_t DMCOLOR_COLOR = 2;
constexpr int16_t DMRES_DEFAULT = 0;
constexpr int16_t DMRES_HIGH = -4;

// A printer's device mode as the program stores it in group "Printer": our
// own versioned little-endian blob, never another program's bytes.
//
//   "QVDM", u16 version 1, u32 total length,
//   i16 orientation, i16 copies, i16 duplex, i16 colour, i16 resolution (dpi),
//   i32 page width, i32 page length, i32 margins left, top, right, bottom
//   (hundredths of a millimetre),
//   u16 length + UTF-8 media name, u16 length + UTF-8 printer name.
struct DevMode {
    int16_t orientation = DMORIENT_PORTRAIT;
    int16_t copies = 1;
    int16_t duplex = DMDUP_SIMPLEX;
    int16_t color = DMCOLOR_COLOR;
    int16_t resolution = DMRES_DEFAULT;
    int32_t paperWidth = 21590;  // Letter
    int32_t paperLength = 27940;
    std::array<int32_t, 4> margins{};  // left, top, right, bottom
    QString mediaName;
    QString printerName;

    static constexpr uint16_t kVersion = 1;
    static constexpr int32_t kMaxCopies = 9999;

    QByteArray toBytes() const;
    // Nothing when the bytes are not a version-1 blob made for `printer`
    // (compared without regard to case, as the spooler does) with every field
    // in range.
    static std::optional<DevMode> fromBytes(QByteArrayView bytes, const QString& printer);

    friend bool operator==(const DevMode&, const DevMode&) = default;
};

}  // namespace platform
