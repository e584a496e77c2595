#pragma once

#include <QByteArray>
#include <QtEndian>
#include <type_traits>

namespace platform {

// Appends an integer in little-endian byte order.
template <typename T>
void appendLE(QByteArray& out, T value)
{
    static_assert(std::is_integral_v<T>);
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, qsizetype(sizeof(T)));
}

// Reads a little-endian integer; the caller has checked the bounds.
template <typename T>
T readLE(const char* bytes)
{
    static_assert(std::is_integral_v<T>);
    return qFromLittleEndian<T>(bytes);
}

}  // namespace platform
