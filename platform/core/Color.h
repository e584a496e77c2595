#pragma once

#include <QColor>
#include <cstdint>

namespace platform {

// 0x00BBGGRR: red in the low byte, as settings and files store colours.
using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b)
{
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}
constexpr uint8_t GetRValue(COLORREF c)
{
    return uint8_t(c & 0xFF);
}
constexpr uint8_t GetGValue(COLORREF c)
{
    return uint8_t((c >> 8) & 0xFF);
}
constexpr uint8_t GetBValue(COLORREF c)
{
    return uint8_t((c >> 16) & 0xFF);
}

inline QColor toQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF fromQColor(const QColor& c)
{
    return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

}  // namespace platform
